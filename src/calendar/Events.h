// The calendar's marked days: one mark per day, in the order they were added.
#pragma once
#include "../kit/core.h"
#include <chrono>
#include <string>
#include <cstdint>
#include <utility>
#include <vector>

namespace quindle {

enum class TEventShape { evsRectangle, evsCircle, evsSquare, evsTriangle, evsNone, evsAMPMRectangle };

struct TEventMark {
    std::chrono::sys_days Date;
    std::string Hint; // several events joined by CR
    kit::TColor Color = kit::clNone;
    kit::TColor FontColor = kit::clNone;
    TEventShape Shape = TEventShape::evsNone;
};

class TEventList {
public:
    // Position of the first mark on that day, or -1. Constant time: the marks are indexed by day.
    int IsDateInList(std::chrono::sys_days day) const;
    TEventMark& Add(TEventMark mark);
    TEventMark& operator[](std::size_t i) { return FItems[i]; }
    const TEventMark& operator[](std::size_t i) const { return FItems[i]; }
    std::size_t Count() const { return FItems.size(); }
    const std::vector<TEventMark>& Items() const { return FItems; }
    void Clear();

private:
    std::size_t Slot(std::int32_t day) const;
    std::vector<TEventMark> FItems;
    // Open addressing by day: the day and the position + 1 of its first mark; position 0 is empty.
    std::vector<std::pair<std::int32_t, std::uint32_t>> FFirstByDay;
};

} // namespace quindle
