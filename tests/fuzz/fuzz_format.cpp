// The date formatter on arbitrary patterns and locale patterns (unterminated quotes, nesting).
#include "common/date_text.h"
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string all(reinterpret_cast<const char*>(data), size);
    // Up to three parts separated by NUL: the pattern, the short and the long date pattern.
    kit::TFormatSettings fs = kit::GermanFormatSettings();
    std::string parts[3];
    std::size_t k = 0;
    for (char c : all) {
        if (c == '\0' && k < 2) ++k;
        else parts[k] += c;
    }
    if (k >= 1) fs.ShortDateFormat = parts[1];
    if (k >= 2) fs.LongDateFormat = parts[2];
    using namespace std::chrono;
    for (auto d : {2016y / 5 / 26, 1y / 1 / 1, 9999y / 12 / 31}) {
        const std::string out = quindle::FormatDateTime(parts[0], d, fs);
        // Nesting is bounded: the output cannot outgrow the patterns by more than a fixed factor.
        if (out.size() > 64 * (all.size() + 1) * (all.size() + 1) + 64) __builtin_trap();
    }
    return 0;
}
