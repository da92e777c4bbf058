// The INI reader on arbitrary bytes: parsing, key lookup and UTF-8 decoding.
#include "common/velIniFiles.h"
#include <cstdint>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const quindle::TIniData ini = quindle::TIniData::Parse(bytes);
    for (const auto& section : ini.Sections) {
        // A repeated section is not seen by the reader; only the first of a name counts.
        if (ini.Find(section.Name) != &section) continue;
        for (const auto& line : section.Lines) {
            const auto* found = ini.FindKey(section.Name, line.Key);
            if (!found || found->Value.size() > quindle::kMaxIniValue) __builtin_trap();
            const std::string text = quindle::Utf8Sanitize(found->Value);
            // The decoded text is valid UTF-8: decoding it again changes nothing.
            if (quindle::Utf8Sanitize(text) != text) __builtin_trap();
        }
    }
    return 0;
}
