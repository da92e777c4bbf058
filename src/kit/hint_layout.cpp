#include "hint_layout.h"
#include "utf.h"
#include <algorithm>
#include <vector>

namespace kit {

namespace {

constexpr std::string_view kEllipsis = "\xE2\x80\xA6"; // …

std::size_t Utf16Units(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t len = Utf8SequenceLength(static_cast<unsigned char>(s[i]));
        n += len == 4 ? 2 : 1;
        i += len;
    }
    return n;
}

// The bytes of the longest start of a word that fits the width; at least one character.
std::size_t FittingPrefix(std::string_view word, int maxWidth,
                          const std::function<int(std::string_view)>& width) {
    std::size_t fits = 0;
    for (std::size_t i = 0; i < word.size();) {
        const std::size_t next =
            std::min(word.size(), i + Utf8SequenceLength(static_cast<unsigned char>(word[i])));
        if (fits > 0 && width(word.substr(0, next)) > maxWidth) break;
        fits = next;
        i = next;
    }
    return fits;
}

} // namespace

std::string LayOutHint(std::string_view text, const THintLimits& limits,
                       const std::function<int(std::string_view)>& width) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\r', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view paragraph = text.substr(start, end - start);
        std::string line;
        std::size_t w = 0;
        while (w <= paragraph.size()) {
            std::size_t space = paragraph.find(' ', w);
            if (space == std::string_view::npos) space = paragraph.size();
            std::string_view word = paragraph.substr(w, space - w);
            w = space + 1;
            const std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
            if (width(candidate) <= limits.MaxWidth) {
                line = candidate;
                continue;
            }
            if (!line.empty()) lines.push_back(std::move(line));
            line.clear();
            while (!word.empty() && width(word) > limits.MaxWidth) {
                const std::size_t n = FittingPrefix(word, limits.MaxWidth, width);
                lines.emplace_back(word.substr(0, n));
                word.remove_prefix(n);
            }
            line = std::string(word);
        }
        lines.push_back(std::move(line));
        start = end + 1;
    }

    // As many whole lines as the screen and the tooltip take.
    std::size_t kept = 0, units = 0;
    for (; kept < lines.size(); ++kept) {
        const std::size_t more = Utf16Units(lines[kept]) + (kept > 0 ? 2 : 0);
        if (static_cast<int>(kept) >= std::max(1, limits.MaxLines) || units + more > limits.MaxUnits) break;
        units += more;
    }
    const bool cut = kept < lines.size();
    if (kept == 0) { // a first line longer than the whole allowance: cut below
        kept = 1;
        units = Utf16Units(lines[0]);
    }
    lines.resize(kept);
    if (cut) {
        std::string& last = lines.back();
        const std::size_t before = units - Utf16Units(last);
        auto fits = [&] {
            const std::string shown = last + std::string(kEllipsis);
            return (width(shown) <= limits.MaxWidth && before + Utf16Units(shown) <= limits.MaxUnits) ||
                   last.empty();
        };
        while (!fits()) {
            std::size_t i = last.size() - 1;
            while (i > 0 && (static_cast<unsigned char>(last[i]) & 0xC0) == 0x80) --i;
            last.erase(i);
        }
        while (!last.empty() && last.back() == ' ') last.pop_back();
        last += kEllipsis;
    }
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) out += '\r';
        out += lines[i];
    }
    return out;
}

} // namespace kit
