#include "events.h"
#include <limits>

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
    const std::int32_t number = day >> kShift;
    if (!FHasLast || number != FLastNumber) {
        const std::size_t blocks = FBlocks.size() / kDays;
        FLast = FBlockAt.Add(static_cast<std::uint32_t>(number), blocks, kSameBlock);
        if (FLast == blocks) FBlocks.resize(FBlocks.size() + kDays, 0);
        FLastNumber = number;
        FHasLast = true;
    }
    const std::size_t block = FLast;
    std::uint32_t& at = FBlocks[block * kDays + (day & (kDays - 1))];
    if (at == 0) at = static_cast<std::uint32_t>(position + 1);
    return at - 1;
}

int TEventList::Find(std::chrono::sys_days day) const {
    if (!Filled(day)) FillAll();
    return static_cast<int>(FByDay.Find(DayNumber(day)));
}

std::size_t TEventList::Count() const {
    FillAll();
    return FSlots.size();
}

void TEventList::SetFiller(TFiller filler) {
    FFiller = std::move(filler);
    FFilledSome = FFilledAll = false;
}

void TEventList::Prepare(std::chrono::sys_days first, std::chrono::sys_days end) const {
    if (Complete() || (FFilledSome && first >= FFirst && end <= FEnd)) return;
    if (FFilledSome) return FillAll();
    auto& self = const_cast<TEventList&>(*this);
    self.FFilledSome = true;
    self.FFirst = first;
    self.FEnd = end;
    self.FFiller(self, first, end);
}

void TEventList::FillAll() const {
    if (Complete()) return;
    auto& self = const_cast<TEventList&>(*this);
    self.FFilledAll = true;
    // The days before and after those made first, from the earliest to the latest a date has.
    const std::chrono::sys_days earliest{std::chrono::days{std::numeric_limits<std::int32_t>::min()}},
        latest{std::chrono::days{std::numeric_limits<std::int32_t>::max()}};
    if (!FFilledSome) return FFiller(self, earliest, latest);
    FFiller(self, earliest, FFirst);
    FFiller(self, FEnd, latest);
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
