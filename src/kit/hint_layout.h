// A hint laid out in lines before the tooltip shows it: the system's tooltip neither breaks a word
// wider than its width (such a hint showed in a box wider than its text, or not at all) nor keeps
// itself on the screen when the text is taller than the screen.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace kit {

struct THintLimits {
    int MaxWidth = 0;            // of a line, in the measure's units
    int MaxLines = 1;            // that fit on the screen
    std::size_t MaxUnits = 1023; // UTF-16 units of the whole text, a CR LF per line break
};

// The text in lines of at most MaxWidth: a CR starts a line, lines break at spaces, a word wider
// than a line breaks where the width ends (never inside a character). Past MaxLines or MaxUnits
// the text ends at a line end with "…". The lines are joined by CR.
std::string LayOutHint(std::string_view text, const THintLimits& limits,
                       const std::function<int(std::string_view)>& width);

} // namespace kit
