#include "TestProgram.h"
#include "kit/locale.h"
#include "kit/utf.h"
#include "tray/tray_display.h"

namespace quindle::test {
namespace {

using TrayDisplayTest = ProgramTest;

struct DisplayCase {
    year_month_day date;
    bool weekMode;
    const char* text;
    kit::TColor color;
    const char* hint;
};

TEST_F(TrayDisplayTest, DateCheckSetsNumberColourAndTooltip) {
    const DisplayCase cases[] = {
        {2016y / 5 / 26, false, "26", kit::clBlack, "26. Mai 2016\r21. Kalenderwoche"},
        {2016y / 1 / 1, true, "53", kit::clBlue, "1. Januar 2016\r53. Kalenderwoche"},
        {2014y / 12 / 29, true, "1", kit::clBlue, "29. Dezember 2014\r1. Kalenderwoche"},
        {2016y / 5 / 29, false, "29", kit::clRed, "29. Mai 2016\r21. Kalenderwoche"}, // a Sunday
        {2016y / 5 / 29, true, "21", kit::clBlue, "29. Mai 2016\r21. Kalenderwoche"},
        {2016y / 3 / 7, false, "7", kit::clBlack, "7. März 2016\r10. Kalenderwoche"},
    };
    for (const auto& c : cases) {
        hl::Reset();
        hl::SetToday(c.date);
        ASSERT_TRUE(Start());
        if (c.weekMode)
            Main().SettingsPage.RadShowWeekNumberInTray.SetChecked(true); // the radio click re-checks at once
        EXPECT_EQ(hl::Tray().Text, c.text) << c.hint;
        EXPECT_EQ(hl::Tray().Color, c.color) << c.hint;
        EXPECT_EQ(hl::Tray().Hint, c.hint);
        StopQuindle();
    }
}

TEST_F(TrayDisplayTest, TooltipFormatFollowsTheFormatButtons) {
    hl::SetToday(2016y / 5 / 26);
    ASSERT_TRUE(Start());
    Main().SettingsPage.RadShort.SetChecked(true);
    EXPECT_EQ(hl::Tray().Hint, "26.05.2016\r21. Kalenderwoche");
    Main().SettingsPage.RadLong.SetChecked(true);
    EXPECT_EQ(hl::Tray().Hint, "Donnerstag, 26. Mai 2016\r21. Kalenderwoche");
    Main().SettingsPage.RadISO.SetChecked(true);
    EXPECT_EQ(hl::Tray().Hint, "2016-05-26\r21. Kalenderwoche");
    // No format button on: the custom format.
    Main().SettingsPage.RadISO.SetChecked(false);
    Choose("Datum &prüfen");
    EXPECT_EQ(hl::Tray().Hint, "26. Mai 2016\r21. Kalenderwoche");
}

TEST_F(TrayDisplayTest, NoTrayButtonOnShowsTheWeekInDayColours) {
    hl::SetToday(2016y / 5 / 29); // Sunday
    ASSERT_TRUE(Start());
    Main().SettingsPage.RadShowDayInTray.SetChecked(false);
    Choose("Datum &prüfen");
    EXPECT_EQ(hl::Tray().Text, "21");
    EXPECT_EQ(hl::Tray().Color, kit::clRed);
}

TEST_F(TrayDisplayTest, IconShowsZeroUntilTheFirstDateCheck) {
    hl::SetToday(2016y / 5 / 26);
    ASSERT_TRUE(Start());
    EXPECT_EQ(hl::Tray().TextAtFirstAdd, "0");
    EXPECT_EQ(hl::Tray().Text, "26");
    EXPECT_GE(hl::Tray().Adds, 2) << "added at creation and again by the refresh at start";
}

// The day changes at midnight itself, whatever the check interval: at 00:00:00 with checks only
// every 60 minutes, and again at each following midnight.
TEST_F(TrayDisplayTest, DayChangesAtMidnightEvenWithAnHourBetweenChecks) {
    hl::SetToday(2016y / 5 / 26);
    ASSERT_TRUE(Start());
    Main().SettingsPage.EdtCheckDate.SetValue(60);
    hl::Advance(24 * 3600 * 1000 - 1); // 23:59:59.999
    EXPECT_EQ(hl::Tray().Text, "26");
    hl::Advance(1);
    EXPECT_EQ(hl::Tray().Text, "27");
    EXPECT_EQ(hl::Tray().Hint, "27. Mai 2016\r21. Kalenderwoche");
    hl::Advance(24 * 3600 * 1000 - 1);
    EXPECT_EQ(hl::Tray().Text, "27");
    hl::Advance(1);
    EXPECT_EQ(hl::Tray().Text, "28");
    // Idle, the program wakes for the hourly check and once a day at midnight: two timers, no polling.
    EXPECT_EQ(hl::ActiveTimerCount(), 2u);
}

// A clock that was set, waking from sleep, unlocking the session: the date is checked at once.
TEST_F(TrayDisplayTest, TheDateIsCheckedAtOnceWhenTheClockMayHaveJumped) {
    hl::SetToday(2016y / 5 / 26);
    ASSERT_TRUE(Start());
    Main().SettingsPage.EdtCheckDate.SetValue(60);
    hl::Advance(10 * 60000);
    const std::pair<year_month_day, kit::TClockEvent> jumps[] = {
        {2016y / 6 / 3, kit::TClockEvent::TimeChanged},  // forward
        {2016y / 5 / 29, kit::TClockEvent::TimeChanged}, // back, a Sunday
        {2016y / 5 / 30, kit::TClockEvent::Resumed},     // a night asleep
        {2016y / 5 / 31, kit::TClockEvent::SessionUnlocked},
    };
    for (const auto& [day, event] : jumps) {
        hl::SetToday(day);
        hl::ClockEvent(event);
        EXPECT_EQ(hl::Tray().Text, std::to_string(static_cast<unsigned>(day.day())));
        const bool sunday = std::chrono::weekday{sys_days{day}} == std::chrono::Sunday;
        EXPECT_EQ(hl::Tray().Color, sunday ? kit::clRed : kit::clBlack) << static_cast<unsigned>(day.day());
    }
    // The midnight timer was armed for the new day: the next day comes at its midnight.
    const std::uint64_t untilMidnight = 24 * 3600 * 1000 - hl::NowMs() % (24 * 3600 * 1000);
    hl::Advance(untilMidnight - 1);
    EXPECT_EQ(hl::Tray().Text, "31");
    hl::Advance(1);
    EXPECT_EQ(hl::Tray().Text, "1");
    // The settings page's format captions keep the start day.
    EXPECT_EQ(Main().SettingsPage.RadISO.Caption(), "2016-05-26");
}

TEST_F(TrayDisplayTest, TooltipIsCutAt127Characters) {
    ASSERT_TRUE(Start());
    Main().Tray->SetHint(std::string(100, 'a') + "äöü" + std::string(100, 'b'));
    EXPECT_EQ(hl::Tray().Hint, std::string(100, 'a') + "äöü" + std::string(24, 'b'));
    EXPECT_EQ(kit::CutToUtf16Units("😀😀", 3), "😀") << "a surrogate pair is not split";
}

// What wakes the program while it idles in the tray, counted on the virtual clock over a day
// after the start's once-refresh: its timers only (the date check at its interval, the check at
// midnight, the icon refresh when it is on), and of them only midnight changes the icon. Started
// at 10:00:17, so that no check falls on midnight itself.
TEST_F(TrayDisplayTest, IdleWakesOnlyForItsTimers) {
    struct Case {
        const char* name;
        int checkDateMinutes;
        int positionMinutes; // 0: the periodic refresh off
        std::uint64_t ticksPerDay;
        std::size_t timers;
    };
    const Case cases[] = {
        {"default settings", 1, 0, 1440 + 1, 2},
        {"date check every 60 minutes", 60, 0, 24 + 1, 2},
        {"and the icon refreshed every 60 minutes", 60, 60, 24 + 24 + 1, 3},
        {"date check every minute, icon every 5 minutes", 1, 5, 1440 + 288 + 1, 3},
    };
    constexpr std::uint64_t kHour = 3600 * 1000, kStart = 10 * kHour + 17000, kDay = 24 * kHour;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hl::Reset();
        hl::SetToday(2016y / 5 / 26);
        hl::Advance(kStart);
        hl::RegCreateKey(kKey); // not the first start: no window
        if (c.checkDateMinutes != 1)
            hl::RegSet(kKey, "EdtCheckDate", {kit::TRegDataType::Integer, c.checkDateMinutes, {}});
        if (c.positionMinutes) {
            hl::RegSet(kKey, "ChkCheckPosition", {kit::TRegDataType::Integer, 1, {}});
            hl::RegSet(kKey, "EdtCheckPosition", {kit::TRegDataType::Integer, c.positionMinutes, {}});
        }
        ASSERT_TRUE(Start());
        hl::Advance(30000); // the once-refresh after the start
        EXPECT_EQ(hl::ActiveTimerCount(), c.timers);
        const std::uint64_t ticks = hl::TimerTicks(), from = hl::NowMs();
        const int updates = hl::Tray().Updates, adds = hl::Tray().Adds;
        hl::Advance(kDay - 1000 - from); // to 23:59:59
        EXPECT_EQ(hl::Tray().Updates, updates) << "no redraw while the day stays";
        hl::Advance(2000);
        EXPECT_EQ(hl::Tray().Text, "27");
        const int atMidnight = hl::Tray().Updates;
        EXPECT_GT(atMidnight, updates);
        hl::Advance(from + kDay - hl::NowMs()); // the rest of the 24 hours
        EXPECT_EQ(hl::Tray().Updates, atMidnight);
        EXPECT_EQ(hl::TimerTicks() - ticks, c.ticksPerDay);
        EXPECT_EQ(hl::Tray().Adds - adds, c.positionMinutes ? 24 * 60 / c.positionMinutes : 0);
        StopQuindle();
    }
}

TEST_F(TrayDisplayTest, OnceTimerRefreshesOnceAfter30Seconds) {
    ASSERT_TRUE(Start());
    const int adds = hl::Tray().Adds;
    hl::Advance(29999);
    EXPECT_EQ(hl::Tray().Adds, adds);
    hl::Advance(1);
    EXPECT_EQ(hl::Tray().Adds, adds + 1);
    EXPECT_EQ(Main().TimerCheckPositionOnce, nullptr);
    hl::Advance(30000 * 4);
    EXPECT_EQ(hl::Tray().Adds, adds + 1);
    EXPECT_EQ(hl::TrayIconCount(), 1);
}

TEST_F(TrayDisplayTest, MenuRefreshLeavesTheOnceTimerAlone) {
    ASSERT_TRUE(Start());
    const int adds = hl::Tray().Adds;
    hl::ChooseMenuItem("&Position prüfen");
    Main().Tray->MouseEvent(kit::TTrayMouse::RightDown);
    EXPECT_EQ(hl::Tray().Adds, adds + 1);
    ASSERT_NE(Main().TimerCheckPositionOnce, nullptr);
    hl::Advance(30000);
    EXPECT_EQ(hl::Tray().Adds, adds + 2);
}

TEST_F(TrayDisplayTest, IntervalChangeRestartsTheCountdownAndTheSameIntervalDoesNot) {
    hl::SetToday(2016y / 5 / 26);
    ASSERT_TRUE(Start());
    int checks = 0;
    Main().Tray->SetText("x");
    auto countCheck = [&] {
        if (hl::Tray().Text != "x") ++checks;
        Main().Tray->SetText("x");
    };
    hl::Advance(40000);
    Main().SettingsPage.EdtCheckDate.SetValue(2); // restarts: next check 2 min from now
    hl::Advance(119999);
    countCheck();
    EXPECT_EQ(checks, 0);
    Main().SettingsPage.EdtCheckDate.SetValue(1); // restarts again: 1 min from now
    hl::Advance(59999);
    countCheck();
    EXPECT_EQ(checks, 0);
    hl::Advance(1);
    countCheck();
    EXPECT_EQ(checks, 1);
    // The same interval again changes nothing: the next tick stays one minute after the last,
    // also when another timer's setting is applied meanwhile.
    hl::Advance(30000);
    Main().SettingsPage.EdtCheckPosition.SetValue(7);
    hl::Advance(30000);
    countCheck();
    EXPECT_EQ(checks, 2);
}

TEST_F(TrayDisplayTest, PositionSwitchStartsAndStopsThePeriodicRefresh) {
    ASSERT_TRUE(Start());
    hl::Advance(30000); // the once-timer is gone
    const int adds = hl::Tray().Adds;
    Main().SettingsPage.ChkCheckPosition.Toggle(); // undecided -> on
    hl::Advance(5 * 60000);
    EXPECT_EQ(hl::Tray().Adds, adds + 1);
    Main().SettingsPage.EdtCheckPosition.SetValue(1);
    hl::Advance(60000);
    EXPECT_EQ(hl::Tray().Adds, adds + 2);
    Main().SettingsPage.ChkCheckPosition.Toggle(); // on -> off
    hl::Advance(10 * 60000);
    EXPECT_EQ(hl::Tray().Adds, adds + 2);
}

TEST_F(TrayDisplayTest, TaskbarRestartAddsTheIconAgainWithItsState) {
    hl::SetToday(2016y / 5 / 26);
    ASSERT_TRUE(Start());
    const int adds = hl::Tray().Adds;
    Main().Tray->TaskbarCreated();
    EXPECT_EQ(hl::Tray().Adds, adds + 1);
    EXPECT_EQ(hl::Tray().Text, "26");
    EXPECT_EQ(hl::TrayIconCount(), 1);
}

TEST_F(TrayDisplayTest, SingleClickWaitsForTheDoubleClickTime) {
    ASSERT_TRUE(Start());
    int clicks = 0, doubles = 0;
    Main().Tray->OnClick = [&](kit::TObject*) { ++clicks; };
    Main().Tray->OnDblClick = [&](kit::TObject*) { ++doubles; };
    Main().Tray->MouseEvent(kit::TTrayMouse::LeftUp);
    hl::Advance(499);
    EXPECT_EQ(clicks, 0);
    hl::Advance(1);
    EXPECT_EQ(clicks, 1);
    // A double click: down/up, double-click, up. Only the double click is reported.
    Main().Tray->MouseEvent(kit::TTrayMouse::LeftUp);
    hl::Advance(100);
    Main().Tray->MouseEvent(kit::TTrayMouse::LeftDoubleClick);
    Main().Tray->MouseEvent(kit::TTrayMouse::LeftUp);
    hl::Advance(2000);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(doubles, 1);
}

} // namespace
} // namespace quindle::test

namespace quindle::test {
namespace {

// What the icon shows, from the day and the settings alone.
TEST(TrayDisplayRule, NumberColourAndTooltipFromTheSettings) {
    struct Case {
        year_month_day day;
        std::optional<TTrayNumber> number;
        std::optional<TDateFormat> format;
        const char* text;
        kit::TColor color;
        const char* hint;
    };
    const Case cases[] = {
        {2016y / 5 / 26, TTrayNumber::Day, TDateFormat::Custom, "26", kit::clBlack,
         "26. Mai 2016\r21. Kalenderwoche"},
        {2016y / 5 / 29, TTrayNumber::Day, TDateFormat::Short, "29", kit::clRed,
         "29.05.2016\r21. Kalenderwoche"},
        {2016y / 5 / 29, TTrayNumber::Week, TDateFormat::Iso, "21", kit::clBlue,
         "2016-05-29\r21. Kalenderwoche"},
        {2021y / 1 / 3, TTrayNumber::Week, TDateFormat::Long, "53", kit::clBlue,
         "Sonntag, 3. Januar 2021\r53. Kalenderwoche"},
        // Every button of a group off (an edited registry): the week in the day's colours, the
        // custom format.
        {2016y / 5 / 29, std::nullopt, std::nullopt, "21", kit::clRed, "29. Mai 2016\r21. Kalenderwoche"},
        {2016y / 5 / 27, std::nullopt, TDateFormat::Custom, "21", kit::clBlack,
         "27. Mai 2016\r21. Kalenderwoche"},
    };
    kit::SetFormatSettings(kit::GermanFormatSettings());
    for (const auto& c : cases) {
        TSettings s;
        s.TrayNumber = c.number;
        s.TooltipFormat = c.format;
        const TTrayDisplay d = TrayDisplay(c.day, s);
        EXPECT_EQ(d.Text, c.text) << c.hint;
        EXPECT_EQ(d.Color, c.color) << c.hint << ": black on the white page, never the window text's colour";
        EXPECT_EQ(d.Hint, c.hint);
    }
}

// The shell's notifications (version 4) turned into what the user did: each action reported once.
TEST(TrayNotifications, EachActionIsReportedOnce) {
    using N = kit::TTrayNotification;
    using M = kit::TTrayMouse;
    struct Step {
        N n;
        std::uint32_t time;
        std::optional<M> expected;
        bool menuClosesAfter = false; // the menu the step opened closes at time + 900
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"a left click", {{N::LeftUp, 100, M::LeftUp}, {N::Select, 110, std::nullopt}}},
        {"a double click",
         {{N::LeftUp, 100, M::LeftUp},
          {N::LeftDoubleClick, 300, M::LeftDoubleClick},
          {N::LeftUp, 350, M::LeftUp}}},
        {"Enter on an icon chosen with the mouse, later",
         {{N::LeftUp, 100, M::LeftUp}, {N::Select, 5000, M::Select}}},
        {"a right click whose release reaches the shell",
         {{N::RightDown, 100, M::RightDown, true},
          {N::RightUp, 1050, std::nullopt},
          {N::ContextMenu, 1060, std::nullopt}}},
        {"the menu key after a right click whose release the menu took",
         {{N::RightDown, 100, M::RightDown, true}, {N::ContextMenu, 9000, M::KeyMenu}}},
        {"the menu key twice", {{N::ContextMenu, 100, M::KeyMenu}, {N::ContextMenu, 900, M::KeyMenu}}},
        {"Enter or Space, reported twice",
         {{N::KeySelect, 100, M::KeySelect},
          {N::KeySelect, 120, std::nullopt},
          {N::KeySelect, 2000, M::KeySelect}}},
        {"anything else", {{N::Other, 100, std::nullopt}}},
    };
    for (const auto& c : cases) {
        kit::TTrayNotificationFilter filter;
        for (const Step& s : c.steps) {
            EXPECT_EQ(filter.Classify(s.n, s.time), s.expected) << c.name << " at " << s.time;
            if (s.menuClosesAfter) filter.MenuClosed(s.time + 900);
        }
    }
}

// The shell refuses icons while it starts (at logon): the icon is tried again, at growing pauses.
TEST_F(TrayDisplayTest, ARefusedIconIsAddedAgainAfterAPause) {
    hl::SetToday(2016y / 5 / 26);
    hl::RefuseTrayAdds(3);
    ASSERT_TRUE(Start());
    EXPECT_EQ(hl::TrayIconCount(), 0);
    EXPECT_EQ(hl::Tray().Refused, 2) << "at creation and at the refresh of the start";
    hl::Advance(499);
    EXPECT_EQ(hl::Tray().Refused, 2);
    hl::Advance(1);
    EXPECT_EQ(hl::Tray().Refused, 3) << "half a second later";
    EXPECT_EQ(hl::TrayIconCount(), 0);
    hl::Advance(999);
    EXPECT_EQ(hl::TrayIconCount(), 0);
    hl::Advance(1);
    EXPECT_EQ(hl::TrayIconCount(), 1) << "a second after that";
    EXPECT_EQ(hl::Tray().Text, "26") << "with what it shows by now";
    EXPECT_EQ(hl::Tray().Hint, "26. Mai 2016\r21. Kalenderwoche");
    // A shell that never takes it: the tries end (within half a minute of the last refresh), and no
    // timer is left but the program's own.
    StopQuindle();
    hl::Reset();
    hl::RefuseTrayAdds(1000);
    ASSERT_TRUE(Start());
    hl::Advance(2 * 60000);
    const int refused = hl::Tray().Refused;
    EXPECT_GT(refused, 6);
    hl::Advance(60 * 60000);
    EXPECT_EQ(hl::Tray().Refused, refused);
    EXPECT_EQ(hl::ActiveTimerCount(), 2u) << "the date check and midnight";
}

} // namespace
} // namespace quindle::test
