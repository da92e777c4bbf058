// The user's settings: their values, and where they are kept (the registry, read at start and
// written at the end), with the autostart entry.
#pragma once
#include "../common/date_formats.h"
#include "../kit/form.h"
#include <cstdint>
#include <optional>

namespace quindle {

enum class TTrayNumber { Day, Week };

// A setting that is stored under its own name in the registry. The defaults are those of the very
// first start. A switch has three states: undecided (none) until a value is stored, and undecided
// counts as off everywhere. A choice is none only when an edited registry turns all of its
// buttons off.
struct TSettings {
    std::optional<bool> AutoStart;                                  // start with Windows
    std::optional<TDateFormat> TooltipFormat = TDateFormat::Custom; // the tooltip's date
    std::optional<TTrayNumber> TrayNumber = TTrayNumber::Day;       // the icon's number
    std::optional<bool> ShowWeekNumbers;                            // in the calendar
    int CheckDateMinutes = 1;                                       // between date checks, 1 to 60
    std::optional<bool> CheckPosition;                              // the periodic icon refresh
    int CheckPositionMinutes = 5;                                   // between refreshes, 1 to 60
    // The calendar window's last normal size (0: none yet) and state.
    std::int32_t CalHeight = 0;
    std::int32_t CalWidth = 0;
    kit::TWindowState CalWindowState = kit::TWindowState::Normal;
};

inline bool On(std::optional<bool> setting) { return setting.value_or(false); }

// The bounds of the minutes the user can enter.
constexpr int kMinMinutes = 1, kMaxMinutes = 60;

// Loads what is stored over the settings given; a value that is missing or of another type
// leaves its setting as it was.
void LoadSettings(TSettings& settings);
// Stores every setting (a value that cannot be written is skipped), then writes or removes the
// autostart entry.
void SaveSettings(const TSettings& settings);
// Nothing was ever saved: the program runs for the first time.
bool FirstStart();

} // namespace quindle
