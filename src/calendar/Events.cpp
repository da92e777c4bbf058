#include "Events.h"

namespace quindle {

int TEventList::IsDateInList(std::chrono::sys_days day) const {
    auto it = FFirstByDay.find(static_cast<int>(day.time_since_epoch().count()));
    return it == FFirstByDay.end() ? -1 : static_cast<int>(it->second);
}

TEventMark& TEventList::Add(const TEventMark& mark) {
    FItems.push_back(mark);
    // Only the first mark of a day is ever found; a later one on the same day keeps it so.
    FFirstByDay.emplace(static_cast<int>(mark.Date.time_since_epoch().count()), FItems.size() - 1);
    return FItems.back();
}

void TEventList::Clear() {
    FItems.clear();
    FFirstByDay.clear();
}

} // namespace quindle
