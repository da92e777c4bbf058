#include "date_text.h"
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
            case 'H':
            case 'N':
            case 'S': {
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
            case '\'':
            case '"': {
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

} // namespace quindle

namespace quindle {

bool ReadDateKey(std::string_view key, const kit::TFormatSettings& fs, int currentYear,
                 std::chrono::year_month_day& date) {
    enum { MDY, DMY, YMD } order = MDY;
    for (char c : fs.ShortDateFormat) {
        const char u = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        if (u == 'D') {
            order = DMY;
            break;
        }
        if (u == 'Y' || u == 'E') {
            order = YMD;
            break;
        }
        if (u == 'M') {
            order = MDY;
            break;
        }
    }
    // Two or three numbers, each with spaces before it, a separator (spaces before it too) between
    // them, after three numbers one closing separator, then spaces to the end. A number stops
    // as soon as its value reaches 1000, so 20161 reads as 2016 (and the 1 is left over).
    const std::string_view sep = fs.DateSeparator;
    const char* p = key.data();
    const char* const end = p + key.size();
    int values[3] = {}, digits[3] = {}, parts = 0;
    for (;;) {
        while (p < end && *p == ' ') ++p;
        int value = 0, n = 0;
        for (; p < end && *p >= '0' && *p <= '9' && value < 1000; ++p, ++n) value = value * 10 + (*p - '0');
        if (n == 0) return false;
        values[parts] = value;
        digits[parts] = n;
        ++parts;
        const char* q = p;
        while (q < end && *q == ' ') ++q;
        // Compared here, not with memcmp: the C library's, a call per separator, is a plain loop
        // under Wine, and the separator is mostly one character.
        bool separator = !sep.empty() && static_cast<std::size_t>(end - q) >= sep.size();
        for (std::size_t i = 0; separator && i < sep.size(); ++i) separator = q[i] == sep[i];
        if (separator) p = q + sep.size();
        if (parts == 1 && !separator) return false;
        if (parts == 3 || !separator) break;
    }
    while (p < end && *p == ' ') ++p;
    if (p != end) return false;
    const int a = values[0], b = values[1], c = values[2];
    int day = 0, month = 0, year = 0;
    if (parts == 3) {
        int yearDigits = 0;
        switch (order) {
        case DMY:
            day = a;
            month = b;
            year = c;
            yearDigits = digits[2];
            break;
        case MDY:
            month = a;
            day = b;
            year = c;
            yearDigits = digits[2];
            break;
        case YMD:
            year = a;
            month = b;
            day = c;
            yearDigits = digits[0];
            break;
        }
        if (yearDigits <= 2) {
            const int base = currentYear - 50;
            year = base - base % 100 + year;
            if (year < base) year += 100;
        }
    } else {
        year = currentYear;
        if (order == DMY) {
            day = a;
            month = b;
        } else {
            month = a;
            day = b;
        }
    }
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return false;
    date = std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
           std::chrono::day{static_cast<unsigned>(day)};
    return date.ok();
}

} // namespace quindle
