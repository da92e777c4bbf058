// Unicode text helpers: UTF-8 is the program's text, UTF-16 the system's.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace kit {

// The length of the UTF-8 sequence that a lead byte starts (1 for a byte that starts none).
constexpr std::size_t Utf8SequenceLength(unsigned char lead) {
    return lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 1;
}

// Appends a code point (U+0000 to U+10FFFF; surrogates become U+FFFD) as UTF-8.
void AppendUtf8(std::string& out, char32_t cp);
// The longest start of a UTF-8 text that takes at most maxUnits UTF-16 units; a character that
// needs a surrogate pair is not split.
std::string CutToUtf16Units(const std::string& utf8, std::size_t maxUnits);
// Its length in bytes.
std::size_t Utf16UnitsPrefix(std::string_view utf8, std::size_t maxUnits);
// UTF-16 bytes (without byte-order mark) as UTF-8; a lone surrogate becomes U+FFFD, an odd last
// byte is dropped.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian);
// UTF-8 text (assumed valid) as UTF-16 bytes, without byte-order mark.
std::string Utf8ToUtf16(std::string_view utf8, bool bigEndian);

} // namespace kit
