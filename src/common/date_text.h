// Date text: the locale-aware date formatter, and the reader of the event files' date keys.
#pragma once
#include "../kit/locale.h"
#include <chrono>
#include <string>
#include <string_view>

namespace quindle {

// Formats a date (time of day zero) with a date pattern: d..dddddd, m..mmmm, yy/yyyy, c, quotes, "/".
// Letters are case-insensitive; unknown characters are copied unchanged.
std::string FormatDateTime(const std::string& pattern, std::chrono::year_month_day date,
                           const kit::TFormatSettings& fs);
std::string FormatDateTime(const std::string& pattern, std::chrono::year_month_day date);

// Reads a date key the way the locale's short date is read: day, month and year in the order of
// the short date format, the locale's separator between them, spaces allowed before each part.
// Day and month alone mean currentYear; one or two year digits fall into the 100 years starting
// 50 years before currentYear. Returns false for anything that is not a real date.
bool ReadDateKey(std::string_view key, const kit::TFormatSettings& fs, int currentYear,
                 std::chrono::year_month_day& date);

} // namespace quindle
