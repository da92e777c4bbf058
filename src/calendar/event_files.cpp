#include "event_files.h"
#include "../common/date_text.h"
#include "../common/ini_file.h"
#include "../kit/system.h"
#include <cstdint>
#include <memory>
#include <optional>

namespace quindle {

using namespace std::chrono;

namespace {

// Removes every character up to U+0020 at both ends.
std::string_view TrimControls(std::string_view s) {
    const char* b = s.data();
    const char* e = b + s.size();
    while (b < e && static_cast<unsigned char>(*b) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(e[-1]) <= ' ') --e;
    return {b, static_cast<std::size_t>(e - b)};
}

// The date of an event's key as it is read and as a birthday's hint shows it: "_" and what
// follows tell apart two events of one day.
std::string_view DatePart(std::string_view pairKey) {
    const std::string_view key = TrimControls(pairKey);
    const char* e = key.data();
    while (e < key.data() + key.size() && *e != '_') ++e;
    return {key.data(), static_cast<std::size_t>(e - key.data())};
}

sys_days AddYears(year_month_day d, int years) {
    year_month_day t = d + std::chrono::years{years};
    // A day the target month lacks (29 February) becomes the month's last day.
    if (!t.ok()) t = t.year() / t.month() / last;
    return sys_days{t};
}

// The events of the three files, kept by the mark list while the calendar is open: the files'
// texts, and for each event line where its key lies and its date. Opening the calendar reads the
// lines; the marks of a few months are made when they are first shown (TEventList::SetFiller),
// and a hint only when it is asked for.
class TEvents {
public:
    struct TFileText {
        const TEventFile* File = nullptr;
        std::string Prefix; // the file's name in the singular: "Feiertag: ", "Geburtstag: ", "Termin: "
        TIniText Text;
        // Each key's first value, found when the file's first hint is asked for.
        mutable std::unique_ptr<const TIniFirstValues> Values;
    };
    // One line that is an event: where its key starts in its file's text (offsets fit 32 bits: the
    // reader takes files under 2 GB, whose text as UTF-8 stays under 4 GB), and the key's date
    // (for a birthday, the birth date). Eight bytes: a large file has many.
    struct TLine {
        std::uint32_t KeyAt;
        std::int32_t Day;
    };
    std::array<TFileText, kEventFiles.size()> Files;
    std::vector<TLine> Lines;                                      // file by file
    std::array<std::uint32_t, kEventFiles.size() + 1> FileLines{}; // where each file's lines start
    int CurrentYear = 0;

    void Read(std::size_t fileIndex, const std::string& folder, const kit::TFormatSettings& fs);
    void Fill(kit::TEventList& marks, sys_days first, sys_days end) const;
    void AppendHint(std::uint32_t line, sys_days day, std::string& out) const;
};

// Reads a file's event lines: those whose key is a date from 31 December 1899 on.
void TEvents::Read(std::size_t fileIndex, const std::string& folder, const kit::TFormatSettings& fs) {
    const TEventFile& file = kEventFiles[fileIndex];
    TFileText& f = Files[fileIndex];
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
        if (!ReadDateKey(DatePart(pairKey), fs, CurrentYear, date)) return;
        const sys_days day{date};
        if (day < earliest) return;
        Lines.push_back({static_cast<std::uint32_t>(pairKey.data() - base),
                         static_cast<std::int32_t>(day.time_since_epoch().count())});
    });
}

// Adds the events of the days from first up to end, line by line: a mark for each day an event
// falls on, its look from the file; a day with several events becomes one blue disc with a silver
// number.
void TEvents::Fill(kit::TEventList& marks, sys_days first, sys_days end) const {
    // The years from first up to end, within those a date has.
    const sys_days one{year{1} / 1 / 1}, last{year{9999} / 12 / 31};
    const int firstYear = first <= one   ? 1
                          : first > last ? 10000
                                         : static_cast<int>(year_month_day{first}.year());
    const int lastYear = end <= one   ? 0
                         : end > last ? 9999
                                      : static_cast<int>(year_month_day{end - days{1}}.year());
    for (std::size_t fileIndex = 0; fileIndex < Files.size(); ++fileIndex) {
        const TEventFile& file = kEventFiles[fileIndex];
        const kit::TEventMark look{{}, file.Color, file.FontColor, file.Shape};
        for (std::uint32_t i = FileLines[fileIndex]; i < FileLines[fileIndex + 1]; ++i) {
            auto addEvent = [&](sys_days d) {
                if (d < first || d >= end) return;
                kit::TEventMark m = look;
                m.Date = d;
                bool added = false;
                const std::size_t at = marks.Add(m, i, &added);
                if (added) return;
                kit::TEventMark& mark = marks[at];
                mark.Shape = kit::TEventShape::evsCircle;
                mark.FontColor = kit::Rgb(192, 192, 192);
                mark.Color = kit::Rgb(0, 0, 255);
            };
            const sys_days day{days{Lines[i].Day}};
            addEvent(day);
            if (!file.Yearly) continue;
            // A birthday: besides the birth date, its anniversaries from two years back to five
            // years ahead, for at most 200 years; here those of the years asked for.
            const year_month_day date{day};
            const int birthYear = static_cast<int>(date.year());
            const int from = std::max({birthYear + 1, CurrentYear - 2, firstYear});
            const int to = std::min({birthYear + 200, CurrentYear + 5, 9999, lastYear});
            for (int y = from; y <= to; ++y) addEvent(AddYears(date, y - birthYear));
        }
    }
}

// The text of the event from line `line` on `day`: the prefix, the description up to a further
// "=", and for a birthday after the birth date itself the age and the date.
void TEvents::AppendHint(std::uint32_t line, sys_days day, std::string& out) const {
    const TLine& l = Lines[line];
    std::size_t file = 0;
    while (line >= FileLines[file + 1]) ++file;
    const TFileText& f = Files[file];
    const std::string_view pairKey = IniKeyAt(f.Text, l.KeyAt);
    if (!f.Values) f.Values = std::make_unique<const TIniFirstValues>(f.Text, f.File->Section);
    // The key came from this section: it has a first value. Cut and trimmed before it is decoded,
    // which gives the same: decoding keeps every ASCII character where it is.
    const std::string_view* value = f.Values->Find(pairKey);
    out += f.Prefix;
    if (value) Utf8SanitizeInto(out, TrimControls(value->substr(0, value->find('='))));
    if (!f.File->Yearly) return;
    const int years = static_cast<int>(year_month_day{day}.year()) -
                      static_cast<int>(year_month_day{sys_days{days{l.Day}}}.year());
    if (years == 0) return;
    out += " (";
    out += std::to_string(years);
    out += years == 1 ? " Jahr, " : " Jahre, ";
    out += DatePart(pairKey);
    out += ')';
}

} // namespace

class TEventFilesRead {
public:
    TEvents Events;
    // What the reading depended on: the folder, and the date pattern and separator the keys are
    // read by.
    std::string Folder, DateFormat, DateSeparator;
    std::array<std::optional<kit::TFileStamp>, kEventFiles.size()> Stamps;
};

std::shared_ptr<const TEventFilesRead> ReadEventFiles(const std::string& folder, year_month_day today,
                                                      const kit::TFormatSettings& fs) {
    auto read = std::make_shared<TEventFilesRead>();
    read->Folder = folder;
    read->DateFormat = fs.ShortDateFormat;
    read->DateSeparator = fs.DateSeparator;
    TEvents& events = read->Events;
    events.CurrentYear = static_cast<int>(today.year());
    for (std::size_t i = 0; i < kEventFiles.size(); ++i) {
        // The stamp before the text: a write in between makes the next look read again.
        read->Stamps[i] = kit::FileStamp(folder + kEventFiles[i].FileName);
        events.Read(i, folder, fs);
        events.FileLines[i + 1] = static_cast<std::uint32_t>(events.Lines.size());
    }
    return read;
}

bool StillCurrent(const TEventFilesRead& read, const std::string& folder, year_month_day today,
                  const kit::TFormatSettings& fs) {
    if (read.Folder != folder || read.Events.CurrentYear != static_cast<int>(today.year()) ||
        read.DateFormat != fs.ShortDateFormat || read.DateSeparator != fs.DateSeparator)
        return false;
    for (std::size_t i = 0; i < kEventFiles.size(); ++i)
        if (read.Stamps[i] != kit::FileStamp(folder + kEventFiles[i].FileName)) return false;
    return true;
}

void UseEventFiles(kit::TEventList& marks, std::shared_ptr<const TEventFilesRead> read) {
    marks.SetFiller(
        [read](kit::TEventList& list, sys_days first, sys_days end) { read->Events.Fill(list, first, end); });
    marks.SetHintBuilder([read = std::move(read)](std::uint32_t line, sys_days day, std::string& out) {
        read->Events.AppendHint(line, day, out);
    });
}

} // namespace quindle
