// Text helpers.
#pragma once
#include <string>

namespace quindle {

// A text from outside (a PAD file, say) made fit for a dialog: its first line only, without
// control characters, at most maxChars characters, "…" where it was cut.
std::string ShortText(const std::string& text, std::size_t maxChars);

// Replaces every occurrence of from by to.
std::string StringReplaceAll(std::string s, const std::string& from, const std::string& to);

} // namespace quindle
