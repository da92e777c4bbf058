// The marks of the event files as they were once built, all at once while reading: every event's
// text made on the spot from its decoded value, several on one day joined by CR into the first
// mark of the day. The file is read through the parsed file's sections and an ordered map of first
// values, not through the calendar's own line walk and index. The calendar now makes a day's hint only when
// it is asked for; the tests hold the two against each other on the same files.
#pragma once
#include "calendar/event_files.h"
#include "common/date_text.h"
#include "common/ini_file.h"
#include "kit/system.h"
#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace quindle::test {

struct TEagerMark {
    std::chrono::sys_days Date;
    std::string Hint;
    kit::TColor Color, FontColor;
    kit::TEventShape Shape;
};

inline std::vector<TEagerMark> EagerEventMarks(const std::string& folder, std::chrono::year_month_day today,
                                               const kit::TFormatSettings& fs) {
    using namespace std::chrono;
    std::vector<TEagerMark> marks;
    std::map<sys_days, std::size_t> byDay;
    auto trimControls = [](std::string_view s) {
        std::size_t b = 0, e = s.size();
        while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
        while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
        return s.substr(b, e - b);
    };
    const int currentYear = static_cast<int>(today.year());
    for (const TEventFile& file : kEventFiles) {
        const std::string fileName = file.FileName;
        std::string prefix = fileName.substr(0, fileName.find('.'));
        prefix.pop_back();
        prefix += ": ";
        const auto bytes = kit::ReadFileBytes(folder + fileName);
        if (!bytes) continue;
        const TIniData data = TIniData::Parse(*bytes);
        const TIniData::Section* section = data.Find(file.Section);
        if (!section) continue;
        std::map<std::string, std::string_view> firstValues; // by the key in lower case
        for (const TIniData::Line& line : section->Lines) {
            std::string folded(line.Key);
            for (char& c : folded)
                if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            firstValues.emplace(folded, line.Value);
            const std::string value = Utf8Sanitize(firstValues[folded]);
            const std::string_view pairKey = line.Key;
            std::string key(trimControls(pairKey));
            if (std::size_t u = key.find('_'); u != std::string::npos) key.erase(u);
            const std::string text =
                prefix + std::string(trimControls(std::string_view(value).substr(0, value.find('='))));
            year_month_day date;
            if (!ReadDateKey(key, fs, currentYear, date) || sys_days{date} < sys_days{1899y / December / 31})
                continue;
            auto add = [&](sys_days d, int years) {
                std::string hint = text;
                if (file.Yearly && years != 0)
                    hint += " (" + std::to_string(years) + (years == 1 ? " Jahr, " : " Jahre, ") + key + ")";
                const auto [at, isNew] = byDay.emplace(d, marks.size());
                if (isNew) {
                    marks.push_back({d, hint, file.Color, file.FontColor, file.Shape});
                    return;
                }
                TEagerMark& mark = marks[at->second];
                mark.Hint += "\r" + hint;
                mark.Shape = kit::TEventShape::evsCircle;
                mark.FontColor = kit::Rgb(192, 192, 192);
                mark.Color = kit::Rgb(0, 0, 255);
            };
            if (!file.Yearly) {
                add(sys_days{date}, 0);
                continue;
            }
            const int birthYear = static_cast<int>(date.year());
            for (int i = 0; i <= 200; ++i) {
                const int y = birthYear + i;
                if (i > 0 && (y < currentYear - 2 || y > currentYear + 5)) continue;
                if (y > 9999) break;
                year_month_day t = date + years{i};
                if (!t.ok()) t = t.year() / t.month() / last;
                add(sys_days{t}, i);
            }
        }
    }
    return marks;
}

} // namespace quindle::test
