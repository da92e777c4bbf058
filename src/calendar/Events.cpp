#include "Events.h"
#include <algorithm>

namespace quindle {

namespace {
std::int32_t DayNumber(std::chrono::sys_days d) { return static_cast<std::int32_t>(d.time_since_epoch().count()); }
} // namespace

// The slot that holds the day, or the empty slot where it would go. The table is never full.
std::size_t TEventList::Slot(std::int32_t day) const {
    const std::size_t mask = FFirstByDay.size() - 1;
    std::size_t at = (static_cast<std::uint32_t>(day) * 0x9E3779B1u) & mask;
    while (FFirstByDay[at].second != 0 && FFirstByDay[at].first != day) at = (at + 1) & mask;
    return at;
}

int TEventList::IsDateInList(std::chrono::sys_days day) const {
    if (FFirstByDay.empty()) return -1;
    const auto& slot = FFirstByDay[Slot(DayNumber(day))];
    return slot.second == 0 ? -1 : static_cast<int>(slot.second - 1);
}

TEventMark& TEventList::Add(TEventMark mark) {
    const std::int32_t day = DayNumber(mark.Date);
    FItems.push_back(std::move(mark));
    // At most half full, so that probing stays short.
    if (FItems.size() * 2 > FFirstByDay.size()) {
        std::vector<std::pair<std::int32_t, std::uint32_t>> old(std::max<std::size_t>(64, FFirstByDay.size() * 2));
        old.swap(FFirstByDay);
        for (const auto& entry : old)
            if (entry.second != 0) FFirstByDay[Slot(entry.first)] = entry;
    }
    // Only the first mark of a day is ever found; a later one on the same day leaves it so.
    auto& slot = FFirstByDay[Slot(day)];
    if (slot.second == 0) slot = {day, static_cast<std::uint32_t>(FItems.size())};
    return FItems.back();
}

void TEventList::Clear() {
    FItems.clear();
    FFirstByDay.clear();
}

} // namespace quindle
