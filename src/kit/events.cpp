#include "events.h"

namespace kit {

namespace {
std::int32_t DayNumber(std::chrono::sys_days d) {
    return static_cast<std::int32_t>(d.time_since_epoch().count());
}
// The block index's hash is the block number itself: equal hashes are the same block.
constexpr auto kSameBlock = [](std::size_t) { return true; };
} // namespace

std::ptrdiff_t TEventList::DayIndex::Find(std::int32_t day) const {
    const std::ptrdiff_t block = FBlockAt.Find(static_cast<std::uint32_t>(day >> kShift), kSameBlock);
    if (block < 0) return -1;
    return static_cast<std::ptrdiff_t>(
               FBlocks[static_cast<std::size_t>(block) * kDays + (day & (kDays - 1))]) -
           1;
}

std::size_t TEventList::DayIndex::Add(std::int32_t day, std::size_t position) {
    const std::size_t blocks = FBlocks.size() / kDays;
    const std::size_t block = FBlockAt.Add(static_cast<std::uint32_t>(day >> kShift), blocks, kSameBlock);
    if (block == blocks) FBlocks.resize(FBlocks.size() + kDays, 0);
    std::uint32_t& at = FBlocks[block * kDays + (day & (kDays - 1))];
    if (at == 0) at = static_cast<std::uint32_t>(position + 1);
    return at - 1;
}

int TEventList::Find(std::chrono::sys_days day) const {
    return static_cast<int>(FByDay.Find(DayNumber(day)));
}

std::size_t TEventList::Add(const TEventMark& mark, std::uint32_t event, bool* added) {
    const std::size_t at = FByDay.Add(DayNumber(mark.Date), FSlots.size());
    const auto link = static_cast<std::uint32_t>(FLinks.size());
    FLinks.push_back({event, kEnd});
    const bool isNew = at == FSlots.size();
    if (isNew) {
        FSlots.push_back({mark, link, link});
    } else {
        Slot& s = FSlots[at];
        FLinks[s.Last].Next = link;
        s.Last = link;
    }
    if (added) *added = isNew;
    return at;
}

std::size_t TEventList::EventCount(std::size_t i) const {
    std::size_t n = 0;
    for (std::uint32_t l = FSlots[i].First; l != kEnd; l = FLinks[l].Next) ++n;
    return n;
}

std::string TEventList::Hint(std::size_t i) const {
    std::string out;
    const Slot& s = FSlots[i];
    for (std::uint32_t l = s.First; l != kEnd; l = FLinks[l].Next) {
        if (l != s.First) out += '\r';
        if (FHintBuilder) FHintBuilder(FLinks[l].Event, s.Mark.Date, out);
    }
    return out;
}

} // namespace kit
