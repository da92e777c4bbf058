#include "date_formats.h"
#include "date_text.h"

namespace quindle {

namespace {

struct TDateFormatRow {
    TDateFormat Format;
    const char* Pattern;       // with a literal dot
    const char* LocalePattern; // with the locale's date separator
};

// custom: day, month name, year; short: the locale's short date ("c" adds no time at midnight);
// long: the locale's long date; ISO 8601.
constexpr TDateFormatRow kRows[] = {
    {TDateFormat::Custom, "d. mmmm yyyy", "d/ mmmm yyyy"},
    {TDateFormat::Short, "c", "c"},
    {TDateFormat::Long, "dddddd", "dddddd"},
    {TDateFormat::Iso, "yyyy-mm-dd", "yyyy-mm-dd"},
};

} // namespace

std::string DatePattern(TDateFormat format, TDateSeparator separator) {
    for (const TDateFormatRow& row : kRows)
        if (row.Format == format)
            return separator == TDateSeparator::Locale ? row.LocalePattern : row.Pattern;
    return kRows[0].Pattern;
}

std::string FormatDate(TDateFormat format, std::chrono::year_month_day date, TDateSeparator separator) {
    return FormatDateTime(DatePattern(format, separator), date);
}

} // namespace quindle
