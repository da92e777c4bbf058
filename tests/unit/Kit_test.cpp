// Rules every backend shares: dialog captions, the exception boundary around event handlers, the
// busy cursor.
#include "kit/application.h"
#include "kit/dialogs.h"
#include "kit/headless/headless.h"
#include "kit/menu.h"
#include "kit/system.h"
#include "kit/timer.h"
#include "kit/tray.h"
#include <gtest/gtest.h>

namespace {

namespace hl = kit::headless;

class KitTest : public ::testing::Test {
protected:
    void SetUp() override {
        hl::Reset();
        kit::Application.Title = "Velmora Quindle";
    }
};

TEST_F(KitTest, DialogsAreCaptionedByTheirTypeOnEveryBackend) {
    const std::pair<kit::TMsgDlgType, const char*> captions[] = {
        {kit::TMsgDlgType::Warning, "Warnung"},           {kit::TMsgDlgType::Error, "Fehler"},
        {kit::TMsgDlgType::Information, "Informationen"}, {kit::TMsgDlgType::Confirmation, "Bestätigen"},
        {kit::TMsgDlgType::Custom, "Velmora Quindle"},
    };
    for (const auto& [type, caption] : captions) {
        EXPECT_EQ(kit::DialogCaption(type), caption);
        kit::MessageDlg("Text", type, kit::mbOK, kit::mrOk);
        kit::TaskMessageDlg("Überschrift", "Text", type, kit::mbOK, kit::mrOk);
        ASSERT_GE(hl::Dialogs().size(), 2u);
        EXPECT_EQ(hl::Dialogs()[hl::Dialogs().size() - 2].Caption, caption) << "the headless message dialog";
        EXPECT_EQ(hl::Dialogs().back().Caption, caption) << "the headless task dialog";
    }
}

// A handler that fails shows the default error display and the program carries on: the timer
// fires again, the menu and the tray icon keep working.
TEST_F(KitTest, FailingHandlersReachTheErrorDisplayAndTheProgramCarriesOn) {
    int ticks = 0;
    kit::TTimer timer;
    timer.SetInterval(1000);
    timer.SetOnTimer([&](kit::TObject*) {
        ++ticks;
        throw kit::Exception("Der Zeitgeber ist kaputt");
    });
    hl::Advance(2000);
    EXPECT_EQ(ticks, 2);
    ASSERT_EQ(hl::Dialogs().size(), 2u);
    EXPECT_EQ(hl::Dialogs()[0].Text, "Der Zeitgeber ist kaputt.");
    EXPECT_EQ(hl::Dialogs()[0].Caption, "Velmora Quindle");
    EXPECT_EQ(hl::Dialogs()[0].Type, kit::TMsgDlgType::Error);
    timer.SetEnabled(false);

    kit::TPopupMenu menu;
    menu.Items.Add(std::make_unique<kit::TMenuItem>(
        "&Kaputt", [](kit::TObject*) { throw std::runtime_error("Menü!"); }));
    hl::ChooseMenuItem("&Kaputt");
    EXPECT_NO_THROW(menu.Popup(0, 0));
    EXPECT_EQ(hl::Dialogs().back().Text, "Menü!") << "no full stop after \"!\"";

    kit::TTrayIcon tray;
    tray.OnDblClick = [](kit::TObject*) { throw 42; };
    EXPECT_NO_THROW(tray.MouseEvent(kit::TTrayMouse::LeftDoubleClick));
    EXPECT_EQ(hl::Dialogs().back().Text, "Unbekannter Fehler.");
    EXPECT_EQ(hl::Dialogs().size(), 4u);

    // Only the orderly end of the process passes the boundary.
    tray.OnDblClick = [](kit::TObject*) { throw kit::EProcessExit(0); };
    EXPECT_THROW(tray.MouseEvent(kit::TTrayMouse::LeftDoubleClick), kit::EProcessExit);
    EXPECT_EQ(hl::Dialogs().size(), 4u);
}

TEST_F(KitTest, BusyCursorComesBackAlsoWhenTheWorkFails) {
    try {
        const kit::TBusyCursor busy;
        EXPECT_EQ(kit::ScreenCursor(), kit::TCursor::HourGlass);
        throw kit::Exception("x");
    } catch (const kit::Exception&) {}
    EXPECT_EQ(kit::ScreenCursor(), kit::TCursor::Default);
}

} // namespace
