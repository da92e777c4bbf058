#include "datetext.h"
#include <cctype>

namespace quindle {

using namespace std::chrono;

namespace {

struct Formatter {
    const kit::TFormatSettings& fs;
    int year, month, day, weekday; // weekday 0 = Sunday
    std::string out;

    static std::string Number(int v, int digits) {
        std::string s = std::to_string(v);
        while (static_cast<int>(s.size()) < digits) s.insert(s.begin(), '0');
        return s;
    }

    // Nested patterns (the short date inside "c", say) go at most two levels deep.
    void Append(const std::string& p, int depth) {
        if (depth >= 2) return;
        char lastToken = ' ';
        std::size_t i = 0;
        const std::size_t n = p.size();
        auto count = [&](char upper) {
            std::size_t start = i;
            while (i < n && std::toupper(static_cast<unsigned char>(p[i])) == upper) ++i;
            return static_cast<int>(i - start);
        };
        while (i < n) {
            char c = p[i];
            char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            // A multi-byte UTF-8 character is copied whole.
            if (static_cast<unsigned char>(c) >= 0x80) {
                out += c;
                ++i;
                continue;
            }
            switch (u) {
            case 'D': {
                int k = count('D');
                if (k <= 2) out += Number(day, k);
                else if (k == 3) out += fs.ShortDayNames[static_cast<std::size_t>(weekday)];
                else if (k == 4) out += fs.LongDayNames[static_cast<std::size_t>(weekday)];
                else if (k == 5) Append(fs.ShortDateFormat, depth + 1);
                else Append(fs.LongDateFormat, depth + 1);
                break;
            }
            case 'M': {
                int k = count('M');
                if (lastToken == 'H' && k <= 2) out += Number(0, k); // minutes after an hour
                else if (k <= 2) out += Number(month, k);
                else if (k == 3) out += fs.ShortMonthNames[static_cast<std::size_t>(month - 1)];
                else out += fs.LongMonthNames[static_cast<std::size_t>(month - 1)];
                break;
            }
            case 'Y': {
                int k = count('Y');
                out += k <= 2 ? Number(year % 100, 2) : Number(year, 4);
                break;
            }
            case 'H': case 'N': case 'S': {
                int k = count(u);
                out += Number(0, k >= 2 ? 2 : 1);
                break;
            }
            case 'Z': {
                int k = count('Z');
                out += Number(0, k >= 3 ? 3 : 1);
                break;
            }
            case 'T': {
                int k = count('T');
                Append(k == 1 ? fs.ShortTimeFormat : fs.LongTimeFormat, depth + 1);
                break;
            }
            case 'C':
                ++i;
                // The short date; a time would follow only for a time of day other than zero.
                Append(fs.ShortDateFormat, depth + 1);
                break;
            case 'A': {
                static const char* const kForms[] = {"AMPM", "AM/PM", "A/P"};
                bool done = false;
                for (const char* f : kForms) {
                    std::size_t len = std::char_traits<char>::length(f);
                    if (p.size() - i >= len) {
                        bool same = true;
                        for (std::size_t j = 0; j < len; ++j)
                            if (std::toupper(static_cast<unsigned char>(p[i + j])) != f[j]) same = false;
                        if (same) {
                            // Midnight is before noon.
                            if (len == 4) out += fs.TimeAMString;
                            else out += p.substr(i, len == 5 ? 2 : 1);
                            i += len;
                            done = true;
                            break;
                        }
                    }
                }
                if (!done) out += p[i++];
                break;
            }
            case '/':
                ++i;
                out += fs.DateSeparator;
                break;
            case ':':
                ++i;
                out += fs.TimeSeparator;
                break;
            case '\'': case '"': {
                // Quoted text is literal; an unterminated quote runs to the end.
                std::size_t close = p.find(c, i + 1);
                if (close == std::string::npos) {
                    out += p.substr(i + 1);
                    i = n;
                } else {
                    out += p.substr(i + 1, close - i - 1);
                    i = close + 1;
                }
                break;
            }
            default:
                out += c;
                ++i;
                break;
            }
            if (std::isalpha(static_cast<unsigned char>(u))) lastToken = u;
        }
    }
};

} // namespace

std::string FormatDateTime(const std::string& pattern, year_month_day date, const kit::TFormatSettings& fs) {
    Formatter f{fs,
                static_cast<int>(date.year()),
                static_cast<int>(static_cast<unsigned>(date.month())),
                static_cast<int>(static_cast<unsigned>(date.day())),
                static_cast<int>(weekday{sys_days{date}}.c_encoding()),
                {}};
    if (!date.ok()) return {};
    f.Append(pattern, 0);
    return f.out;
}

std::string FormatDateTime(const std::string& pattern, year_month_day date) {
    return FormatDateTime(pattern, date, kit::FormatSettings());
}

int IsoWeekNumber(year_month_day date) {
    const sys_days d{date};
    // The Thursday of this week decides the year the week belongs to.
    const int isoDay = static_cast<int>(weekday{d}.iso_encoding()); // 1 = Monday
    const sys_days thursday = d + days{4 - isoDay};
    const year_month_day t{thursday};
    const sys_days jan1{t.year() / January / 1};
    return static_cast<int>((thursday - jan1).count() / 7 + 1);
}

} // namespace quindle
