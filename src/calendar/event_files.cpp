#include "event_files.h"
#include "../common/date_text.h"
#include "../common/ini_file.h"
#include "../kit/system.h"
#include <cstdint>
#include <memory>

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

// The date of an event's key as it is read and as a birthday's hint shows it: "_" and what
// follows tell apart two events of one day.
std::string_view DatePart(std::string_view pairKey) {
    const std::string_view key = TrimControls(pairKey);
    return key.substr(0, key.find('_'));
}

sys_days AddYears(year_month_day d, int years) {
    year_month_day t = d + std::chrono::years{years};
    // A day the target month lacks (29 February) becomes the month's last day.
    if (!t.ok()) t = t.year() / t.month() / last;
    return sys_days{t};
}

// What the hints are made of, kept by the mark list while the calendar is open: the files' texts,
// and for each event line where its key lies and, for a birthday, the year of birth. A hint is
// made from them only when it is asked for.
class TEventTexts {
public:
    struct TFileText {
        const TEventFile* File = nullptr;
        std::string Prefix; // the file's name in the singular: "Feiertag: ", "Geburtstag: ", "Termin: "
        TIniText Text;
        // Each key's first value, found when the file's first hint is asked for.
        mutable std::unique_ptr<const TIniFirstValues> Values;
    };
    // One line a mark was made from. Offsets fit 32 bits: the reader takes files under 2 GB, whose
    // text as UTF-8 stays under 4 GB.
    struct TLine {
        std::uint32_t KeyAt, KeyLength;
        std::int16_t BirthYear; // a birthday's; 0 for other events
        std::uint8_t File;
    };
    std::array<TFileText, kEventFiles.size()> Files;
    std::vector<TLine> Lines;

    // The text of the event from line `line` on `day`: the prefix, the description up to a
    // further "=", and for a birthday after the birth date itself the age and the date.
    void AppendHint(std::uint32_t line, sys_days day, std::string& out) const {
        const TLine& l = Lines[line];
        const TFileText& f = Files[l.File];
        const std::string_view pairKey = std::string_view(*f.Text.Text).substr(l.KeyAt, l.KeyLength);
        if (!f.Values) f.Values = std::make_unique<const TIniFirstValues>(f.Text, f.File->Section);
        // The key came from this section: it has a first value. Cut and trimmed before it is
        // decoded, which gives the same: decoding keeps every ASCII character where it is.
        const std::string_view* value = f.Values->Find(pairKey);
        out += f.Prefix;
        if (value) Utf8SanitizeInto(out, TrimControls(value->substr(0, value->find('='))));
        if (!f.File->Yearly) return;
        const int years = static_cast<int>(year_month_day{day}.year()) - l.BirthYear;
        if (years == 0) return;
        out += " (";
        out += std::to_string(years);
        out += years == 1 ? " Jahr, " : " Jahre, ";
        out += DatePart(pairKey);
        out += ')';
    }
};

// Adds the events of one file: a mark for each day an event falls on, its look from the file;
// a day with several events becomes one blue disc with a silver number.
void LoadEventFile(kit::TEventList& marks, TEventTexts& texts, std::size_t fileIndex,
                   const std::string& folder, int currentYear, const kit::TFormatSettings& fs) {
    const TEventFile& file = kEventFiles[fileIndex];
    TEventTexts::TFileText& f = texts.Files[fileIndex];
    f.File = &file;
    const std::string fileName = file.FileName;
    f.Prefix = fileName.substr(0, fileName.find('.'));
    if (!f.Prefix.empty()) f.Prefix.pop_back();
    f.Prefix += ": ";
    auto bytes = kit::ReadFileBytes(folder + fileName);
    if (!bytes) return;
    f.Text = TIniText::Decode(std::move(*bytes));
    if (f.Text.Text->size() > 0xFFFFFFFFu) return; // never from the reader (see TLine)
    const char* const base = f.Text.Text->data();
    const sys_days earliest = sys_days{1899y / December / 31};

    ForEachKeyLine(f.Text, file.Section, [&](std::string_view pairKey, std::string_view) {
        year_month_day date;
        if (!ReadDateKey(DatePart(pairKey), fs, currentYear, date) || sys_days{date} < earliest) return;
        const int birthYear = static_cast<int>(date.year());
        const auto line = static_cast<std::uint32_t>(texts.Lines.size());
        texts.Lines.push_back(
            {static_cast<std::uint32_t>(pairKey.data() - base), static_cast<std::uint32_t>(pairKey.size()),
             static_cast<std::int16_t>(file.Yearly ? birthYear : 0), static_cast<std::uint8_t>(fileIndex)});
        auto addEvent = [&](sys_days d) {
            bool added = false;
            const std::size_t at = marks.Add({d, file.Color, file.FontColor, file.Shape}, line, &added);
            if (added) return;
            kit::TEventMark& mark = marks[at];
            mark.Shape = kit::TEventShape::evsCircle;
            mark.FontColor = kit::Rgb(192, 192, 192);
            mark.Color = kit::Rgb(0, 0, 255);
        };
        addEvent(sys_days{date});
        if (!file.Yearly) return;
        // A birthday: besides the birth date, its anniversaries from two years back to five years
        // ahead, for at most 200 years.
        const int from = std::max(birthYear + 1, currentYear - 2);
        const int to = std::min({birthYear + 200, currentYear + 5, 9999});
        for (int y = from; y <= to; ++y) addEvent(AddYears(date, y - birthYear));
    });
}

} // namespace

void LoadEventFiles(kit::TEventList& marks, const std::string& folder, year_month_day today,
                    const kit::TFormatSettings& fs) {
    auto texts = std::make_shared<TEventTexts>();
    for (std::size_t i = 0; i < kEventFiles.size(); ++i)
        LoadEventFile(marks, *texts, i, folder, static_cast<int>(today.year()), fs);
    marks.SetHintBuilder(
        [texts](std::uint32_t line, sys_days day, std::string& out) { texts->AppendHint(line, day, out); });
}

} // namespace quindle
