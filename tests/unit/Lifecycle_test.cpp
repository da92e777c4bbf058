#include "TestProgram.h"

namespace quindle::test {
namespace {

using LifecycleTest = ProgramTest;

TEST_F(LifecycleTest, FirstStartShowsTheMainWindowCentred) {
    ASSERT_TRUE(Start());
    auto* form = hl::FormOf(Main());
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->Visible);
    EXPECT_TRUE(form->Centred);
    EXPECT_EQ(form->Caption, "Velmora Quindle - Info/Einstellungen");
    EXPECT_EQ(form->ClientWidth, 296);
    EXPECT_EQ(form->Bounds.Height, 400);
    EXPECT_EQ(hl::TrayIconCount(), 1);
    EXPECT_EQ(kit::Application.Title, "Velmora Quindle");
}

TEST_F(LifecycleTest, LaterStartStaysInTheTray) {
    hl::RegCreateKey(kKey);
    ASSERT_TRUE(Start());
    auto* form = hl::FormOf(Main());
    EXPECT_TRUE(form == nullptr || !form->Visible);
    EXPECT_EQ(hl::TrayIconCount(), 1);
}

TEST_F(LifecycleTest, SecondCopyEndsSilentlyAndTakesItsIconAlong) {
    hl::HoldMutexElsewhere("Local\\Velmora Quindle");
    EXPECT_FALSE(Start());
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(FrmMain, nullptr);
    EXPECT_EQ(hl::Tray().Adds, 0) << "no icon, not even for a moment";
    EXPECT_EQ(hl::TrayIconCount(), 0);
    EXPECT_TRUE(hl::Dialogs().empty());
    EXPECT_TRUE(hl::Forms().empty());
    EXPECT_EQ(hl::ActiveTimerCount(), 0u);
}

TEST_F(LifecycleTest, CloseBoxHidesAndKeepsRunning) {
    ASSERT_TRUE(Start());
    Main().Close();
    EXPECT_FALSE(hl::FormOf(Main())->Visible);
    EXPECT_FALSE(kit::Application.Terminated);
    EXPECT_EQ(hl::TrayIconCount(), 1);
    // "Info/Einstellungen" brings it back, restored and in front.
    Main().SetWindowState(kit::TWindowState::Minimized);
    Choose("&Info/Einstellungen");
    EXPECT_TRUE(hl::FormOf(Main())->Visible);
    EXPECT_TRUE(hl::FormOf(Main())->Foreground);
    EXPECT_EQ(hl::FormOf(Main())->State, kit::TWindowState::Normal);
}

TEST_F(LifecycleTest, CloseFromTheMenuEndsTheProgram) {
    ASSERT_TRUE(Start());
    hl::ChooseMenuItem("&Schließen");
    Main().Tray->MouseEvent(kit::TTrayMouse::RightDown);
    EXPECT_TRUE(Main().CanClose());
    EXPECT_TRUE(kit::Application.Terminated);
    EXPECT_TRUE(hl::MessageLoopQuit());
    StopQuindle();
    EXPECT_EQ(hl::TrayIconCount(), 0);
    // The name is free again: a new start is guarded by its own mutex.
    ASSERT_TRUE(Start());
}

// The setup asks a running copy to end before it replaces the files: it ends as "&Schließen" ends
// it, settings saved.
TEST_F(LifecycleTest, ACloseRequestEndsTheProgramAsItsMenuDoes) {
    ASSERT_TRUE(Start());
    Main().SettingsPage.EdtCheckDate.SetValue(7);
    hl::RequestClose();
    EXPECT_TRUE(kit::Application.Terminated);
    EXPECT_TRUE(hl::MessageLoopQuit());
    ASSERT_TRUE(hl::RegGet(kKey, "EdtCheckDate").has_value());
    EXPECT_EQ(hl::RegGet(kKey, "EdtCheckDate")->Dword, 7);
    StopQuindle();
    EXPECT_EQ(hl::TrayIconCount(), 0);
    hl::RequestClose(); // no program left to ask: nothing happens
    EXPECT_TRUE(hl::Dialogs().empty());
}

TEST_F(LifecycleTest, SessionEndAnswersYesAndEndsInOrder) {
    ASSERT_TRUE(Start());
    EXPECT_TRUE(hl::QueryEndSession());
    EXPECT_TRUE(Main().CanClose());
    EXPECT_THROW(hl::EndSession(), kit::EProcessExit);
    EXPECT_EQ(hl::ExitCode(), 0);
    EXPECT_EQ(FrmMain, nullptr);
    EXPECT_EQ(hl::TrayIconCount(), 0);
}

TEST_F(LifecycleTest, CancelledShutdownLetsTheCloseBoxEndTheProgram) {
    hl::RegCreateKey(kKey);
    ASSERT_TRUE(Start());
    EXPECT_TRUE(hl::QueryEndSession()); // another program refuses; the session goes on
    Choose("&Info/Einstellungen");
    Main().Close();
    EXPECT_TRUE(kit::Application.Terminated);
}

TEST_F(LifecycleTest, StartUpSetsHelpFileAndCurrentDirectory) {
    hl::SetExeFileName("D:\\Tools\\Quindle.exe");
    ASSERT_TRUE(Start());
    EXPECT_EQ(kit::Application.HelpFile, "D:\\Tools\\Quindle.CHM");
    EXPECT_EQ(hl::CurrentDir(), "D:\\Tools\\");
}

TEST_F(LifecycleTest, ErrorInAHandlerIsShownWithFullStopAndTheProgramGoesOn) {
    ASSERT_TRUE(Start());
    hl::ChooseMenuItem("Fehler");
    Main().Menu->MnuPopup.Items.Add(std::make_unique<kit::TMenuItem>(
        "Fehler", [](kit::TObject*) { kit::Application.Guard([] { throw kit::Exception("Kaputt"); }); }));
    Main().Tray->MouseEvent(kit::TTrayMouse::RightDown);
    ASSERT_EQ(hl::Dialogs().size(), 1u);
    EXPECT_EQ(hl::Dialogs()[0].Text, "Kaputt.");
    EXPECT_EQ(hl::Dialogs()[0].Caption, "Velmora Quindle");
    EXPECT_EQ(hl::Dialogs()[0].Type, kit::TMsgDlgType::Error);
}

TEST(Application, FullStopRule) {
    const std::pair<const char*, const char*> cases[] = {
        {"Fehler", "Fehler."},
        {"Fehler.", "Fehler."},
        {"Achtung!", "Achtung!"},
        {"(siehe oben)", "(siehe oben)"},
        {"Datei: a,", "Datei: a,"},
        {"Größe", "Größe."},
        {"", ""},
        {"Wert 5", "Wert 5."},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(kit::AddFullStop(in), out) << in;
}

} // namespace
} // namespace quindle::test
