// Rules every backend shares: dialog captions, the exception boundary around event handlers, the
// busy cursor.
#include "kit/application.h"
#include "kit/dialogs.h"
#include "kit/headless/headless.h"
#include "kit/hint_layout.h"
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

// --- hints laid out in lines ------------------------------------------------------------------

// Every character 10 units wide: a width of 100 takes ten.
int TenEach(std::string_view s) {
    int n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n * 10;
}

TEST(HintLayout, LinesBreakAtSpacesAndInsideWordsTooWide) {
    struct Case {
        std::string text;
        int maxLines;
        std::size_t maxUnits;
        std::string shown;
    };
    const std::string x12(12, 'X'), x25(25, 'X');
    const Case cases[] = {
        {"kurz", 50, 1023, "kurz"},
        {"Ferien: A\rGeb.: B", 50, 1023, "Ferien: A\rGeb.: B"},
        {"Geburtstag: B", 50, 1023, "Geburtstag\r: B"},
        {"", 50, 1023, ""},
        {"aaaa bbbb cccc", 50, 1023, "aaaa bbbb\rcccc"},
        {x25, 50, 1023, "XXXXXXXXXX\rXXXXXXXXXX\rXXXXX"},
        {"ab " + x12, 50, 1023, "ab\rXXXXXXXXXX\rXX"},
        {"\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4",
         50, 1023,
         "\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\r\xC3\xA4\xC3"
         "\xA4"},
        // Cut at a line end, with the ellipsis inside the width.
        {"a\rb\rc\rd", 2, 1023, "a\rb\xE2\x80\xA6"},
        {x12, 1, 1023, "XXXXXXXXX\xE2\x80\xA6"},
        {"abcd efgh\rx", 1, 1023, "abcd efgh\xE2\x80\xA6"},
        {"abcd efg hi", 1, 1023, "abcd efg\xE2\x80\xA6"},
        // The tooltip's own limit of UTF-16 units, a line break counting as CR LF.
        {"abc\rabc\rabc\rabc\rabc\rabc", 50, 20, "abc\rabc\rabc\rabc\xE2\x80\xA6"},
        {"\xF0\x9F\x8E\x82\xF0\x9F\x8E\x82\xF0\x9F\x8E\x82", 50, 5,
         "\xF0\x9F\x8E\x82\xF0\x9F\x8E\x82\xE2\x80\xA6"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kit::LayOutHint(c.text, {100, c.maxLines, c.maxUnits}, TenEach), c.shown) << c.text;
}

// A long description of words and runs of every length: no line is wider than the width, no more
// lines than fit, and what shows is the text's start, in order, nothing dropped before the cut.
TEST(HintLayout, ALongTextKeepsItsStartWithinTheLimits) {
    std::string text;
    for (int i = 0; text.size() < 2047; ++i)
        text += std::string(static_cast<std::size_t>(1 + (i * 7) % 23), 'a' + i % 26) + (i % 9 ? " " : "\r");
    const kit::THintLimits limits{100, 21, 1023};
    const std::string shown = kit::LayOutHint(text, limits, TenEach);
    std::size_t lines = 0;
    std::string plainShown, plainText;
    for (std::size_t start = 0; start <= shown.size(); ++lines) {
        std::size_t end = shown.find('\r', start);
        if (end == std::string::npos) end = shown.size();
        EXPECT_LE(TenEach(shown.substr(start, end - start)), 100);
        start = end + 1;
    }
    EXPECT_EQ(lines, 21u);
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown.substr(shown.size() - 3), "\xE2\x80\xA6");
    for (char c : shown.substr(0, shown.size() - 3))
        if (c != ' ' && c != '\r') plainShown += c;
    for (char c : text)
        if (c != ' ' && c != '\r') plainText += c;
    EXPECT_EQ(plainText.compare(0, plainShown.size(), plainShown), 0) << "the start of the text, in order";
}

} // namespace
