// The calendar's marked days: one mark per day, each with the events that fell on it in the order
// they were added. Marks are plain values in one array and events are numbers their owner gives;
// an event's text is asked of the owner only when a hint is wanted, so that a calendar over tens
// of thousands of events opens without making a string for each.
#pragma once
#include "core.h"
#include "firstindex.h"
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kit {

// What is drawn behind a marked day's number: nothing (the number's colour marks it) or a disc.
enum class TEventShape : std::uint8_t { evsNone, evsCircle };

// How one marked day is drawn.
struct TEventMark {
    std::chrono::sys_days Date;
    TColor Color = clNone;
    TColor FontColor = clNone;
    TEventShape Shape = TEventShape::evsNone;
};

class TEventList {
public:
    // Appends the text of one event to out: the owner's number for it and the day it marks (an
    // event of several days gives each its own text).
    using THintBuilder =
        std::function<void(std::uint32_t event, std::chrono::sys_days day, std::string& out)>;
    // Adds (with Add) the events of every day from first up to end to the list.
    using TFiller =
        std::function<void(TEventList& list, std::chrono::sys_days first, std::chrono::sys_days end)>;

    // Position of the day's mark, or -1. Constant time: the marks are indexed by day.
    int Find(std::chrono::sys_days day) const;
    // An event on mark.Date. The day's first event makes `mark` the day's mark; a later one joins
    // the mark the day has, which keeps its place and its look (its owner may change that). Returns
    // the mark's position; *added tells whether the mark is new.
    std::size_t Add(const TEventMark& mark, std::uint32_t event = 0, bool* added = nullptr);
    TEventMark& operator[](std::size_t i) { return FSlots[i].Mark; }
    const TEventMark& operator[](std::size_t i) const { return FSlots[i].Mark; }
    std::size_t Count() const;
    // How many events a mark has.
    std::size_t EventCount(std::size_t i) const;

    void SetHintBuilder(THintBuilder builder) { FHintBuilder = std::move(builder); }
    // The texts of a mark's events, in the order they were added, one per line (joined by CR).
    std::string Hint(std::size_t i) const;

    // Marks made when they are needed, for an owner with many events of which a calendar shows a
    // few months: the filler adds the events of the days the list asks for, at most twice: first
    // the days about to be shown (Prepare), then, when a day outside them is looked up or the
    // marks are counted, all the others. Every day's events thus come in one go, in their order.
    void SetFiller(TFiller filler);
    // The days about to be looked up: their marks are made now if they are not yet.
    void Prepare(std::chrono::sys_days first, std::chrono::sys_days end) const;
    // Whether every event has its mark (no filler, or the filler asked for all days).
    bool Complete() const { return !FFiller || FFilledAll; }

private:
    static constexpr std::uint32_t kEnd = 0xFFFFFFFFu;
    struct Slot {
        TEventMark Mark;
        std::uint32_t First, Last; // the mark's events: a chain through FLinks
    };
    struct Link {
        std::uint32_t Event;
        std::uint32_t Next;
    };
    // Which mark a day has: the days in blocks of 16 consecutive ones (a cache line of positions
    // + 1, 0 for none), the blocks found by their number. A file read day by day stays in one
    // block for 16 days, and the days on display take a few dozen blocks, however many marks
    // there are; the index never needs more than 4 bytes for each day from year 1 to 9999.
    class DayIndex {
    public:
        std::ptrdiff_t Find(std::int32_t day) const;
        // The position noted for the day, or `position`, noted now.
        std::size_t Add(std::int32_t day, std::size_t position);

    private:
        static constexpr int kShift = 4, kDays = 1 << kShift;
        std::vector<std::uint32_t> FBlocks;
        TFirstIndex FBlockAt;         // block number -> its place in FBlocks (in blocks)
        std::int32_t FLastNumber = 0; // the block last added to, while FLast is set
        std::size_t FLast = 0;
        bool FHasLast = false;
    };
    // The marks are the owner's events made visible: a lookup may make them (see SetFiller), so the
    // const lookups fill through a non-const view of the list.
    void FillAll() const;
    bool Filled(std::chrono::sys_days day) const {
        return !FFiller || FFilledAll || (FFilledSome && day >= FFirst && day < FEnd);
    }

    std::vector<Slot> FSlots;
    std::vector<Link> FLinks;
    DayIndex FByDay;
    THintBuilder FHintBuilder;
    TFiller FFiller;
    bool FFilledSome = false, FFilledAll = false; // FFirst..FEnd first, then all days
    std::chrono::sys_days FFirst{}, FEnd{};
};

} // namespace kit
