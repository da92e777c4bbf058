#include "TestProgram.h"
#include "kit/utf.h"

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
