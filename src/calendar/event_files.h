// The three event files in the data folder, and the calendar marks they give.
#pragma once
#include "../kit/events.h"
#include "../kit/locale.h"
#include <array>
#include <chrono>
#include <memory>
#include <string>

namespace quindle {

struct TEventFile {
    const char* FileName;    // in the data folder
    const char* Section;     // the section whose key=value lines are its events
    const char* MenuCaption; // its item under "&Termine bearbeiten" in the tray menu
    kit::TEventShape Shape;
    kit::TColor FontColor, Color;
    bool Yearly; // a birthday: marked every year, with the age
};

// Read in this order: where two events fall on one day, the first file's mark keeps its place.
inline constexpr std::array<TEventFile, 3> kEventFiles = {{
    {"Feiertage.ini", "Feiertage", "&Feiertage", kit::TEventShape::evsNone, kit::clRed, kit::clRed, false},
    {"Geburtstage.ini", "Geburtstage", "&Geburtstage", kit::TEventShape::evsCircle, kit::clNone,
     kit::Rgb(0, 255, 0), true},
    {"Termine.ini", "Termine", "&Termine", kit::TEventShape::evsCircle, kit::clNone, kit::Rgb(255, 255, 0),
     false},
}};

// The event files of a folder as they were read at one moment. A missing or unreadable file has no
// events, and a line that is no event is passed over: the calendar shows what it can read, silently.
class TEventFilesRead;
// Reads the event files in folder (with its trailing backslash) for the year of today.
std::shared_ptr<const TEventFilesRead>
ReadEventFiles(const std::string& folder, std::chrono::year_month_day today, const kit::TFormatSettings& fs);
// Whether what was read still stands for the files: the same folder, year and regional settings,
// and each file as it was (size and last write), so that reading it again would give the same.
bool StillCurrent(const TEventFilesRead& read, const std::string& folder, std::chrono::year_month_day today,
                  const kit::TFormatSettings& fs);
// Gives an empty mark list the events read, from which it then makes the marks of the days it
// needs, and their hints when asked.
void UseEventFiles(kit::TEventList& marks, std::shared_ptr<const TEventFilesRead> read);

} // namespace quindle
