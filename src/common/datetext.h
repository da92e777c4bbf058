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

namespace quindle {

// Reads a date key the way the locale's short date is read: day, month and year in the order of
// the short date format, the locale's separator between them, spaces allowed before each part.
// Day and month alone mean currentYear; one or two year digits fall into the 100 years starting
// 50 years before currentYear. Returns false for anything that is not a real date.
bool ReadDateKey(const std::string& key, const kit::TFormatSettings& fs, int currentYear,
                 std::chrono::year_month_day& date);

} // namespace quindle
