// Unicode text helpers: UTF-8 is the program's text, UTF-16 the system's.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace kit {

// Appends a code point (U+0000 to U+10FFFF; surrogates become U+FFFD) as UTF-8.
void AppendUtf8(std::string& out, char32_t cp);
// The longest start of a UTF-8 text that takes at most maxUnits UTF-16 units; a character that
// needs a surrogate pair is not split.
std::string CutToUtf16Units(const std::string& utf8, std::size_t maxUnits);
// UTF-16 bytes (without byte-order mark) as UTF-8; a lone surrogate becomes U+FFFD, an odd last
// byte is dropped.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian);
// UTF-8 text (assumed valid) as UTF-16 bytes, without byte-order mark.
std::string Utf8ToUtf16(std::string_view utf8, bool bigEndian);

} // namespace kit
