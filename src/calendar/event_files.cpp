#include "event_files.h"
#include "../common/date_text.h"
#include "../common/ini_file.h"

namespace quindle {

using namespace std::chrono;

namespace {

// Removes every character up to U+0020 at both ends.
std::string_view TrimControls(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
    return s.substr(b, e - b);
}

sys_days AddYears(year_month_day d, int years) {
    year_month_day t = d + std::chrono::years{years};
    // A day the target month lacks (29 February) becomes the month's last day.
    if (!t.ok()) t = t.year() / t.month() / last;
    return sys_days{t};
}

void LoadEventFile(kit::TEventList& marks, const TEventFile& file, const std::string& folder, int currentYear,
                   const kit::TFormatSettings& fs) {
    // The hint starts with the file's name in the singular: "Feiertag: ", "Geburtstag: ", "Termin: ".
    const std::string fileName = file.FileName;
    std::string prefix = fileName.substr(0, fileName.find('.'));
    if (!prefix.empty()) prefix.pop_back();
    prefix += ": ";
    const TvelIniFile ini(folder + fileName);
    const sys_days earliest = sys_days{1899y / December / 31};

    std::string key, text, hint;
    auto addEvent = [&](sys_days d, int years) {
        hint.assign(text);
        if (file.Yearly && years != 0) {
            hint += " (";
            hint += std::to_string(years);
            hint += years == 1 ? " Jahr, " : " Jahre, ";
            hint += key;
            hint += ')';
        }
        const int found = marks.Find(d);
        if (found < 0) {
            marks.Add({d, hint, file.Color, file.FontColor, file.Shape});
            return;
        }
        // Several events on one day: one blue disc with a silver number, the hints one per line.
        kit::TEventMark& mark = marks[static_cast<std::size_t>(found)];
        mark.Hint += '\r';
        mark.Hint += hint;
        mark.Shape = kit::TEventShape::evsCircle;
        mark.FontColor = kit::Rgb(192, 192, 192);
        mark.Color = kit::Rgb(0, 0, 255);
    };

    // Field 1 of each key=value pair is its key, field 2 its value up to a further "=". The strings
    // keep their memory from pair to pair: opening a calendar over a large file stays quick.
    ini.ForEachValue(file.Section, [&](std::string_view pairKey, std::string_view value) {
        key.assign(TrimControls(pairKey));
        // "_" and what follows tell apart two events of one day.
        if (std::size_t u = key.find('_'); u != std::string::npos) key.erase(u);
        text.assign(prefix);
        text.append(TrimControls(value.substr(0, value.find('='))));
        year_month_day date;
        if (!ReadDateKey(key, fs, currentYear, date) || sys_days{date} < earliest) return;
        if (!file.Yearly) {
            addEvent(sys_days{date}, 0);
            return;
        }
        // A birthday: the birth date itself, and its anniversaries from two years back to five
        // years ahead.
        const int birthYear = static_cast<int>(date.year());
        for (int i = 0; i <= 200; ++i) {
            const int y = birthYear + i;
            if (i > 0 && (y < currentYear - 2 || y > currentYear + 5)) continue;
            if (y > 9999) break;
            addEvent(AddYears(date, i), i);
        }
    });
}

} // namespace

void LoadEventFiles(kit::TEventList& marks, const std::string& folder, year_month_day today,
                    const kit::TFormatSettings& fs) {
    for (const TEventFile& file : kEventFiles)
        LoadEventFile(marks, file, folder, static_cast<int>(today.year()), fs);
}

} // namespace quindle
