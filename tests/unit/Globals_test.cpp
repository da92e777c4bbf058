#include "TestProgram.h"
#include "common/paths.h"
#include "common/version.h"

namespace quindle::test {
namespace {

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
        {"[Pfad]\r\nIni=E:\\\xDC"
         "bung\r\n",
         "E:\\Übung\\Quindle.ini"},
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

TEST_F(DataFolderTest, VersionString) {
    EXPECT_EQ(GetVersionString("ProductVersion"), "Undefiniert");
    hl::SetVersionString("\\StringFileInfo\\040704E4\\ProductVersion", "1.0");
    hl::SetVersionString("\\StringFileInfo\\040904E4\\FileVersion", "9.9");
    EXPECT_EQ(GetVersionString("ProductVersion"), "1.0");
    EXPECT_EQ(GetVersionString("FileVersion"), "Undefiniert") << "no other table is tried";
}

} // namespace
} // namespace quindle::test
