#include "tray_display.h"
#include "../kit/dates.h"

namespace quindle {

using namespace std::chrono;

std::string GetDateStr(year_month_day today, const TSettings& settings) {
    return FormatDate(settings.TooltipFormat.value_or(TDateFormat::Custom), today);
}

// With neither tray button on (an edited registry), the icon shows the week in the day's colours.
TTrayDisplay TrayDisplay(year_month_day today, const TSettings& settings) {
    const int week = kit::IsoWeek(sys_days{today});
    TTrayDisplay d;
    d.Text = std::to_string(settings.TrayNumber == TTrayNumber::Day
                                ? static_cast<int>(static_cast<unsigned>(today.day()))
                                : week);
    if (settings.TrayNumber == TTrayNumber::Week) d.Color = kit::clBlue;
    else if (weekday{sys_days{today}} == Sunday) d.Color = kit::clRed;
    else d.Color = kit::clBlack; // on the white page: never the window text's colour, white in a dark theme
    d.Hint = GetDateStr(today, settings) + "\r" + std::to_string(week) + ". Kalenderwoche";
    return d;
}

} // namespace quindle
