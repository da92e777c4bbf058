// The version resource read byte by byte, as the system's version library would read it.
#include "kit/utf.h"
#include "kit/version_info.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// A block of a version resource, written as the resource compiler lays it out.
struct Block {
    std::string Key;
    bool Text = false;
    std::string Value; // UTF-8 for a text, bytes otherwise
    std::vector<Block> Children;
    bool TextLengthInBytes = false; // what some resource compilers write for a text
};

void Pad(std::string& out, std::size_t at) {
    while ((at + out.size()) % 4) out += '\0';
}

void PutWord(std::string& out, std::size_t pos, std::size_t v) {
    out[pos] = static_cast<char>(v & 0xFF);
    out[pos + 1] = static_cast<char>(v >> 8);
}

std::string Encode(const Block& b, std::size_t at) {
    std::string out(6, '\0');
    out += kit::Utf8ToUtf16(b.Key, false) + std::string(2, '\0');
    Pad(out, at);
    const std::string value = b.Text ? kit::Utf8ToUtf16(b.Value, false) + std::string(2, '\0') : b.Value;
    out += value;
    for (const Block& child : b.Children) {
        Pad(out, at);
        out += Encode(child, at + out.size());
    }
    PutWord(out, 0, out.size());
    PutWord(out, 2, b.Text && !b.TextLengthInBytes ? value.size() / 2 : value.size());
    PutWord(out, 4, b.Text ? 1 : 0);
    return out;
}

Block Resource(bool textLengthInBytes = false) {
    auto text = [&](const char* key, const char* value) {
        return Block{key, true, value, {}, textLengthInBytes};
    };
    return {"VS_VERSION_INFO",
            false,
            std::string(52, '\x01'), // VS_FIXEDFILEINFO
            {{"StringFileInfo",
              true,
              "",
              {{"040704E4",
                true,
                "",
                {text("CompanyName", "Velmora"),
                 text("FileDescription", "Velmora Quindle – Datum im Infobereich"),
                 text("ProductVersion", "1.0"), text("Comments", "")}}}},
             {"VarFileInfo", true, "", {{"Translation", false, std::string("\x07\x04\xE4\x04", 4), {}}}}}};
}

TEST(VersionInfo, TextValuesByPath) {
    for (const bool inBytes : {false, true}) {
        const std::string data = Encode(Resource(inBytes), 0);
        const std::pair<const char*, std::optional<std::string>> cases[] = {
            {"\\StringFileInfo\\040704E4\\ProductVersion", "1.0"},
            {"\\StringFileInfo\\040704E4\\CompanyName", "Velmora"},
            {"\\StringFileInfo\\040704E4\\FileDescription", "Velmora Quindle – Datum im Infobereich"},
            {"\\StringFileInfo\\040704E4\\Comments", ""},
            {"\\stringfileinfo\\040704e4\\PRODUCTVERSION", "1.0"}, // keys as VerQueryValue compares them
            {"StringFileInfo\\040704E4\\ProductVersion", "1.0"},
            {"\\StringFileInfo\\040904E4\\ProductVersion", std::nullopt}, // another language
            {"\\StringFileInfo\\040704E4\\ProductName", std::nullopt},
            {"\\StringFileInfo\\040704E4\\ProductVersionX", std::nullopt},
            {"\\StringFileInfo\\040704E4\\ProductVersion\\More", std::nullopt},
            {"\\VarFileInfo\\Translation", std::nullopt}, // binary, no text
            {"\\", std::nullopt},
            {"", std::nullopt},
        };
        for (const auto& [path, expected] : cases)
            EXPECT_EQ(kit::VersionInfoText(data, path), expected) << path << (inBytes ? " (bytes)" : "");
    }
}

// Whatever the bytes, the reader stays inside them and ends: the resource cut anywhere (each cut in
// a buffer of its own size, so that the sanitizers see a read beyond it), a block longer than the
// data, a block of length 0.
TEST(VersionInfo, DamagedResourcesGiveNothingAndStayInside) {
    const std::string data = Encode(Resource(), 0);
    const std::string path = "\\StringFileInfo\\040704E4\\ProductVersion";
    // The value is there once the outermost block around it, StringFileInfo, is whole.
    const std::size_t table = data.find(kit::Utf8ToUtf16("StringFileInfo", false)) - 6;
    const std::size_t tableEnd = table + (static_cast<unsigned char>(data[table]) | data[table + 1] << 8);
    for (std::size_t n = 0; n <= data.size(); ++n) {
        std::string cut = data.substr(0, n);
        if (n >= 2) PutWord(cut, 0, n); // the root ends where the data ends
        const std::vector<char> exact(cut.begin(), cut.end());
        const auto value = kit::VersionInfoText(std::string_view(exact.data(), exact.size()), path);
        EXPECT_EQ(value, n >= tableEnd ? std::optional<std::string>("1.0") : std::nullopt) << "cut at " << n;
    }
    std::string longer = data;
    PutWord(longer, 0, data.size() + 4);
    EXPECT_FALSE(kit::VersionInfoText(longer, path).has_value());
    std::string zero = data;
    PutWord(zero, data.find(kit::Utf8ToUtf16("StringFileInfo", false)) - 6, 0);
    EXPECT_FALSE(kit::VersionInfoText(zero, path).has_value());
}

} // namespace
