// Today's local date. Program code never asks the system clock directly, so tests can set any date.
#pragma once
#include <chrono>

namespace kit {

std::chrono::year_month_day Today(); // backend: the local date, time of day dropped

} // namespace kit
