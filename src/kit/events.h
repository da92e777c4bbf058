// The calendar's marked days: one mark per day that is ever looked at, in the order they were added.
#pragma once
#include "core.h"
#include "firstindex.h"
#include <chrono>
#include <string>
#include <vector>

namespace kit {

// What is drawn behind a marked day's number: nothing (the number's colour marks it) or a disc.
enum class TEventShape { evsNone, evsCircle };

// One marked day.
struct TEventMark {
    std::chrono::sys_days Date;
    std::string Hint; // several events joined by CR
    TColor Color = clNone;
    TColor FontColor = clNone;
    TEventShape Shape = TEventShape::evsNone;
};

// The marks in the order they were added; at most one per day is ever looked at: the first.
class TEventList {
public:
    // Position of the first mark on that day, or -1. Constant time: the marks are indexed by day.
    int Find(std::chrono::sys_days day) const;
    TEventMark& Add(TEventMark mark);
    TEventMark& operator[](std::size_t i) { return FItems[i]; }
    const TEventMark& operator[](std::size_t i) const { return FItems[i]; }
    std::size_t Count() const { return FItems.size(); }
    const std::vector<TEventMark>& Items() const { return FItems; }

private:
    std::vector<TEventMark> FItems;
    TFirstIndex FFirstByDay;
};

} // namespace kit
