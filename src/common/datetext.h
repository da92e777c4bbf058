// Date text: the locale-aware date formatter and the ISO 8601 week number.
#pragma once
#include "../kit/locale.h"
#include <chrono>
#include <string>

namespace quindle {

// Formats a date (time of day zero) with a date pattern: d..dddddd, m..mmmm, yy/yyyy, c, quotes, "/".
// Letters are case-insensitive; unknown characters are copied unchanged.
std::string FormatDateTime(const std::string& pattern, std::chrono::year_month_day date,
                           const kit::TFormatSettings& fs);
std::string FormatDateTime(const std::string& pattern, std::chrono::year_month_day date);

// ISO 8601 week number (weeks start on Monday; week 1 holds 4 January): 1 to 53.
int IsoWeekNumber(std::chrono::year_month_day date);

} // namespace quindle
