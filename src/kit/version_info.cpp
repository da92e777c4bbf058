#include "version_info.h"
#include "utf.h"
#include <algorithm>
#include <cstdint>

namespace kit {

namespace {

// One block of the resource: a header of three 16-bit words (the block's length, its value's
// length, text or binary), a NUL-terminated UTF-16 key, the value and the children, each of the
// last two starting on a 32-bit boundary counted from the start of the resource.
struct TBlock {
    std::size_t Key = 0, End = 0; // the key's first character; after the block and its children
    std::size_t ValueBegin = 0, ValueEnd = 0, ChildrenBegin = 0;
    bool Text = false;
};

std::uint16_t Word(std::string_view data, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(data[at]) |
                                      static_cast<unsigned char>(data[at + 1]) << 8);
}

std::size_t Align4(std::size_t at) { return (at + 3) & ~std::size_t{3}; }

// Where the UTF-16 text from at ends: at its NUL, or at end.
std::size_t TextEnd(std::string_view data, std::size_t at, std::size_t end) {
    while (at + 1 < end && Word(data, at) != 0) at += 2;
    return std::min(at, end);
}

bool ReadBlock(std::string_view data, std::size_t at, std::size_t limit, TBlock& b) {
    if (at + 6 > limit) return false;
    const std::size_t length = Word(data, at), valueLength = Word(data, at + 2);
    // A block of length 0 would never end the walk over its siblings.
    if (length < 6 || at + length > limit) return false;
    b.Key = at + 6;
    b.End = at + length;
    b.Text = Word(data, at + 4) == 1;
    b.ValueBegin = std::min(Align4(TextEnd(data, b.Key, b.End) + 2), b.End);
    // Text values are counted in characters, binary ones in bytes. Some resource compilers count
    // text in bytes too: a text ends at its NUL, and a value never reaches past its block.
    const std::size_t valueBytes = b.Text ? valueLength * 2 : valueLength;
    b.ValueEnd = std::min(b.ValueBegin + valueBytes, b.End);
    b.ChildrenBegin = std::min(Align4(b.ValueEnd), b.End);
    return true;
}

// The block's key against an ASCII key, without regard to case.
bool KeyIs(std::string_view data, const TBlock& b, std::string_view key) {
    const auto lower = [](unsigned c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
    std::size_t at = b.Key;
    for (const char c : key) {
        if (at + 1 >= b.End || lower(Word(data, at)) != lower(static_cast<unsigned char>(c))) return false;
        at += 2;
    }
    return at + 1 < b.End && Word(data, at) == 0;
}

} // namespace

std::optional<std::string> VersionInfoText(std::string_view resource, std::string_view path) {
    TBlock block;
    if (!ReadBlock(resource, 0, resource.size(), block)) return std::nullopt;
    bool descended = false;
    for (std::size_t i = 0; i < path.size();) {
        const std::size_t next = std::min(path.find('\\', i), path.size());
        const std::string_view key = path.substr(i, next - i);
        i = next + 1;
        if (key.empty()) continue;
        TBlock child;
        bool found = false;
        for (std::size_t at = block.ChildrenBegin; !found && ReadBlock(resource, at, block.End, child);
             at = Align4(child.End))
            found = KeyIs(resource, child, key);
        if (!found) return std::nullopt;
        block = child;
        descended = true;
    }
    if (!block.Text || !descended) return std::nullopt;
    const std::size_t end = TextEnd(resource, block.ValueBegin, block.ValueEnd);
    return Utf16ToUtf8(resource.substr(block.ValueBegin, end - block.ValueBegin), false);
}

} // namespace kit
