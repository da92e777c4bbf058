#include "accessible.h"

namespace kit {

std::string CaptionText(const std::string& caption) {
    std::string out;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && ++i == caption.size()) break; // "&x" reads "x", "&&" reads "&"
        out += caption[i];
    }
    return out;
}

} // namespace kit
