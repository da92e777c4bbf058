#include "events.h"

namespace kit {

namespace {
std::uint32_t DayNumber(std::chrono::sys_days d) {
    return static_cast<std::uint32_t>(d.time_since_epoch().count());
}
} // namespace

int TEventList::Find(std::chrono::sys_days day) const {
    const std::uint32_t n = DayNumber(day);
    return static_cast<int>(
        FFirstByDay.Find(n, [&](std::size_t i) { return DayNumber(FItems[i].Date) == n; }));
}

TEventMark& TEventList::Add(TEventMark mark) {
    const std::uint32_t n = DayNumber(mark.Date);
    FItems.push_back(std::move(mark));
    // Only the first mark of a day is ever found; a later one on the same day leaves it so.
    FFirstByDay.Add(n, FItems.size() - 1, [&](std::size_t i) { return DayNumber(FItems[i].Date) == n; });
    return FItems.back();
}

} // namespace kit
