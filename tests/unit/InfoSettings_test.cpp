// The tray menu's commands and the Info/Settings window on the headless backend.
#include "TestProgram.h"
#include "common/maker.h"
#include "common/paths.h"
#include "kit/stdctrls.h"

namespace quindle::test {
namespace {

class InfoSettingsTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        hl::SetToday(2016y / 5 / 26);
        hl::SetVersionString("\\StringFileInfo\\040704E4\\ProductVersion", "1.0");
    }
    std::vector<std::string> Captions() {
        std::vector<std::string> out;
        for (const auto& e : hl::LastMenu())
            out.push_back(std::string(static_cast<std::size_t>(e.Depth) * 2, ' ') + e.Caption);
        return out;
    }
};

TEST_F(InfoSettingsTest, TrayMenuItemsInOrderWithTheirPictures) {
    ASSERT_TRUE(Start());
    Choose("");
    EXPECT_EQ(Captions(), (std::vector<std::string>{"&Info/Einstellungen",
                                                    "&Kalender anzeigen",
                                                    "&Datum kopieren",
                                                    "  26. Mai 2016",
                                                    "  26.05.2016",
                                                    "  Donnerstag, 26. Mai 2016",
                                                    "  2016-05-26",
                                                    "&Termine bearbeiten",
                                                    "  &Feiertage",
                                                    "  &Geburtstage",
                                                    "  &Termine",
                                                    "-",
                                                    "Datum &prüfen",
                                                    "&Position prüfen",
                                                    "-",
                                                    "&Hilfe",
                                                    "Nach Updates suchen",
                                                    "Quindle-H&omepage",
                                                    "-",
                                                    "&Schließen"}));
    // Pictures on the first tier only: house 0, calendar 1, close 2, tools 3, copy 4, help 5,
    // clock 6, arrow 7, pen 8, magnifier 9.
    const std::pair<const char*, int> pictures[] = {
        {"&Info/Einstellungen", 3},
        {"&Kalender anzeigen", 1},
        {"&Datum kopieren", 4},
        {"&Termine bearbeiten", 8},
        {"Datum &prüfen", 6},
        {"&Position prüfen", 7},
        {"&Hilfe", 5},
        {"Nach Updates suchen", 9},
        {"Quindle-H&omepage", 0},
        {"&Schließen", 2},
    };
    for (const auto& [caption, image] : pictures) {
        auto it = std::find_if(hl::LastMenu().begin(), hl::LastMenu().end(),
                               [&](const hl::MenuEntry& e) { return e.Caption == caption; });
        ASSERT_NE(it, hl::LastMenu().end()) << caption;
        EXPECT_EQ(it->Image, image) << caption;
    }
    for (const auto& e : hl::LastMenu()) {
        if (e.Depth > 0 || e.Caption == "-") {
            EXPECT_EQ(e.Image, -1) << e.Caption;
        }
    }
    EXPECT_EQ(hl::LastMenu()[15].ShortCut, "F1");
    EXPECT_EQ(Main().Menu->MnuPopup.Images, &Main().Menu->Images);
    EXPECT_EQ(Main().Menu->Images.Count, 10);
}

TEST_F(InfoSettingsTest, CopyItemsCopyTheirCaptionAndFollowTheDayWhileTheFormatButtonsKeepTheStartDay) {
    ASSERT_TRUE(Start());
    Choose("26. Mai 2016");
    EXPECT_EQ(hl::Clipboard(), "26. Mai 2016") << "no ampersand anywhere";
    Choose("Donnerstag, 26. Mai 2016");
    EXPECT_EQ(hl::Clipboard(), "Donnerstag, 26. Mai 2016");
    // After midnight the menu shows the new day; the settings page still shows the start day.
    hl::Advance(24 * 3600 * 1000);
    Choose("2016-05-27");
    EXPECT_EQ(hl::Clipboard(), "2016-05-27");
    EXPECT_EQ(Main().SettingsPage.RadCustom.Caption(), "26. Mai 2016");
    EXPECT_EQ(Main().SettingsPage.RadISO.Caption(), "2016-05-26");
}

TEST_F(InfoSettingsTest, EditItemsOpenTheEventFilesOrNameTheMissingOne) {
    ASSERT_TRUE(Start());
    const std::string folder = ExtractFilePath(IniFileName);
    hl::SetFile(folder + "Geburtstage.ini", "[Geburtstage]\r\n");
    Choose("&Geburtstage");
    EXPECT_EQ(hl::ShellOpened(), std::vector<std::string>{folder + "Geburtstage.ini"});
    EXPECT_TRUE(hl::Dialogs().empty());
    for (const auto& [item, file] :
         {std::pair{"&Termine", "Termine.ini"}, std::pair{"&Feiertage", "Feiertage.ini"}}) {
        Choose(item);
        ASSERT_FALSE(hl::Dialogs().empty());
        const auto& box = hl::Dialogs().back();
        EXPECT_EQ(box.Caption, "Fehler");
        EXPECT_EQ(box.Type, kit::TMsgDlgType::Error);
        EXPECT_EQ(box.Buttons, kit::mbOK);
        EXPECT_EQ(box.Text, "Die Datei \"" + folder + file + "\" wurde nicht gefunden.");
        EXPECT_FALSE(hl::File(folder + file).has_value()) << "no file is made";
    }
    EXPECT_EQ(hl::ShellOpened().size(), 1u);
}

TEST_F(InfoSettingsTest, HomepageMailAndInfo) {
    ASSERT_TRUE(Start());
    Main().Close(); // hide it first
    Choose("&Info/Einstellungen");
    EXPECT_TRUE(hl::FormOf(Main())->Visible);
    EXPECT_TRUE(hl::FormOf(Main())->Foreground);
    Choose("Quindle-H&omepage");
    Main().Info.ImgLogo.Click();
    Main().Info.LblEMail.Click();
    EXPECT_EQ(hl::ShellOpened(),
              (std::vector<std::string>{HomepageUrl(), HomepageUrl(),
                                        "mailto:" + SupportMail() + "?subject=Velmora%20Quindle%201.0"}));
    EXPECT_EQ(Main().Info.LblEMail.Caption(), SupportMail());
    EXPECT_EQ(Main().Info.ImgLogo.Cursor, kit::TCursorShape::HandPoint);
}

// The homepage picture and the mail address are links for the keyboard and a screen reader too.
TEST_F(InfoSettingsTest, TheLinksTakeTheKeyboardAndReadAsLinks) {
    ASSERT_TRUE(Start());
    const std::string mail = "mailto:" + SupportMail() + "?subject=Velmora%20Quindle%201.0";
    struct Case {
        kit::TControl* link;
        std::string name, target;
    };
    const Case cases[] = {{&Main().Info.ImgLogo, "Velmora-Homepage", HomepageUrl()},
                          {&Main().Info.LblEMail, SupportMail(), mail}};
    for (const auto& c : cases) {
        EXPECT_TRUE(c.link->TabStop) << c.name;
        c.link->SetFocus();
        const kit::TAccItem item = c.link->Accessible()->AccItem(0);
        EXPECT_EQ(item.Role, kit::TAccRole::Link);
        EXPECT_EQ(item.Name, c.name);
        EXPECT_EQ(item.Value, c.target);
        EXPECT_EQ(item.DefaultAction, "Öffnen");
        constexpr unsigned want = kit::accstate::Linked | kit::accstate::Focusable | kit::accstate::Focused;
        EXPECT_EQ(item.State & want, want) << c.name;
        for (int key : {kit::vk::Return, kit::vk::Space}) {
            hl::PressKey(Main(), key);
            ASSERT_FALSE(hl::ShellOpened().empty()) << c.name;
            EXPECT_EQ(hl::ShellOpened().back(), c.target) << c.name << " key " << key;
        }
        ASSERT_TRUE(c.link->Accessible()->AccDoDefaultAction(0));
        EXPECT_EQ(hl::ShellOpened().size(), 3u * (&c == &cases[0] ? 1 : 2));
    }
}

TEST_F(InfoSettingsTest, HelpOpensTheTopicOfTheFocusedControl) {
    ASSERT_TRUE(Start());
    hl::SetFile(kit::Application.HelpFile, "ITSF");
    Choose("&Hilfe");
    ASSERT_EQ(hl::HelpShown().size(), 1u);
    EXPECT_EQ(hl::HelpShown()[0], kit::Application.HelpFile + "::/menue.htm");
    const std::pair<kit::TControl*, const char*> focus[] = {
        {&Main().SettingsPage.EdtCheckDate, "einstellungen.htm"},
        {&Main().SettingsPage.RadISO, "einstellungen.htm"},
        {&Main().SettingsPage.BtnCheckUpdates, "einstellungen.htm"},
        {&Main().Info.LblEMail, "menue.htm"},
        {&Main().Pages, "menue.htm"},
    };
    for (const auto& [control, page] : focus) {
        control->SetFocus();
        hl::PressKey(Main(), kit::vk::F1);
        EXPECT_EQ(hl::HelpShown().back(), kit::Application.HelpFile + "::/" + page) << control->Caption();
    }
    // Without the help file: a clear message, not silence.
    hl::RemoveFile(kit::Application.HelpFile);
    Choose("&Hilfe");
    ASSERT_EQ(hl::Dialogs().size(), 1u);
    EXPECT_EQ(hl::Dialogs()[0].Text,
              "Die Hilfedatei \"" + kit::Application.HelpFile + "\" wurde nicht gefunden.");
}

TEST_F(InfoSettingsTest, TheWindowAndItsPages) {
    ASSERT_TRUE(Start());
    auto* form = hl::FormOf(Main());
    EXPECT_EQ(form->Caption, "Velmora Quindle - Info/Einstellungen");
    EXPECT_EQ(form->ClientWidth, 296);
    EXPECT_EQ(form->Bounds.Height, 400);
    EXPECT_EQ(Main().Pages.Pages().size(), 2u);
    EXPECT_EQ(Main().Info.TabInfo.Caption(), "&Info");
    EXPECT_EQ(Main().SettingsPage.TabSettings.Caption(), "&Einstellungen");
    EXPECT_EQ(Main().Pages.ActivePage(), &Main().Info.TabInfo);
    EXPECT_EQ(Main().Pages.Font().Name, "Tahoma");
    EXPECT_EQ(Main().SettingsPage.ChkAutoStart.Font().Name, "Tahoma") << "everything on the pages";
    EXPECT_EQ(Main().Font().Name, "MS Sans Serif");
    EXPECT_EQ(Main().Info.LblProductName.Font().PixelHeight, 21);
    EXPECT_EQ(Main().Info.LblVersion.Caption(), "Version 1.0");
    EXPECT_EQ(Main().SettingsPage.GrpTray.Caption(), "Anzeige im TrayIcon ");
    EXPECT_EQ(Main().SettingsPage.GrpDateFormat.Caption(), "Datumsformat zur Anzeige als Kurzhilfe ");
    EXPECT_EQ(Main().SettingsPage.BtnCheckUpdates.Caption(), "Nach Updates suchen") << "from the action";
    EXPECT_EQ(Main().SettingsPage.BtnCheckUpdates.Action(), &Main().ActCheckUpdates);
    struct Place {
        kit::TControl* control;
        kit::TRect bounds; // width and height 0: as it fits
    };
    const Place places[] = {
        {&Main().Info.ImgIcon, {18, 16, 32, 32}},
        {&Main().Info.BvlTop, {10, 105, 271, 2}},
        {&Main().Info.ImgLogo, {45, 139, 204, 40}},
        {&Main().Info.BvlBottom, {12, 197, 271, 2}},
        {&Main().SettingsPage.BtnCheckUpdates, {8, 35, 127, 25}},
        {&Main().SettingsPage.GrpTray, {8, 69, 277, 61}},
        {&Main().SettingsPage.RadShowWeekNumberInTray, {8, 37, 153, 17}},
        {&Main().SettingsPage.GrpDateFormat, {8, 159, 277, 94}},
        {&Main().SettingsPage.RadISO, {8, 71, 232, 17}},
        {&Main().SettingsPage.EdtCheckDate, {62, 258, 43, 21}},
        {&Main().SettingsPage.EdtCheckPosition, {135, 290, 43, 21}},
    };
    for (const auto& p : places) EXPECT_EQ(p.control->BoundsRect(), p.bounds) << p.control->Caption();
    const std::vector<kit::TControl*> labels = {&Main().Info.LblVersion, &Main().SettingsPage.LblCheckDate,
                                                &Main().SettingsPage.LblCheckPositionUnit,
                                                &Main().Info.LblEMail};
    for (kit::TControl* label : labels)
        EXPECT_GT(label->BoundsRect().Width, 20) << "fits its text: " << label->Caption();
    // The tab order follows the table of the settings page from top to bottom.
    std::vector<kit::TControl*> order;
    std::function<void(kit::TWinControl&)> walk = [&](kit::TWinControl& p) {
        for (kit::TControl* c : p.Controls()) {
            if (c->TabStop) order.push_back(c);
            if (auto* w = dynamic_cast<kit::TWinControl*>(c)) walk(*w);
        }
    };
    walk(Main().SettingsPage.TabSettings);
    EXPECT_EQ(order, (std::vector<kit::TControl*>{
                         &Main().SettingsPage.ChkAutoStart, &Main().SettingsPage.BtnCheckUpdates,
                         &Main().SettingsPage.RadShowDayInTray, &Main().SettingsPage.ChkShowWeekNumbers,
                         &Main().SettingsPage.RadCustom, &Main().SettingsPage.EdtCheckDate,
                         &Main().SettingsPage.ChkCheckPosition, &Main().SettingsPage.EdtCheckPosition}))
        << "one stop per radio group";
}

TEST_F(InfoSettingsTest, KeyboardSwitchesPagesAndEscHides) {
    ASSERT_TRUE(Start());
    hl::PressKey(Main(), kit::vk::Tab, {false, true, false});
    EXPECT_EQ(Main().Pages.ActivePage(), &Main().SettingsPage.TabSettings);
    EXPECT_TRUE(Main().SettingsPage.TabSettings.Visible());
    EXPECT_FALSE(Main().Info.TabInfo.Visible());
    hl::PressKey(Main(), kit::vk::Tab, {true, true, false});
    EXPECT_EQ(Main().Pages.ActivePage(), &Main().Info.TabInfo);
    hl::PressKey(Main(), 'E', {false, false, true});
    EXPECT_EQ(Main().Pages.ActivePage(), &Main().SettingsPage.TabSettings);
    // Esc hides the window like its close box; it comes back on the page chosen last.
    hl::PressKey(Main(), kit::vk::Escape);
    EXPECT_FALSE(hl::FormOf(Main())->Visible);
    EXPECT_FALSE(kit::Application.Terminated);
    Choose("&Info/Einstellungen");
    EXPECT_EQ(Main().Pages.ActivePage(), &Main().SettingsPage.TabSettings);
}

// The Tab key comes to a radio group at its checked button; with none on (all four format buttons
// stored as 0), at its first, so that the group can still be reached.
TEST_F(InfoSettingsTest, TheTabKeyReachesEveryRadioGroup) {
    ASSERT_TRUE(Start());
    Main().SettingsPage.RadISO.SetChecked(true);
    EXPECT_TRUE(Main().SettingsPage.RadISO.TabStop);
    EXPECT_FALSE(Main().SettingsPage.RadCustom.TabStop);
    Main().SettingsPage.RadISO.SetChecked(false);
    EXPECT_TRUE(Main().SettingsPage.RadCustom.TabStop);
    EXPECT_FALSE(Main().SettingsPage.RadISO.TabStop);
    EXPECT_TRUE(Main().SettingsPage.RadShowDayInTray.TabStop) << "the other group keeps its own";
}

TEST_F(InfoSettingsTest, CheckBoxesNeverReturnToUndecided) {
    ASSERT_TRUE(Start());
    kit::TCheckBox& box = Main().SettingsPage.ChkAutoStart;
    EXPECT_EQ(box.State(), kit::TCheckBoxState::Grayed);
    const kit::TCheckBoxState cycle[] = {kit::TCheckBoxState::Checked, kit::TCheckBoxState::Unchecked,
                                         kit::TCheckBoxState::Checked, kit::TCheckBoxState::Unchecked};
    for (kit::TCheckBoxState expected : cycle) {
        box.Toggle();
        EXPECT_EQ(box.State(), expected);
    }
}

TEST_F(InfoSettingsTest, TheTwoRadioGroupsAreIndependentAndActAtOnce) {
    ASSERT_TRUE(Start());
    Main().SettingsPage.RadShowWeekNumberInTray.SetChecked(true);
    EXPECT_EQ(hl::Tray().Text, "21") << "the icon changes at once";
    EXPECT_EQ(hl::Tray().Color, kit::clBlue);
    EXPECT_FALSE(Main().SettingsPage.RadShowDayInTray.Checked());
    EXPECT_TRUE(Main().SettingsPage.RadCustom.Checked()) << "the other group is untouched";
    Main().SettingsPage.RadLong.SetChecked(true);
    EXPECT_FALSE(Main().SettingsPage.RadCustom.Checked());
    EXPECT_TRUE(Main().SettingsPage.RadShowWeekNumberInTray.Checked());
    EXPECT_EQ(hl::Tray().Hint, "Donnerstag, 26. Mai 2016\r21. Kalenderwoche");
    // Turning one off changes no other and runs no handler.
    Main().SettingsPage.RadLong.SetChecked(false);
    EXPECT_FALSE(Main().SettingsPage.RadCustom.Checked());
    EXPECT_EQ(hl::Tray().Hint, "Donnerstag, 26. Mai 2016\r21. Kalenderwoche");
}

TEST_F(InfoSettingsTest, SpinBoxesStayWithinOneToSixty) {
    ASSERT_TRUE(Start());
    kit::TSpinEdit& edit = Main().SettingsPage.EdtCheckDate;
    // Typing: the field takes digits only, the timer follows at once, within the bounds.
    for (char32_t c : {U'-', U'+', U'a', U' ', U'.', U'ä'}) EXPECT_FALSE(kit::TSpinEdit::AcceptsChar(c));
    for (char32_t c : {U'0', U'7', U'\b'}) EXPECT_TRUE(kit::TSpinEdit::AcceptsChar(c));
    const std::pair<const char*, int> typed[] = {
        {"0", 1}, {"75", 60}, {"", 1}, {"007", 7}, {"99999999999", 60}};
    for (const auto& [text, value] : typed) {
        edit.SetFocus();
        edit.TextChanged(text);
        Main().SettingsPage.EdtCheckPosition.SetFocus(); // leaving the field
        EXPECT_EQ(edit.Value(), value) << "'" << text << "'";
        EXPECT_EQ(edit.Text(), std::to_string(value));
        EXPECT_EQ(Main().TimerCheckDate->Interval(), static_cast<std::uint32_t>(value) * 60000u);
    }
    // Pasted or dropped text is taken as a whole or refused as a whole: a date copied from the tray
    // menu must not become 60 by its digits.
    using Taken = std::optional<std::string>;
    const std::pair<const char*, Taken> pasted[] = {
        {"15", "15"},          {" 15\r\n", "15"},       {"26.05.2016", std::nullopt},
        {"1 5", std::nullopt}, {"-5", std::nullopt},    {"Donnerstag, 26. Mai 2016", std::nullopt},
        {"", std::nullopt},    {" \r\n", std::nullopt}, {"\xEF\xBC\x95", std::nullopt}}; // a full-width 5
    for (const auto& [text, taken] : pasted) EXPECT_EQ(kit::TSpinEdit::AcceptsText(text), taken) << text;
    // Whatever way a text with other characters got in, leaving the field gives the number back.
    edit.SetValue(20);
    edit.SetFocus();
    edit.TextChanged("26.05.2016");
    EXPECT_EQ(edit.Value(), 20);
    Main().SettingsPage.EdtCheckPosition.SetFocus();
    EXPECT_EQ(edit.Value(), 20);
    EXPECT_EQ(edit.Text(), "20");
    EXPECT_EQ(Main().TimerCheckDate->Interval(), 20u * 60000u);

    // Steps: 1 by the arrows and the wheel, 10 by Page Up and Page Down, stopping at the bounds.
    edit.SetValue(5);
    const std::pair<int, int> keys[] = {{kit::vk::Up, 6},     {kit::vk::Prior, 16}, {kit::vk::Prior, 26},
                                        {kit::vk::Prior, 36}, {kit::vk::Prior, 46}, {kit::vk::Prior, 56},
                                        {kit::vk::Prior, 60}, {kit::vk::Up, 60},    {kit::vk::Next, 50},
                                        {kit::vk::Down, 49}};
    for (const auto& [key, value] : keys) {
        EXPECT_TRUE(edit.KeyDown(key, {}));
        EXPECT_EQ(edit.Value(), value);
    }
    edit.SetValue(3);
    edit.Step(-10);
    EXPECT_EQ(edit.Value(), 1);
    EXPECT_EQ(Main().TimerCheckDate->Interval(), 60000u);
}

TEST_F(InfoSettingsTest, TheButtonAndTheMenuItemAreOneAction) {
    hl::SetUrl(PadUrl(), std::nullopt); // the server is out of reach
    ASSERT_TRUE(Start());
    bool greyed = false;
    hl::SetDialogHandler([&](const hl::ShownDialog&) {
        greyed = !Main().SettingsPage.BtnCheckUpdates.Enabled();
        return -1;
    });
    kit::Application.Guard(
        [&] { Main().SettingsPage.BtnCheckUpdates.Press(); }); // as the button's click runs
    EXPECT_TRUE(greyed) << "disabled while the check runs";
    EXPECT_TRUE(Main().SettingsPage.BtnCheckUpdates.Enabled());
    ASSERT_EQ(hl::Dialogs().size(), 1u);
    EXPECT_EQ(hl::Dialogs()[0].Text, "Die Versionsinformationen konnten nicht geladen werden.");
}

} // namespace
} // namespace quindle::test
