// For each distinct key of a growing sequence, the position of its first occurrence. The keys
// stay with the caller, who hashes them and compares them by position; the index keeps only
// (hash, position) pairs in an open-addressing table, at most half full, so that building it
// stays linear and a lookup is constant time even for huge event files.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kit {

class TFirstIndex {
public:
    // The first position whose key is the one described (its hash, and a test that compares the
    // key at a position with it), or -1.
    template <class SameKeyAt> std::ptrdiff_t Find(std::uint32_t hash, SameKeyAt sameKeyAt) const {
        if (FSlots.empty()) return -1;
        const std::size_t mask = FSlots.size() - 1;
        for (std::size_t at = Home(hash, mask);; at = (at + 1) & mask) {
            const Slot& s = FSlots[at];
            if (s.Position1 == 0) return -1;
            if (s.Hash == hash && sameKeyAt(s.Position1 - 1))
                return static_cast<std::ptrdiff_t>(s.Position1 - 1);
        }
    }
    // Notes `position` under its key unless the key was seen before; returns the key's first position.
    template <class SameKeyAt>
    std::size_t Add(std::uint32_t hash, std::size_t position, SameKeyAt sameKeyAt) {
        if ((FCount + 1) * 2 > FSlots.size()) Grow();
        const std::size_t mask = FSlots.size() - 1;
        std::size_t at = Home(hash, mask);
        for (; FSlots[at].Position1 != 0; at = (at + 1) & mask)
            if (FSlots[at].Hash == hash && sameKeyAt(FSlots[at].Position1 - 1))
                return FSlots[at].Position1 - 1;
        FSlots[at] = {hash, static_cast<std::uint32_t>(position + 1)};
        ++FCount;
        return position;
    }
    void Reserve(std::size_t keys) {
        while (FSlots.size() < keys * 2) Grow();
    }

private:
    struct Slot {
        std::uint32_t Hash = 0;
        std::uint32_t Position1 = 0; // position + 1; 0 marks an empty slot
    };
    // Hashes that differ only in their last three bits (eight consecutive days) go to one run of
    // eight slots, a cache line: reading a file day by day touches a new line every eighth day, not
    // every day. The runs are spread over the table by Fibonacci hashing.
    static std::size_t Home(std::uint32_t hash, std::size_t mask) {
        return ((static_cast<std::size_t>((hash >> 3) * 0x9E3779B1u) << 3) | (hash & 7)) & mask;
    }
    void Grow() {
        std::vector<Slot> old(FSlots.empty() ? 64 : FSlots.size() * 2);
        old.swap(FSlots);
        const std::size_t mask = FSlots.size() - 1;
        for (const Slot& s : old) {
            if (s.Position1 == 0) continue;
            std::size_t at = Home(s.Hash, mask);
            while (FSlots[at].Position1 != 0) at = (at + 1) & mask;
            FSlots[at] = s;
        }
    }
    std::vector<Slot> FSlots;
    std::size_t FCount = 0;
};

} // namespace kit
