// The INI reader on arbitrary bytes: parsing, key lookup, listing a section and UTF-8 decoding.
#include "common/ini_file.h"
#include "kit/headless/headless.h"
#include "kit/utf.h"
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const quindle::TIniData ini = quindle::TIniData::Parse(bytes);
    kit::headless::SetFile("C:\\fuzz.ini", bytes);
    const quindle::TvelIniFile file("C:\\fuzz.ini");
    for (const auto& section : ini.Sections) {
        // A repeated section is not seen by the reader; only the first of a name counts.
        if (ini.Find(section.Name) != &section) continue;
        // The listing finds first values through its own table: it must agree with the plain lookup.
        std::vector<std::string> pairs;
        file.ForEachValue(section.Name, [&](std::string_view key, std::string_view value) {
            pairs.push_back(std::string(key) + "=" + std::string(value));
        });
        if (pairs.size() != section.Lines.size()) __builtin_trap();
        for (std::size_t i = 0; i < section.Lines.size(); ++i) {
            const auto& line = section.Lines[i];
            const auto* found = ini.FindKey(section.Name, std::string(line.Key));
            if (!found) __builtin_trap();
            // The system reads 2047 characters of a value: bytes, or UTF-16 units in a UTF-16 file.
            const std::size_t length =
                ini.Unicode ? kit::Utf8ToUtf16(found->Value, false).size() / 2 : found->Value.size();
            if (length > quindle::kMaxIniValue) __builtin_trap();
            const std::string text = quindle::Utf8Sanitize(found->Value);
            // The decoded text is valid UTF-8: decoding it again changes nothing.
            if (quindle::Utf8Sanitize(text) != text) __builtin_trap();
            if (pairs[i] != std::string(line.Key) + "=" + text) __builtin_trap();
        }
    }
    return 0;
}
