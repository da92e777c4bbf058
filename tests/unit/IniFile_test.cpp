#include "common/ini_file.h"
#include "kit/headless/headless.h"
#include "kit/utf.h"
#include <gtest/gtest.h>

namespace quindle {
namespace {

namespace hl = kit::headless;

// A file as the program reads it: one key's value (its first occurrence, decoded) or a default,
// a section's key lines, the names of the sections, and a section's key=value pairs as the
// calendar reads them.
struct Ini {
    std::string Bytes;
    std::string Read(const std::string& section, const std::string& key, const std::string& def) const {
        const TIniData data = TIniData::Parse(Bytes);
        const TIniData::Line* line = data.FindKey(section, key);
        return line ? Utf8Sanitize(line->Value) : def;
    }
    std::vector<std::string> Keys(const std::string& section) const {
        const TIniData data = TIniData::Parse(Bytes);
        std::vector<std::string> out;
        if (const TIniData::Section* s = data.Find(section))
            for (const auto& l : s->Lines) out.emplace_back(l.Key);
        return out;
    }
    std::vector<std::string> Sections() const {
        const TIniData data = TIniData::Parse(Bytes);
        std::vector<std::string> out;
        for (const auto& s : data.Sections)
            if (data.Find(s.Name) == &s) out.push_back(s.Name);
        return out;
    }
    std::vector<std::string> Pairs(const std::string& section) const {
        hl::SetFile("C:\\d\\t.ini", Bytes);
        std::vector<std::string> out;
        TvelIniFile("C:\\d\\t.ini").ForEachValue(section, [&](std::string_view key, std::string_view value) {
            out.push_back(std::string(key) + "=" + std::string(value));
        });
        return out;
    }
};

class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override { hl::Reset(); }
    Ini File(const std::string& bytes) { return Ini{bytes}; }
};

TEST_F(IniFileTest, ReadsUnderTheWindowsRules) {
    Ini ini = File("; comment\r\n"
                   "[Feiertage]\r\n"
                   "  24.12.2016 =  Heiligabend  \r\n"
                   "\t01.01\t=\tNeujahr\t\r\n"
                   "KEY=first\r\n"
                   "key=second\r\n"
                   "a=b=c\r\n"
                   "quoted=\"  x  \"\r\n"
                   "nothing\r\n"
                   "[FEIERTAGE]\r\n"
                   "later=1\r\n"
                   "[Andere]\n"
                   "k=v\n");
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    };
    const Case cases[] = {
        {"Feiertage", "24.12.2016", "Heiligabend"},
        {"feiertage", "01.01", "Neujahr"},
        {"Feiertage", "Key", "first"},
        {"Feiertage", "a", "b=c"},
        {"Feiertage", "quoted", "  x  "},
        {"Feiertage", "later", "(default)"},
        {"ANDERE", "k", "v"},
        {"Feiertage", " 01.01 ", "Neujahr"},
        {"Feiertage", "missing", "(default)"},
        {"Fehlt", "k", "(default)"},
        {"Feiertage", "nothing", "(default)"},
    };
    for (const auto& c : cases) EXPECT_EQ(ini.Read(c.section, c.key, "(default)"), c.value) << c.key;
    // Lines without "=" and the repeated section are not seen, as by the system's reader.
    const std::vector<std::string> keys = {"24.12.2016", "01.01", "KEY", "key", "a", "quoted"};
    EXPECT_EQ(ini.Keys("Feiertage"), keys);
    EXPECT_EQ(ini.Sections(), (std::vector<std::string>{"Feiertage", "Andere"}));
}

TEST_F(IniFileTest, RepeatedKeysAreListedWithTheirFirstValue) {
    Ini ini = File("[S]\r\nk=A\r\nK = B\r\nx=1\r\nk=C\r\n");
    EXPECT_EQ(ini.Pairs("S"), (std::vector<std::string>{"k=A", "K=A", "x=1", "k=A"}));
    // Many keys, each twice with the second spelt in capitals: every line gets its key's first value.
    std::string text = "[S]\r\n";
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 3000; ++i)
            text += (round ? "KEY" : "key") + std::to_string(i) + "=" + std::to_string(i + round * 10000) +
                    "\r\n";
    const auto pairs = File(text).Pairs("S");
    ASSERT_EQ(pairs.size(), 6000u);
    for (int i = 0; i < 3000; ++i) {
        EXPECT_EQ(pairs[static_cast<std::size_t>(i)], "key" + std::to_string(i) + "=" + std::to_string(i));
        EXPECT_EQ(pairs[static_cast<std::size_t>(i) + 3000],
                  "KEY" + std::to_string(i) + "=" + std::to_string(i));
    }
}

TEST_F(IniFileTest, ValuesAreUtf8WithReplacementForBadBytes) {
    Ini ini = File("[S]\r\nutf8=J\xC3\xBCrgen\r\nansi=J\xFCrgen\r\nascii=Hans\r\n"
                   "cut=\xE2\x82\r\nover=\xF4\x90\x80\x80\r\nsur=\xED\xA0\x80\r\n");
    EXPECT_EQ(ini.Read("S", "utf8", ""), "Jürgen");
    EXPECT_EQ(ini.Read("S", "ansi", ""), "J\uFFFDrgen");
    EXPECT_EQ(ini.Read("S", "ascii", ""), "Hans");
    EXPECT_EQ(ini.Read("S", "cut", ""), "\uFFFD") << "a truncated sequence is one replacement";
    EXPECT_EQ(ini.Read("S", "over", ""), "\uFFFD\uFFFD\uFFFD\uFFFD") << "beyond U+10FFFF";
    EXPECT_EQ(ini.Read("S", "sur", ""), "\uFFFD\uFFFD\uFFFD") << "no surrogates";
    EXPECT_EQ(ini.Read("S", "missing", "Größe"), "Größe");
    EXPECT_EQ(ini.Pairs("S")[1], "ansi=J\uFFFDrgen");
}

TEST_F(IniFileTest, LongValuesAreCutAt2047Bytes) {
    std::string value(2046, 'x');
    value += "\xC3\xBC"; // ü across the cut
    value += std::string(1000, 'y');
    Ini ini = File("[S]\r\nk=" + value + "\r\n");
    EXPECT_EQ(ini.Read("S", "k", ""), std::string(2046, 'x') + "\uFFFD");
}

TEST_F(IniFileTest, LineEndsByteOrderMarkAndMissingFile) {
    for (const char* bytes :
         {"[S]\rk=v\r", "[S]\nk=v\n", "\xEF\xBB\xBF[S]\r\nk=v", "[S]\r\n\r\n\r\nk=v\r\n"}) {
        EXPECT_EQ(File(bytes).Read("S", "k", ""), "v") << bytes;
    }
    bool called = false;
    TvelIniFile("C:\\none.ini").ForEachValue("S", [&](std::string_view, std::string_view) { called = true; });
    EXPECT_FALSE(called) << "a missing file has no lines";
}

// The line scanner looks at sixteen characters at a time: a line's end and its first "=" are
// found wherever they fall in such a block, and a later "=" or an "=" on the next line is no
// separator. Held against splitting the text by hand.
TEST_F(IniFileTest, LineEndsAndEqualsAtEveryOffset) {
    std::string text = "[S]\r\n";
    std::vector<std::pair<std::string, std::string>> expected;
    const char* ends[] = {"\r\n", "\n", "\r", "\r\r\n\n"};
    for (int keyLength = 1; keyLength <= 40; ++keyLength)
        for (int valueLength = 0; valueLength <= 35; valueLength += 7) {
            const std::string key = "k" + std::to_string(keyLength) + "_" + std::to_string(valueLength) +
                                    std::string(static_cast<std::size_t>(keyLength), 'a');
            std::string value(static_cast<std::size_t>(valueLength), 'v');
            if (valueLength > 10) value[5] = '='; // an "=" in the value stays in it
            text += key + "=" + value + ends[(keyLength + valueLength) % 4];
            // A line without "=" that is as long: no key.
            text += std::string(static_cast<std::size_t>(keyLength + valueLength), 'n') + ends[keyLength % 4];
            expected.emplace_back(key, value);
        }
    text += "last=" + std::string(20, 'z'); // no line end at the end of the file
    expected.emplace_back("last", std::string(20, 'z'));
    const TIniData data = TIniData::Parse(text);
    const TIniData::Section* s = data.Find("S");
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->Lines.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(s->Lines[i].Key, expected[i].first);
        EXPECT_EQ(s->Lines[i].Value, expected[i].second) << expected[i].first;
    }
    std::vector<std::string> pairs;
    for (const auto& [k, v] : expected) pairs.push_back(k + "=" + v);
    EXPECT_EQ(File(text).Pairs("S"), pairs);
}

// An editor's "Unicode" save: UTF-16 with a byte-order mark, little or big endian. Sections, keys
// and values come from the UTF-16 text, the values are Unicode text already.
TEST_F(IniFileTest, Utf16FilesWithAByteOrderMarkAreReadAsUnicode) {
    const std::string text =
        "; Kommentar\r\n[Geburtstage]\r\n 01.05.1986 = Jürgen 😀 \r\nk=\"Ã¼\"\r\n[Andere]\r\nk=v";
    for (bool bigEndian : {false, true}) {
        const std::string bytes = (bigEndian ? "\xFE\xFF" : "\xFF\xFE") + kit::Utf8ToUtf16(text, bigEndian);
        Ini ini = File(bytes);
        EXPECT_EQ(ini.Read("geburtstage", "01.05.1986", ""), "Jürgen 😀") << bigEndian;
        EXPECT_EQ(ini.Read("Geburtstage", "k", ""), "Ã¼") << "no second UTF-8 decoding";
        EXPECT_EQ(ini.Read("Andere", "k", ""), "v");
        EXPECT_EQ(ini.Pairs("Geburtstage"), (std::vector<std::string>{"01.05.1986=Jürgen 😀", "k=Ã¼"}));
        // 2047 characters of a value, counted in UTF-16 units, as the system reads them.
        const std::string longValue = std::string(2045, 'x') + "äöü";
        const std::string longFile = "\xFF\xFE" + kit::Utf8ToUtf16("[S]\r\nk=" + longValue + "\r\n", false);
        EXPECT_EQ(File(longFile).Read("S", "k", ""), std::string(2045, 'x') + "äö");
    }
    // A lone surrogate in the file reads as U+FFFD; a file of a single odd byte after the mark is empty.
    EXPECT_EQ(File(std::string("\xFF\xFE[\0S\0]\0\n\0k\0=\0\x00\xD8", 16)).Read("S", "k", ""), "\uFFFD");
    EXPECT_TRUE(File("\xFF\xFE[").Sections().empty());
}

} // namespace
} // namespace quindle
