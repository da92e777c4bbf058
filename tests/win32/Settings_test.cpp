// The registry, the INI reader and the version resource against the real system (Wine).
#include "common/paths.h"
#include "common/version.h"
#include "common/ini_file.h"
#include "kit/registry.h"
#include "kit/system.h"
#include "kit/utf.h"
#include "kit/win32/win32.h"
#include <gtest/gtest.h>

namespace {

using kit::win32::Narrow;
using kit::win32::Widen;

const char* kTestKey = "\\Software\\Velmora\\QuindleTest";

TEST(Registry, RoundTripThroughTheRealRegistry) {
    {
        kit::TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(kTestKey, true));
        EXPECT_TRUE(reg.WriteInteger("Zahl", -5));
        EXPECT_TRUE(reg.WriteInteger("Eins", 1));
        EXPECT_TRUE(reg.WriteString("Pfad", "C:\\Programme\\Größe\\Quindle.exe"));
    }
    kit::TRegistry reg;
    ASSERT_TRUE(reg.KeyExists(kTestKey));
    ASSERT_TRUE(reg.OpenKeyReadOnly(kTestKey));
    EXPECT_EQ(reg.ReadInteger("Zahl"), -5);
    EXPECT_EQ(reg.GetDataType("Eins"), kit::TRegDataType::Integer);
    EXPECT_EQ(reg.GetDataType("Pfad"), kit::TRegDataType::String);
    EXPECT_EQ(reg.ReadString("Pfad"), "C:\\Programme\\Größe\\Quindle.exe");
    EXPECT_THROW(reg.ReadInteger("Pfad"), kit::ERegistryException) << "another type than DWORD";
    EXPECT_EQ(reg.GetDataType("Fehlt"), kit::TRegDataType::None);
    EXPECT_FALSE(reg.WriteInteger("x", 1)) << "opened for reading only";
    reg.CloseKey();
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Velmora\\QuindleTest");
    EXPECT_FALSE(reg.KeyExists(kTestKey));
}

std::string TempFile(const std::string& name, const std::string& bytes) {
    wchar_t dir[MAX_PATH];
    GetTempPathW(MAX_PATH, dir);
    const std::string path = Narrow(dir) + name;
    EXPECT_TRUE(kit::WriteFileBytes(path, bytes));
    return path;
}

std::string SystemRead(const std::string& path, const std::string& section, const std::string& key) {
    // The program reads values into a 2048-byte buffer: 2047 bytes and the terminating zero.
    std::string buf(2048, '\0');
    DWORD n = GetPrivateProfileStringA(section.c_str(), key.c_str(), "(default)", buf.data(),
                                       static_cast<DWORD>(buf.size()), path.c_str());
    buf.resize(n);
    return buf;
}

// A Unicode file is read through the Unicode reader: 2047 characters and the terminating zero.
std::string SystemReadW(const std::string& path, const std::string& section, const std::string& key) {
    std::wstring buf(2048, L'\0');
    DWORD n = GetPrivateProfileStringW(Widen(section).c_str(), Widen(key).c_str(), L"(default)", buf.data(),
                                       static_cast<DWORD>(buf.size()), Widen(path).c_str());
    buf.resize(n);
    return Narrow(buf);
}

std::vector<std::string> SystemKeysW(const std::string& path, const std::string& section) {
    std::wstring buf(65536, L'\0');
    DWORD n = GetPrivateProfileStringW(Widen(section).c_str(), nullptr, L"", buf.data(),
                                       static_cast<DWORD>(buf.size()), Widen(path).c_str());
    std::vector<std::string> keys;
    for (std::size_t p = 0; p < n;) {
        std::wstring k(buf.c_str() + p);
        keys.push_back(Narrow(k));
        p += k.size() + 1;
    }
    return keys;
}

std::vector<std::string> SystemKeys(const std::string& path, const std::string& section) {
    std::string buf(65536, '\0');
    DWORD n = GetPrivateProfileStringA(section.c_str(), nullptr, "", buf.data(),
                                       static_cast<DWORD>(buf.size()), path.c_str());
    std::vector<std::string> keys;
    for (std::size_t p = 0; p < n;) {
        std::string k(buf.c_str() + p);
        keys.push_back(k);
        p += k.size() + 1;
    }
    return keys;
}

// The portable reader must agree with the system's own INI reader, byte for byte.
TEST(IniFile, AgreesWithTheSystemReaderOnTrickyFiles) {
    const std::string big(3000, 'x');
    const std::string unicode = "; Kommentar\r\n[Geburtstage]\r\n  01.05.1986 = Jürgen 😀 \r\nk=\"Größe\"\r\n"
                                "lonely\r\nK=zweimal\r\n[geburtstage]\r\nx=1\r\n[Ä]\r\nä=ö\r\n";
    const std::vector<std::pair<const char*, const char*>> unicodeLookups = {{"Geburtstage", "01.05.1986"},
                                                                             {"GEBURTSTAGE", "k"},
                                                                             {"Geburtstage", "x"},
                                                                             {"Geburtstage", "lonely"},
                                                                             {"Ä", "ä"}};
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::pair<const char*, const char*>> lookups; // section, key
    };
    const std::vector<Case> cases = {
        {"spaces",
         "[S]\r\n  key  =  value with  spaces  \r\n\tt\t=\tv\t\r\n",
         {{"S", "key"}, {"S", "t"}, {"S", " key "}}},
        {"case", "[Sec]\r\nKey=1\r\n[SEC]\r\nkey=2\r\nother=3\r\n", {{"sec", "KEY"}, {"SEC", "other"}}},
        {"duplicates", "[S]\r\nk=A\r\nk=B\r\n", {{"S", "k"}}},
        {"long", "[S]\r\nk=" + big + "\r\n", {{"S", "k"}}},
        {"cr-only", "[S]\rk=v\rl=w\r", {{"S", "k"}, {"S", "l"}}},
        {"lf-only", "[S]\nk=v\nl=w\n", {{"S", "k"}, {"S", "l"}}},
        {"bom", "\xEF\xBB\xBF[S]\r\nk=v\r\n", {{"S", "k"}}},
        {"no-equals", "[S]\r\nlonely\r\nk=v\r\n", {{"S", "lonely"}, {"S", "k"}}},
        {"equals-in-value", "[S]\r\nk=a=b\r\n=leer\r\n", {{"S", "k"}}},
        {"quotes", "[S]\r\nk=\"q\"\r\nl='r'\r\nm=\"s\r\n", {{"S", "k"}, {"S", "l"}, {"S", "m"}}},
        {"utf8", "[S]\r\nk=J\xC3\xBCrgen\r\nl=J\xFCrgen\r\n", {{"S", "k"}, {"S", "l"}}},
        {"before-section", "k=v\r\n[S]\r\nk=w\r\n", {{"S", "k"}}},
        {"missing", "[S]\r\nk=v\r\n", {{"S", "x"}, {"T", "k"}}},
        // An editor's "Unicode" save: UTF-16 with a byte-order mark, either byte order.
        {"utf16le", "\xFF\xFE" + kit::Utf8ToUtf16(unicode, false), unicodeLookups},
        {"utf16be", "\xFE\xFF" + kit::Utf8ToUtf16(unicode, true), unicodeLookups},
        {"utf16le-long",
         "\xFF\xFE" + kit::Utf8ToUtf16("[S]\r\nk=" + std::string(2045, 'x') + "äöü\r\n", false),
         {{"S", "k"}}},
    };
    for (const auto& c : cases) {
        const std::string path = TempFile(std::string("quindle-ini-") + c.name + ".ini", c.bytes);
        for (const auto& [section, key] : c.lookups) {
            // The system reader hands back the raw bytes; compare before UTF-8 decoding. A Unicode
            // file gives Unicode text, compared with the system's Unicode reader.
            const quindle::TIniData data = quindle::TIniData::Parse(c.bytes);
            const auto* line = data.FindKey(section, key);
            const std::string mine = line ? std::string(line->Value) : "(default)";
            const std::string system =
                data.Unicode ? SystemReadW(path, section, key) : SystemRead(path, section, key);
            EXPECT_EQ(mine, system) << c.name << " [" << section << "] " << key;
        }
        const bool unicodeFile = quindle::TIniData::Parse(c.bytes).Unicode;
        EXPECT_EQ(unicodeFile, std::string(c.name).rfind("utf16", 0) == 0) << c.name;
        std::vector<std::string> keys;
        const quindle::TIniData parsed = quindle::TIniData::Parse(c.bytes);
        if (const auto* s = parsed.Find(c.lookups[0].first))
            for (const auto& l : s->Lines) keys.emplace_back(l.Key);
        EXPECT_EQ(keys,
                  unicodeFile ? SystemKeysW(path, c.lookups[0].first) : SystemKeys(path, c.lookups[0].first))
            << c.name;
        DeleteFileW(Widen(path).c_str());
    }
}

TEST(VersionResource, QuindleExeCarriesTheGermanProductVersion) {
    std::string exe = QUINDLE_EXE_PATH;
    for (char& ch : exe)
        if (ch == '/') ch = '\\';
    exe = "Z:" + exe;
    auto v = kit::win32::ReadVersionString(exe, "\\StringFileInfo\\040704E4\\ProductVersion");
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(*v, "1.0");
    EXPECT_FALSE(
        kit::win32::ReadVersionString(exe, "\\StringFileInfo\\040904E4\\ProductVersion").has_value());
    // The test program carries the same resources and reads its own through the kit.
    EXPECT_EQ(quindle::GetVersionString("ProductVersion"), "1.0");
    EXPECT_EQ(quindle::GetVersionString("NoSuchKey"), "Undefiniert");
}

TEST(DataFolder, RoamingProfileFolder) {
    const std::string appData = quindle::GetSpecialFolder(kit::CSIDL_APPDATA_);
    EXPECT_FALSE(appData.empty());
    EXPECT_NE(appData.back(), '\\');
    EXPECT_NE(appData.find("AppData\\Roaming"), std::string::npos) << appData;
}

} // namespace
