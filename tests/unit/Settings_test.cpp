#include "TestProgram.h"

namespace quindle::test {
namespace {

constexpr const char* kRun = "SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\RUN";

hl::RegValue Dword(std::int32_t v) { return {kit::TRegDataType::Integer, v, {}}; }
hl::RegValue Sz(const std::string& s) { return {kit::TRegDataType::String, 0, s}; }

class SettingsTest : public ProgramTest {
protected:
    void Store(std::initializer_list<std::pair<const char*, hl::RegValue>> values) {
        for (const auto& [name, value] : values) hl::RegSet(kKey, name, value);
    }
    std::int32_t Stored(const char* name) {
        auto v = hl::RegGet(kKey, name);
        EXPECT_TRUE(v.has_value()) << name;
        return v ? v->Dword : -999;
    }
    // Ends the program with "&Schließen".
    void Close() {
        hl::ChooseMenuItem("&Schließen");
        Main().Tray->MouseEvent(kit::TTrayMouse::RightDown);
        StopQuindle();
    }
};

TEST_F(SettingsTest, FirstStartHasTheDefaultsAndTheFirstEndStoresAllFourteenValues) {
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Main().SettingsPage.RadCustom.Checked());
    EXPECT_TRUE(Main().SettingsPage.RadShowDayInTray.Checked());
    EXPECT_EQ(Main().SettingsPage.EdtCheckDate.Value(), 1);
    EXPECT_EQ(Main().SettingsPage.EdtCheckPosition.Value(), 5);
    EXPECT_EQ(Main().SettingsPage.ChkAutoStart.State(), kit::TCheckBoxState::Grayed);
    EXPECT_EQ(Main().SettingsPage.ChkCheckPosition.State(), kit::TCheckBoxState::Grayed);
    EXPECT_EQ(Main().SettingsPage.ChkShowWeekNumbers.State(), kit::TCheckBoxState::Grayed);
    EXPECT_EQ(Main().TimerCheckDate->Interval(), 60000u);
    EXPECT_FALSE(Main().TimerCheckPosition->Enabled());
    Close();
    const std::vector<std::string> order = {"ChkAutoStart",
                                            "RadCustom",
                                            "RadLong",
                                            "RadShort",
                                            "RadISO",
                                            "EdtCheckDate",
                                            "EdtCheckPosition",
                                            "ChkCheckPosition",
                                            "ChkShowWeekNumbers",
                                            "ChkShowDayInTray",
                                            "ChkShowWeekNumberInTray",
                                            "CalHeight",
                                            "CalWidth",
                                            "CalWindowState"};
    EXPECT_EQ(hl::RegValueNamesInWriteOrder(kKey), order);
    const std::int32_t expected[] = {0, 1, 0, 0, 0, 1, 5, 0, 0, 1, 0, 0, 0, 0};
    for (std::size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(Stored(order[i].c_str()), expected[i]) << order[i];
    // Undecided is written as off, so the next start shows the boxes off and no window.
    ASSERT_TRUE(Start());
    EXPECT_EQ(Main().SettingsPage.ChkAutoStart.State(), kit::TCheckBoxState::Unchecked);
    EXPECT_FALSE(hl::FormOf(Main())->Visible);
}

TEST_F(SettingsTest, StoredValuesComeBack) {
    hl::SetToday(2016y / 5 / 26);
    Store({{"RadISO", Dword(1)},
           {"EdtCheckDate", Dword(7)},
           {"EdtCheckPosition", Dword(12)},
           {"ChkCheckPosition", Dword(1)},
           {"ChkShowWeekNumberInTray", Dword(1)},
           {"CalHeight", Dword(500)},
           {"CalWidth", Dword(700)},
           {"CalWindowState", Dword(2)},
           {"ChkShowWeekNumbers", Dword(5)}});
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Main().SettingsPage.RadISO.Checked());
    EXPECT_FALSE(Main().SettingsPage.RadCustom.Checked());
    EXPECT_EQ(hl::Tray().Hint, "2016-05-26\r21. Kalenderwoche");
    EXPECT_EQ(hl::Tray().Text, "21");
    EXPECT_EQ(hl::Tray().Color, kit::clBlue);
    EXPECT_EQ(Main().TimerCheckDate->Interval(), 7 * 60000u);
    EXPECT_EQ(Main().TimerCheckPosition->Interval(), 12 * 60000u);
    EXPECT_TRUE(Main().TimerCheckPosition->Enabled());
    EXPECT_TRUE(Main().SettingsPage.ChkShowWeekNumbers.Checked()) << "any number but 0 is on";
    EXPECT_EQ(Main().Settings().CalHeight, 500);
    EXPECT_EQ(Main().Settings().CalWidth, 700);
    EXPECT_EQ(Main().Settings().CalWindowState, kit::TWindowState::Maximized);
}

TEST_F(SettingsTest, RadioGroupsFollowTheReadingOrder) {
    struct Case {
        int custom, lng, shrt, iso; // -1 = not stored
        const char* on;             // the button on afterwards, "" for none
    };
    const Case cases[] = {
        {0, 0, 0, 0, ""},         {-1, 1, 1, -1, "RadShort"},
        {1, -1, -1, 1, "RadISO"}, {-1, 0, -1, -1, "RadCustom"},
        {0, 1, 0, 0, "RadLong"},
    };
    for (const auto& c : cases) {
        hl::Reset();
        hl::SetToday(2016y / 5 / 26);
        auto put = [&](const char* name, int v) {
            if (v >= 0) hl::RegSet(kKey, name, Dword(v));
        };
        put("RadCustom", c.custom);
        put("RadLong", c.lng);
        put("RadShort", c.shrt);
        put("RadISO", c.iso);
        ASSERT_TRUE(Start());
        std::string on;
        if (Main().SettingsPage.RadCustom.Checked()) on += "RadCustom";
        if (Main().SettingsPage.RadLong.Checked()) on += "RadLong";
        if (Main().SettingsPage.RadShort.Checked()) on += "RadShort";
        if (Main().SettingsPage.RadISO.Checked()) on += "RadISO";
        EXPECT_EQ(on, c.on);
        StopQuindle();
    }
    // All four stored as 0: no button on, the tooltip in the custom format.
    hl::Reset();
    hl::SetToday(2016y / 5 / 26);
    Store({{"RadCustom", Dword(0)}, {"RadLong", Dword(0)}, {"RadShort", Dword(0)}, {"RadISO", Dword(0)}});
    ASSERT_TRUE(Start());
    EXPECT_EQ(hl::Tray().Hint, "26. Mai 2016\r21. Kalenderwoche");
}

TEST_F(SettingsTest, BothTrayButtonsOffShowTheWeekInDayColours) {
    hl::SetToday(2016y / 5 / 29); // a Sunday
    Store({{"ChkShowDayInTray", Dword(0)}, {"ChkShowWeekNumberInTray", Dword(0)}});
    ASSERT_TRUE(Start());
    EXPECT_EQ(hl::Tray().Text, "21");
    EXPECT_EQ(hl::Tray().Color, kit::clRed);
}

TEST_F(SettingsTest, WrongTypesAreTreatedAsAbsentAndTheRestLoads) {
    Store({{"ChkAutoStart", Sz("1")},
           {"EdtCheckDate", Sz("abc")},
           {"RadLong", {kit::TRegDataType::Binary, 0, {}}},
           {"EdtCheckPosition", Dword(9)},
           {"CalWidth", Sz("x")}});
    ASSERT_TRUE(Start());
    EXPECT_TRUE(hl::Dialogs().empty());
    EXPECT_EQ(Main().SettingsPage.ChkAutoStart.State(), kit::TCheckBoxState::Grayed);
    EXPECT_EQ(Main().SettingsPage.EdtCheckDate.Value(), 1);
    EXPECT_TRUE(Main().SettingsPage.RadCustom.Checked());
    EXPECT_EQ(Main().SettingsPage.EdtCheckPosition.Value(), 9) << "the values after a bad one still load";
    EXPECT_TRUE(Main().TimerCheckDate->Enabled()) << "start-up ran to the end";
}

TEST_F(SettingsTest, OutOfRangeNumbersAreBroughtIntoRange) {
    struct Case {
        std::int32_t stored, minutes;
    };
    for (const auto& c :
         {Case{0, 1}, Case{-5, 1}, Case{61, 60}, Case{100000, 60}, Case{60, 60}, Case{1, 1}}) {
        hl::Reset();
        Store({{"EdtCheckDate", Dword(c.stored)}, {"EdtCheckPosition", Dword(c.stored)}});
        ASSERT_TRUE(Start());
        EXPECT_EQ(Main().SettingsPage.EdtCheckDate.Value(), c.minutes) << c.stored;
        EXPECT_EQ(Main().TimerCheckDate->Interval(), static_cast<std::uint32_t>(c.minutes) * 60000u);
        EXPECT_EQ(Main().TimerCheckPosition->Interval(), static_cast<std::uint32_t>(c.minutes) * 60000u);
        StopQuindle();
    }
    // The calendar's stored state and size: unknown states are normal, negative sizes none.
    hl::Reset();
    Store({{"CalWindowState", Dword(7)}, {"CalHeight", Dword(-3)}, {"CalWidth", Dword(-1)}});
    ASSERT_TRUE(Start());
    EXPECT_EQ(Main().Settings().CalWindowState, kit::TWindowState::Normal);
    EXPECT_EQ(Main().Settings().CalHeight, 0);
    EXPECT_EQ(Main().Settings().CalWidth, 0);
}

TEST_F(SettingsTest, AFailedWriteSkipsOnlyThatValue) {
    hl::RegFailWrites("RadLong");
    ASSERT_TRUE(Start());
    Main().SettingsPage.ChkAutoStart.Toggle();
    Close();
    EXPECT_FALSE(hl::RegGet(kKey, "RadLong").has_value());
    EXPECT_EQ(hl::RegValueNamesInWriteOrder(kKey).size(), 13u);
    EXPECT_EQ(Stored("CalWindowState"), 0);
    EXPECT_TRUE(hl::RegGet(kRun, "Velmora Quindle").has_value()) << "the autostart step still ran";
    EXPECT_EQ(hl::ExitCode(), -1);
    EXPECT_TRUE(hl::Dialogs().empty());
}

TEST_F(SettingsTest, AutostartFollowsTheSwitch) {
    hl::SetExeFileName("C:\\Program Files\\Velmora\\Quindle.exe");
    hl::RegSet(kRun, "Other Tool", Sz("C:\\other.exe"));
    ASSERT_TRUE(Start());
    Main().SettingsPage.ChkAutoStart.Toggle(); // undecided -> on
    Close();
    // In quotes: unquoted, Windows would first try "C:\Program.exe".
    EXPECT_EQ(hl::RegGet(kRun, "Velmora Quindle"), Sz("\"C:\\Program Files\\Velmora\\Quindle.exe\""));
    // Moved and started again: the entry follows the new path.
    hl::SetExeFileName("D:\\Tools\\Quindle.exe");
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Main().SettingsPage.ChkAutoStart.Checked());
    Close();
    EXPECT_EQ(hl::RegGet(kRun, "Velmora Quindle"), Sz("\"D:\\Tools\\Quindle.exe\""));
    // Off: only our own entry goes.
    ASSERT_TRUE(Start());
    Main().SettingsPage.ChkAutoStart.Toggle();
    Close();
    EXPECT_FALSE(hl::RegGet(kRun, "Velmora Quindle").has_value());
    EXPECT_EQ(hl::RegGet(kRun, "Other Tool"), Sz("C:\\other.exe"));
}

// Entries as earlier versions wrote them (without quotes, the path in another case) and as this one
// does: on, the entry becomes the quoted path; off, it goes. Another program's entry stays.
TEST_F(SettingsTest, AutostartEntriesOfEarlierVersionsAreReplacedOrRemoved) {
    const std::string exe = "C:\\Users\\Max Muster\\AppData\\Local\\Programs\\Velmora Quindle\\Quindle.exe";
    const std::string quoted = "\"" + exe + "\"";
    const char* stored[] = {
        "C:\\Users\\Max Muster\\AppData\\Local\\Programs\\Velmora Quindle\\Quindle.exe",
        "c:\\users\\max muster\\appdata\\local\\programs\\velmora quindle\\QUINDLE.EXE",
        "\"C:\\Users\\Max Muster\\AppData\\Local\\Programs\\Velmora Quindle\\Quindle.exe\"",
    };
    for (const char* entry : stored)
        for (const std::int32_t autoStart : {1, 0}) {
            hl::Reset();
            hl::SetExeFileName(exe);
            Store({{"ChkAutoStart", Dword(autoStart)}});
            hl::RegSet(kRun, "Velmora Quindle", Sz(entry));
            hl::RegSet(kRun, "Other Tool", Sz("C:\\other.exe"));
            ASSERT_TRUE(Start());
            Close();
            if (autoStart) EXPECT_EQ(hl::RegGet(kRun, "Velmora Quindle"), Sz(quoted)) << entry;
            else EXPECT_FALSE(hl::RegGet(kRun, "Velmora Quindle").has_value()) << entry;
            EXPECT_EQ(hl::RegGet(kRun, "Other Tool"), Sz("C:\\other.exe")) << entry;
        }
}

TEST_F(SettingsTest, AutostartOffWithoutAnEntryOnlyCreatesTheKey) {
    ASSERT_TRUE(Start());
    Close();
    EXPECT_TRUE(hl::RegKeyExists(kRun));
    EXPECT_TRUE(hl::RegValueNamesInWriteOrder(kRun).empty());
}

TEST_F(SettingsTest, SessionEndSavesOnceAndTheCloseProtocolDoesNotSaveAgain) {
    ASSERT_TRUE(Start());
    EXPECT_TRUE(hl::QueryEndSession());
    EXPECT_EQ(hl::RegValueNamesInWriteOrder(kKey).size(), 14u);
    EXPECT_THROW(hl::EndSession(), kit::EProcessExit);
    EXPECT_EQ(hl::RegValueNamesInWriteOrder(kKey).size(), 14u);
}

TEST_F(SettingsTest, CloseBoxSavesNothing) {
    ASSERT_TRUE(Start());
    Main().Close();
    EXPECT_FALSE(hl::RegKeyExists(kKey));
}

TEST_F(SettingsTest, InfoPageShowsVersionAndTodayInTheFourFormats) {
    hl::SetToday(2016y / 5 / 26);
    hl::SetVersionString("\\StringFileInfo\\040704E4\\ProductVersion", "3.10");
    ASSERT_TRUE(Start());
    EXPECT_EQ(Main().Info.LblVersion.Caption(), "Version 3.10");
    EXPECT_EQ(Main().SettingsPage.RadCustom.Caption(), "26. Mai 2016");
    EXPECT_EQ(Main().SettingsPage.RadShort.Caption(), "26.05.2016");
    EXPECT_EQ(Main().SettingsPage.RadLong.Caption(), "Donnerstag, 26. Mai 2016");
    EXPECT_EQ(Main().SettingsPage.RadISO.Caption(), "2016-05-26");
}

} // namespace
} // namespace quindle::test
