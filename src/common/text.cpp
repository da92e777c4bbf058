#include "text.h"
#include "../kit/utf.h"
#include <algorithm>

namespace quindle {

std::string ShortText(const std::string& text, std::size_t maxChars) {
    std::size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t' || text[b] == '\r' || text[b] == '\n')) ++b;
    e = std::min(e, text.find_first_of("\r\n", b));
    std::string out;
    std::size_t chars = 0;
    for (std::size_t i = b; i < e;) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const std::size_t len = std::min(kit::Utf8SequenceLength(c), e - i);
        // C0 controls, DEL, and the C1 controls U+0080 to U+009F (C2 80 to C2 9F).
        const bool control = c < 0x20 || c == 0x7F ||
                             (c == 0xC2 && len == 2 && static_cast<unsigned char>(text[i + 1]) < 0xA0);
        if (!control) {
            if (chars == maxChars) return out + "…";
            out.append(text, i, len);
            ++chars;
        }
        i += len;
    }
    return out;
}

std::string StringReplaceAll(std::string s, const std::string& from, const std::string& to) {
    if (from.empty()) return s;
    for (std::size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size()))
        s.replace(p, from.size(), to);
    return s;
}

} // namespace quindle
