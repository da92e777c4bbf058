// Calendar arithmetic that the program and the kit share.
#pragma once
#include <chrono>

namespace kit {

// The ISO 8601 week of a day: weeks start on Monday, and week 1 is the one that holds 4 January,
// so the days around New Year may belong to the neighbouring year's week 52, 53 or 1.
inline int IsoWeek(std::chrono::sys_days d) {
    using namespace std::chrono;
    // The Thursday of the week decides the year the week belongs to.
    const sys_days thursday = d + days{4 - static_cast<int>(weekday{d}.iso_encoding())};
    const sys_days jan1{year_month_day{thursday}.year() / January / 1};
    return static_cast<int>((thursday - jan1).count() / 7 + 1);
}

} // namespace kit
