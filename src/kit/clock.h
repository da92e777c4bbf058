// Today's local date. Program code never asks the system clock directly, so tests can set any date.
#pragma once
#include <chrono>
#include <cstdint>

namespace kit {

std::chrono::year_month_day Today(); // backend: the local date, time of day dropped
// Milliseconds until the next local midnight, daylight-saving changes included (at least 1).
std::uint32_t MillisecondsToMidnight(); // backend

// What may have changed the date without a midnight passing on a running timer.
enum class TClockEvent {
    TimeChanged,     // the system time, the time zone or the daylight-saving setting
    Resumed,         // the computer woke from sleep or hibernation
    SessionUnlocked, // the session was unlocked or reconnected
};

} // namespace kit
