#include "TestProgram.h"
#include "common/velGlobals.h"

namespace quindle::test {
namespace {

TEST(Globals, GetField) {
    struct Case {
        const char* text;
        char sep;
        int n;
        const char* field;
    };
    const Case cases[] = {
        {"24.12.2016=Heiligabend", '=', 1, "24.12.2016"}, {"24.12.2016=Heiligabend", '=', 2, "Heiligabend"},
        {"a=b=c", '=', 2, "b"},    {"a=b=c", '=', 3, "c"}, {"a=b=c", '=', 4, ""},
        {"ohne", '=', 1, "ohne"},  {"ohne", '=', 2, ""},   {"a=b", '=', 0, ""},
        {"=x", '=', 1, ""},        {"", '=', 1, ""},       {"1.5.16", '.', 3, "16"},
    };
    for (const auto& c : cases) EXPECT_EQ(GetField(c.text, c.sep, c.n), c.field) << c.text << " " << c.n;
}

TEST(Globals, FileNameParts) {
    EXPECT_EQ(ExtractFilePath("C:\\a\\b.exe"), "C:\\a\\");
    EXPECT_EQ(ExtractFileName("C:\\a\\b.exe"), "b.exe");
    EXPECT_EQ(ChangeFileExt("C:\\a.b\\Quindle.exe", ".ini"), "C:\\a.b\\Quindle.ini");
    EXPECT_EQ(ChangeFileExt("C:\\a.b\\Quindle", ".CHM"), "C:\\a.b\\Quindle.CHM");
}

class DataFolderTest : public ProgramTest {};

TEST_F(DataFolderTest, PfadIniRedirectsTheDataFolder) {
    struct Case {
        const char* pfad; // nullptr: no Pfad.ini
        const char* iniFileName;
    };
    const std::string profile = "C:\\Users\\Benutzer\\AppData\\Roaming\\Velmora\\Quindle\\Quindle.ini";
    const Case cases[] = {
        {nullptr, profile.c_str()},
        {"[Pfad]\r\nIni=*\r\n", "D:\\Tools\\Quindle.ini"},
        {"[Pfad]\r\nIni=*\\Daten\r\n", "D:\\Tools\\Daten\\Quindle.ini"},
        {"[Pfad]\r\nIni=*Daten\r\n", "D:\\Tools\\Daten\\Quindle.ini"},
        {"[Pfad]\r\nIni=E:\\Kal\r\n", "E:\\Kal\\Quindle.ini"},
        {"[Pfad]\r\nIni=E:\\Kal\\\r\n", "E:\\Kal\\Quindle.ini"},
        {"[Pfad]\r\nIni=\r\n", "\\Quindle.ini"},
        {"[Pfad]\r\nIni=C:\\a*b\r\n", "C:\\a*b\\Quindle.ini"},
        {"[Anders]\r\nIni=E:\\Kal\r\n", profile.c_str()},
        {"[Pfad]\r\nAnders=E:\\Kal\r\n", profile.c_str()},
        {"[pfad]\r\n  INI  =  E:\\Kal  \r\n", "E:\\Kal\\Quindle.ini"},
        {"[Pfad]\r\nIni=*\\*\\x\r\n", "D:\\Tools\\D:\\Tools\\x\\Quindle.ini"},
        // The system code page, not UTF-8: 0xDC is "Ü" in Windows-1252.
        {"[Pfad]\r\nIni=E:\\\xDC" "bung\r\n", "E:\\Übung\\Quindle.ini"},
    };
    for (const auto& c : cases) {
        hl::Reset();
        hl::SetExeFileName("D:\\Tools\\Quindle.exe");
        if (c.pfad) hl::SetFile("D:\\Tools\\Pfad.ini", c.pfad);
        ASSERT_TRUE(Start());
        EXPECT_EQ(IniFileName, c.iniFileName) << (c.pfad ? c.pfad : "(none)");
        StopQuindle();
    }
}

TEST_F(DataFolderTest, NoProfileFolderGivesAPathFromTheDriveRoot) {
    hl::SetSpecialFolder("");
    ASSERT_TRUE(Start());
    EXPECT_EQ(IniFileName, "\\Velmora\\Quindle\\Quindle.ini");
}

TEST_F(DataFolderTest, NothingIsCreatedInTheDataFolder) {
    ASSERT_TRUE(Start());
    StopQuindle();
    EXPECT_FALSE(hl::File(IniFileName).has_value());
}

TEST_F(DataFolderTest, VersionStringAndBusyCursor) {
    EXPECT_EQ(GetVersionString("ProductVersion"), "Undefiniert");
    hl::SetVersionString("\\StringFileInfo\\040704E4\\ProductVersion", "1.0");
    hl::SetVersionString("\\StringFileInfo\\040904E4\\FileVersion", "9.9");
    EXPECT_EQ(GetVersionString("ProductVersion"), "1.0");
    EXPECT_EQ(GetVersionString("FileVersion"), "Undefiniert") << "no other table is tried";
    BusyCursorOn();
    EXPECT_EQ(kit::ScreenCursor(), kit::TCursor::HourGlass);
    BusyCursorOff();
    EXPECT_EQ(kit::ScreenCursor(), kit::TCursor::Default);
}

} // namespace
} // namespace quindle::test
