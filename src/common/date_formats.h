// The four date formats that the tooltip and the copy menus offer.
#pragma once
#include <array>
#include <chrono>
#include <string>

namespace quindle {

// In the order of the copy menus.
enum class TDateFormat { Custom, Short, Long, Iso };
constexpr std::array<TDateFormat, 4> kDateFormats = {TDateFormat::Custom, TDateFormat::Short,
                                                     TDateFormat::Long, TDateFormat::Iso};

// Where a date is shown: the custom format's separator is a literal dot in the tray (tooltip,
// copy menu, settings page: "26. Mai 2016" whatever the locale), and the locale's date separator
// in the calendar's copy menu.
enum class TDateSeparator { LiteralDot, Locale };

// The date pattern of a format (see FormatDateTime).
std::string DatePattern(TDateFormat format, TDateSeparator separator = TDateSeparator::LiteralDot);
// A date in a format, with the locale in force.
std::string FormatDate(TDateFormat format, std::chrono::year_month_day date,
                       TDateSeparator separator = TDateSeparator::LiteralDot);

} // namespace quindle
