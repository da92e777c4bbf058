// What the tray icon shows for a day: its number, the number's colour and the tooltip.
#pragma once
#include "../kit/core.h"
#include "../settings/settings.h"
#include <chrono>
#include <string>

namespace quindle {

struct TTrayDisplay {
    std::string Text;  // the day of the month, or the ISO week
    kit::TColor Color; // blue for the week, red on Sundays, else black
    std::string Hint;  // the date in the chosen format, CR, "<week>. Kalenderwoche"
};

TTrayDisplay TrayDisplay(std::chrono::year_month_day today, const TSettings& settings);

// The tooltip's date: today in the chosen format, the custom one when none is chosen.
std::string GetDateStr(std::chrono::year_month_day today, const TSettings& settings);

} // namespace quindle
