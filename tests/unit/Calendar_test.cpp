// The calendar window and its month-calendar group on the headless backend.
#include "TestProgram.h"
#include "calendar/calendar_form.h"
#include "common/paths.h"
#include "kit/locale.h"

namespace quindle::test {
namespace {

using kit::TPlannerCalendarGroup;
using THit = TPlannerCalendarGroup::THit;
constexpr kit::TShiftState kPlain{}, kShift{true, false, false}, kCtrl{false, true, false};

// Where to click for a day: the middle of its cell.
kit::TPoint At(const TPlannerCalendarGroup& cal, sys_days d) {
    const kit::TRect r = cal.DayRect(d);
    EXPECT_GT(r.Width, 0) << "day not on display";
    return {r.Left + r.Width / 2, r.Top + r.Height / 2};
}

void Click(TPlannerCalendarGroup& cal, sys_days d, kit::TShiftState shift = kPlain) {
    const kit::TPoint p = At(cal, d);
    cal.MouseDown(kit::TMouseButton::Left, shift, p.X, p.Y);
    cal.MouseUp(kit::TMouseButton::Left, shift, p.X, p.Y);
}

void Drag(TPlannerCalendarGroup& cal, sys_days from, sys_days to, kit::TShiftState release = kPlain) {
    const kit::TPoint a = At(cal, from), b = At(cal, to);
    cal.MouseDown(kit::TMouseButton::Left, kPlain, a.X, a.Y);
    cal.MouseMove(kPlain, b.X, b.Y);
    cal.MouseUp(kit::TMouseButton::Left, release, b.X, b.Y);
}

// A group of months the size of a client area, with no window around it.
struct Group {
    TPlannerCalendarGroup cal{nullptr};
    Group(int width, int height, year_month first) {
        cal.SetBoundsRect({0, 0, width, height});
        cal.SetFirstMonth(first);
    }
};

TEST(CalendarGroup, LaysOutWholeMonthsThatFit) {
    struct Case {
        int width, height, columns, rows;
    };
    const Case cases[] = {
        {360, 360, 2, 2},    {359, 360, 1, 2}, {182, 275, 1, 1}, {100, 100, 1, 1},
        {1920, 1040, 10, 5}, {540, 179, 3, 1}, {0, 0, 1, 1},
    };
    for (const auto& c : cases) {
        Group g(c.width, c.height, 2016y / May);
        EXPECT_EQ(g.cal.Columns(), c.columns) << c.width << " x " << c.height;
        EXPECT_EQ(g.cal.Rows(), c.rows) << c.width << " x " << c.height;
        EXPECT_EQ(g.cal.EndDay(), sys_days{(2016y / May + months{c.columns * c.rows}) / 1});
    }
}

// A point lands on exactly the day drawn there; neighbour days are blank, arrows sit on the first
// month (back) and on the last month of the first row (forward).
TEST(CalendarGroup, HitTestFindsTheDayUnderThePoint) {
    Group g(360, 360, 2016y / May);
    for (sys_days d = g.cal.FirstDay(); d < g.cal.EndDay(); d += days{1}) {
        const kit::TRect r = g.cal.DayRect(d);
        for (kit::TPoint p : {kit::TPoint{r.Left, r.Top}, kit::TPoint{r.Right() - 1, r.Bottom() - 1}}) {
            const THit hit = g.cal.HitTest(p.X, p.Y);
            ASSERT_EQ(hit.Kind, THit::DayCell);
            ASSERT_EQ(hit.Day, d);
        }
    }
    // 1 May 2016 is a Sunday: the six cells before it are blank.
    const kit::TRect first = g.cal.DayRect(sys_days{2016y / May / 1});
    EXPECT_EQ(g.cal.HitTest(first.Left - 30, first.Top + 5).Kind, THit::None);
    for (THit::TKind k : {THit::PrevYear, THit::PrevMonth, THit::NextMonth, THit::NextYear}) {
        const kit::TRect r = g.cal.ArrowRect(k);
        EXPECT_EQ(g.cal.HitTest(r.Left + r.Width / 2, r.Top + r.Height / 2).Kind, k);
    }
    EXPECT_LT(g.cal.ArrowRect(THit::PrevYear).Left, 181) << "on the first month";
    EXPECT_GT(g.cal.ArrowRect(THit::NextYear).Left, 181) << "on the second month of the first row";
}

TEST(CalendarGroup, ArrowsMoveTheGridAndDropWhatLeavesIt) {
    Group g(360, 180, 2016y / May);
    g.cal.Events.Add(
        {sys_days{2016y / May / 10}, kit::Rgb(255, 255, 0), kit::clNone, kit::TEventShape::evsCircle});
    Click(g.cal, sys_days{2016y / May / 10});
    Click(g.cal, sys_days{2016y / June / 3}, kCtrl);
    EXPECT_EQ(g.cal.SelectedCount(), 2u);
    auto press = [&](THit::TKind k) {
        const kit::TRect r = g.cal.ArrowRect(k);
        g.cal.MouseDown(kit::TMouseButton::Left, kPlain, r.Left + r.Width / 2, r.Top + r.Height / 2);
        g.cal.MouseUp(kit::TMouseButton::Left, kPlain, r.Left + r.Width / 2, r.Top + r.Height / 2);
    };
    press(THit::NextMonth);
    EXPECT_EQ(g.cal.FirstMonth(), 2016y / June);
    EXPECT_EQ(g.cal.Dates(), std::vector<sys_days>{sys_days{2016y / June / 3}}) << "May left the view";
    EXPECT_EQ(g.cal.Events.Count(), 1u) << "the marks remain";
    press(THit::NextYear);
    EXPECT_EQ(g.cal.FirstMonth(), 2017y / June);
    EXPECT_EQ(g.cal.SelectedCount(), 0u);
    press(THit::PrevYear);
    press(THit::PrevMonth);
    EXPECT_EQ(g.cal.FirstMonth(), 2016y / May);
    // A narrower layout drops the second month's selection too.
    Click(g.cal, sys_days{2016y / June / 3});
    g.cal.SetBoundsRect({0, 0, 200, 180});
    EXPECT_EQ(g.cal.Columns(), 1);
    EXPECT_EQ(g.cal.SelectedCount(), 0u);
}

TEST(CalendarGroup, GoToDateMovesTheGridOnlyWhenTheDayIsNotOnDisplay) {
    Group g(360, 180, 2016y / May); // May and June
    g.cal.GoToDate(sys_days{2016y / June / 30});
    EXPECT_EQ(g.cal.FirstMonth(), 2016y / May);
    g.cal.GoToDate(sys_days{2016y / July / 1});
    EXPECT_EQ(g.cal.FirstMonth(), 2016y / July);
    g.cal.GoToDate(sys_days{2016y / August / 31});
    EXPECT_EQ(g.cal.FirstMonth(), 2016y / July);
    g.cal.GoToDate(sys_days{2016y / June / 30});
    EXPECT_EQ(g.cal.FirstMonth(), 2016y / June);
    EXPECT_EQ(g.cal.Dates(), std::vector<sys_days>{sys_days{2016y / June / 30}});
    // Nothing selected: the current date is the day last gone to.
    Click(g.cal, sys_days{2016y / June / 30}, kCtrl);
    EXPECT_EQ(g.cal.SelectedCount(), 0u);
    EXPECT_EQ(g.cal.Date(), sys_days{2016y / June / 30});
}

TEST(CalendarGroup, SelectingWithTheMouse) {
    Group g(360, 180, 2016y / January); // January and February
    const auto day = [](unsigned m, unsigned d) {
        return sys_days{2016y / std::chrono::month{m} / std::chrono::day{d}};
    };
    // A Shift-click before any plain click: from the first day on display.
    Click(g.cal, day(1, 5), kShift);
    EXPECT_EQ(g.cal.SelectedCount(), 5u);
    EXPECT_EQ(g.cal.Date(), day(1, 1));
    // A plain click, then a Shift-click into the next month: 30 Jan to 2 Feb.
    Click(g.cal, day(1, 30));
    Click(g.cal, day(2, 2), kShift);
    EXPECT_EQ(g.cal.SelectedCount(), 4u);
    EXPECT_EQ(g.cal.Date(), day(1, 30));
    // The anchor stays: a second Shift-click measures from 30 January again; February, which the
    // range no longer touches, keeps its days.
    Click(g.cal, day(1, 28), kShift);
    EXPECT_EQ(g.cal.Dates(),
              (std::vector<sys_days>{day(1, 28), day(1, 29), day(1, 30), day(2, 1), day(2, 2)}));
    // Dragging from the 10th to the 14th: five days, the current date the 10th; the other month is
    // cleared on release.
    Click(g.cal, day(2, 20));
    Drag(g.cal, day(1, 10), day(1, 14));
    EXPECT_EQ(g.cal.SelectedCount(), 5u);
    EXPECT_EQ(g.cal.Date(), day(1, 10));
    // A drag cannot leave the month in which the button went down.
    Drag(g.cal, day(1, 25), day(2, 5));
    EXPECT_EQ(g.cal.Dates(), std::vector<sys_days>{day(1, 25)});
    // With Ctrl held on release, the other month keeps its selection.
    Click(g.cal, day(2, 20));
    Drag(g.cal, day(1, 3), day(1, 4), kCtrl);
    EXPECT_EQ(g.cal.Dates(), (std::vector<sys_days>{day(1, 3), day(1, 4), day(2, 20)}));
    // Ctrl toggles one day and leaves the rest.
    Click(g.cal, day(1, 4), kCtrl);
    Click(g.cal, day(2, 21), kCtrl);
    EXPECT_EQ(g.cal.Dates(), (std::vector<sys_days>{day(1, 3), day(2, 20), day(2, 21)}));
    // The right button changes nothing.
    const kit::TPoint p = At(g.cal, day(1, 9));
    g.cal.MouseDown(kit::TMouseButton::Right, kPlain, p.X, p.Y);
    g.cal.MouseUp(kit::TMouseButton::Right, kPlain, p.X, p.Y);
    EXPECT_EQ(g.cal.SelectedCount(), 3u);
}

// A release that never comes (a box took the mouse): the drag ends; moving the mouse afterwards
// changes nothing.
TEST(CalendarGroup, ADragEndsWhenTheMouseIsTakenAway) {
    Group g(180, 180, 2016y / May);
    const kit::TPoint a = At(g.cal, sys_days{2016y / May / 10}), b = At(g.cal, sys_days{2016y / May / 12});
    g.cal.MouseDown(kit::TMouseButton::Left, kPlain, a.X, a.Y);
    g.cal.MouseMove(kPlain, b.X, b.Y);
    g.cal.MouseCaptureLost();
    const kit::TPoint c = At(g.cal, sys_days{2016y / May / 20});
    g.cal.MouseMove(kPlain, c.X, c.Y);
    EXPECT_EQ(g.cal.SelectedCount(), 3u);
}

TEST(CalendarGroup, KeyboardMovesTheCurrentDay) {
    Group g(180, 180, 2016y / May);
    g.cal.GoToDate(sys_days{2016y / May / 31});
    auto key = [&](int k, kit::TShiftState s = kPlain) { EXPECT_TRUE(g.cal.KeyDown(k, s)) << k; };
    key(kit::vk::Right);
    EXPECT_EQ(g.cal.Date(), sys_days{2016y / June / 1});
    EXPECT_EQ(g.cal.FirstMonth(), 2016y / June) << "the grid follows the day";
    key(kit::vk::Up);
    EXPECT_EQ(g.cal.Date(), sys_days{2016y / May / 25});
    key(kit::vk::Down, kShift);
    key(kit::vk::Right, kShift);
    EXPECT_EQ(g.cal.FirstMonth(), 2016y / June);
    EXPECT_EQ(g.cal.Dates(), (std::vector<sys_days>{sys_days{2016y / June / 1}, sys_days{2016y / June / 2}}))
        << "25 May to 2 June, of which the days on display";
    key(kit::vk::Prior);
    EXPECT_EQ(g.cal.Date(), sys_days{2016y / May / 2});
    key(kit::vk::Next, kCtrl);
    EXPECT_EQ(g.cal.Date(), sys_days{2017y / May / 2});
    g.cal.GoToDate(sys_days{2016y / March / 31});
    key(kit::vk::Prior);
    EXPECT_EQ(g.cal.Date(), sys_days{2016y / February / 29}) << "the month's last day";
    EXPECT_FALSE(g.cal.KeyDown('X', kPlain));
}

// The marks, in the order a day is drawn: mark, selection, number, today's frame, focus.
class CalendarPaint : public ::testing::Test {
protected:
    void SetUp() override { hl::Reset(); }
    Group g{180, 180, 2016y / May};
    // The drawing calls inside a day's cell, in order.
    std::vector<hl::CanvasOp> OpsOf(sys_days d) {
        const kit::TRect cell = g.cal.DayRect(d);
        std::vector<hl::CanvasOp> out;
        for (const auto& op : hl::PaintOps(g.cal)) {
            if (op.What == hl::CanvasOp::Gradient || op.What == hl::CanvasOp::Line) continue;
            const bool inside = op.Rect.Left >= cell.Left && op.Rect.Top >= cell.Top &&
                                op.Rect.Right() <= cell.Right() && op.Rect.Bottom() <= cell.Bottom();
            if (inside && op.Rect.Width > 0) out.push_back(op);
        }
        return out;
    }
    void Mark(unsigned day, kit::TColor color, kit::TColor font, kit::TEventShape shape) {
        g.cal.Events.Add({sys_days{2016y / May / std::chrono::day{day}}, color, font, shape});
    }
};

const kit::TColor kLime = kit::Rgb(0, 255, 0), kSilver = kit::Rgb(192, 192, 192);

TEST_F(CalendarPaint, DaysAreDrawnMarkSelectionNumberFrame) {
    hl::SetToday(2016y / 5 / 26);
    Mark(29, kLime, kit::clNone, kit::TEventShape::evsCircle);                 // a birthday on a Sunday
    Mark(5, kit::clRed, kit::clRed, kit::TEventShape::evsNone);                // a holiday
    Mark(16, kit::clBlue, kSilver, kit::TEventShape::evsCircle);               // several events
    Mark(26, kit::Rgb(255, 255, 0), kit::clNone, kit::TEventShape::evsCircle); // today, marked and selected
    g.cal.GoToDate(sys_days{2016y / May / 26});
    using Op = hl::CanvasOp;
    auto kinds = [](const std::vector<Op>& ops) {
        std::vector<Op::Kind> k;
        for (const auto& op : ops) k.push_back(op.What);
        return k;
    };

    auto sunday = OpsOf(sys_days{2016y / May / 29});
    ASSERT_EQ(kinds(sunday), (std::vector<Op::Kind>{Op::Ellipse, Op::Write}));
    EXPECT_EQ(sunday[0].Color, kLime);
    EXPECT_EQ(sunday[1].Text, "29");
    EXPECT_EQ(sunday[1].Color, kit::clBlack) << "no colour of its own: black, never the weekend red";
    EXPECT_TRUE(sunday[1].Font.Bold);
    EXPECT_EQ(sunday[1].Font.Name, "Tahoma");

    auto holiday = OpsOf(sys_days{2016y / May / 5});
    ASSERT_EQ(kinds(holiday), std::vector<Op::Kind>{Op::Write}) << "red number, no disc";
    EXPECT_EQ(holiday[0].Color, kit::clRed);

    auto merged = OpsOf(sys_days{2016y / May / 16});
    ASSERT_EQ(kinds(merged), (std::vector<Op::Kind>{Op::Ellipse, Op::Write}));
    EXPECT_EQ(merged[0].Color, kit::clBlue);
    EXPECT_EQ(merged[1].Color, kSilver);

    auto today = OpsOf(sys_days{2016y / May / 26});
    ASSERT_EQ(kinds(today), (std::vector<Op::Kind>{Op::Ellipse, Op::Fill, Op::Frame, Op::Write, Op::Edge}));
    EXPECT_EQ(today[1].Color, TPlannerCalendarGroup::clTeal);
    EXPECT_EQ(today[2].Color, TPlannerCalendarGroup::clTeal);
    EXPECT_EQ(today[3].Color, kit::clWhite);
    EXPECT_EQ(today[4].Color, TPlannerCalendarGroup::clGray);
    EXPECT_EQ(today[4].Color2, kit::clWhite);

    auto saturday = OpsOf(sys_days{2016y / May / 28});
    ASSERT_EQ(kinds(saturday), std::vector<Op::Kind>{Op::Write});
    EXPECT_EQ(saturday[0].Color, kit::clRed);
    EXPECT_EQ(OpsOf(sys_days{2016y / May / 27})[0].Color, kit::clBlack);
}

// In high contrast only the user's system colours, no gradient, and every marked day a ring in the
// hot-track colour: the holiday's red number and the discs' colours would be lost on a dark theme.
TEST_F(CalendarPaint, HighContrastTakesTheSystemColoursAndRingsTheMarks) {
    hl::SetToday(2016y / 5 / 26);
    hl::SetHighContrast(true);
    Mark(29, kLime, kit::clNone, kit::TEventShape::evsCircle);   // a birthday on a Sunday
    Mark(5, kit::clRed, kit::clRed, kit::TEventShape::evsNone);  // a holiday
    Mark(16, kit::clBlue, kSilver, kit::TEventShape::evsCircle); // several events, selected below
    g.cal.GoToDate(sys_days{2016y / May / 16});
    using Op = hl::CanvasOp;
    for (const Op& op : hl::PaintOps(g.cal)) {
        EXPECT_NE(op.What, Op::Gradient);
        for (kit::TColor c : {op.Color, op.Color2})
            EXPECT_TRUE(c == kit::clNone || (c & kit::clSystemColor))
                << "a colour of its own: " << std::hex << c;
    }
    struct Want {
        unsigned day;
        std::vector<Op::Kind> ops;
        kit::TColor number, ring;
    };
    const Want wants[] = {
        {29, {Op::Ellipse, Op::Ellipse, Op::Write}, kit::clWindowText, kit::clHotLight},
        {5, {Op::Ellipse, Op::Ellipse, Op::Write}, kit::clWindowText, kit::clHotLight},
        {16,
         {Op::Fill, Op::Frame, Op::Ellipse, Op::Ellipse, Op::Write},
         kit::clHighlightText,
         kit::clHighlightText},
        {28, {Op::Write}, kit::clWindowText, kit::clNone},            // a Saturday: no red
        {26, {Op::Write, Op::Frame}, kit::clWindowText, kit::clNone}, // today
    };
    for (const Want& w : wants) {
        const auto ops = OpsOf(sys_days{2016y / May / std::chrono::day{w.day}});
        std::vector<Op::Kind> kinds;
        for (const Op& op : ops) kinds.push_back(op.What);
        ASSERT_EQ(kinds, w.ops) << w.day;
        // A ring: a disc of the ring's colour, then one of the day's background two pixels inside it.
        int ellipse = 0, outer = 0;
        for (const Op& op : ops) {
            if (op.What == Op::Ellipse) {
                const kit::TColor inside = w.day == 16 ? kit::clHighlight : kit::clWindow;
                EXPECT_EQ(op.Color, ellipse == 0 ? w.ring : inside) << w.day;
                if (ellipse++ == 0) {
                    outer = op.Rect.Width;
                } else {
                    EXPECT_EQ(op.Rect.Width, outer - 4) << w.day;
                }
            }
            if (op.What == Op::Write) {
                EXPECT_EQ(op.Color, w.number) << w.day;
            }
            if (op.What == Op::Fill) {
                EXPECT_EQ(op.Color, kit::clHighlight);
            }
        }
    }
    // Off again: the calendar's own colours come back.
    hl::SetHighContrast(false);
    EXPECT_EQ(OpsOf(sys_days{2016y / May / 29})[0].Color, kLime);
}

TEST_F(CalendarPaint, HeaderDayNamesAndWeekNumbers) {
    g.cal.SetShowWeeks(true);
    std::vector<std::string> texts;
    for (const auto& op : hl::PaintOps(g.cal))
        if (op.What == hl::CanvasOp::Write) texts.push_back(op.Text);
    ASSERT_GE(texts.size(), 8u);
    EXPECT_EQ(texts[0], "Mai 2016");
    EXPECT_EQ(std::vector<std::string>(texts.begin() + 1, texts.begin() + 8),
              (std::vector<std::string>{"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"}));
    EXPECT_EQ(std::vector<std::string>(texts.begin() + 8, texts.begin() + 14),
              (std::vector<std::string>{"17", "18", "19", "20", "21", "22"}))
        << "ISO weeks of May 2016's six rows";
}

// A marked day and an arrow with a hint text have a hint; where one lies is found at every mouse
// move without making its text, which the owner makes when the hint shows.
TEST(CalendarGroup, HintsOnMarkedDaysAndArrows) {
    Group g(180, 180, 2016y / May);
    g.cal.Events.Add({sys_days{2016y / May / 1}, kLime, kit::clNone, kit::TEventShape::evsCircle}, 41);
    int made = 0;
    g.cal.Events.SetHintBuilder([&](std::uint32_t event, sys_days day, std::string& out) {
        ++made;
        out += "Geburtstag: Max (" + std::to_string(event) + " Jahre, " +
               std::to_string((day - sys_days{2016y / May / 1}).count()) + ")";
    });
    for (const kit::TPoint& at :
         {At(g.cal, sys_days{2016y / May / 1}),
          kit::TPoint{g.cal.ArrowRect(THit::PrevYear).Left + 2, g.cal.ArrowRect(THit::PrevYear).Top + 2},
          At(g.cal, sys_days{2016y / May / 2})}) {
        kit::TRect rect;
        kit::THintInfo full;
        const bool has = g.cal.HintRectAt(at.X, at.Y, rect);
        EXPECT_EQ(made, 0) << "no text while the mouse moves";
        EXPECT_EQ(g.cal.HintAt(at.X, at.Y, full), has);
        if (has) {
            EXPECT_EQ(rect, full.Rect);
        }
        made = 0;
    }
    g.cal.ArrowHints.PrevYear = "Ein Jahr zurück";
    kit::TRect arrow;
    EXPECT_TRUE(g.cal.HintRectAt(g.cal.ArrowRect(THit::PrevYear).Left + 2,
                                 g.cal.ArrowRect(THit::PrevYear).Top + 2, arrow));
    EXPECT_EQ(arrow, g.cal.ArrowRect(THit::PrevYear));
    kit::THintInfo hint;
    const kit::TPoint p = At(g.cal, sys_days{2016y / May / 1});
    ASSERT_TRUE(g.cal.HintAt(p.X, p.Y, hint));
    EXPECT_EQ(hint.Text, "Geburtstag: Max (41 Jahre, 0)") << "the builder asked for the day's event";
    EXPECT_EQ(g.cal.DayHint(sys_days{2016y / May / 1}), hint.Text);
    EXPECT_EQ(g.cal.DayHint(sys_days{2016y / May / 2}), "");
    EXPECT_EQ(hint.Rect, g.cal.DayRect(sys_days{2016y / May / 1}));
    const kit::TPoint q = At(g.cal, sys_days{2016y / May / 2});
    EXPECT_FALSE(g.cal.HintAt(q.X, q.Y, hint)) << "no mark, no hint";
    // An arrow has the hint its owner gives it, or none.
    const kit::TRect a = g.cal.ArrowRect(THit::NextYear);
    EXPECT_FALSE(g.cal.HintAt(a.Left + 2, a.Top + 2, hint));
    g.cal.ArrowHints.NextYear = "Ein Jahr vor";
    ASSERT_TRUE(g.cal.HintAt(a.Left + 2, a.Top + 2, hint));
    EXPECT_EQ(hint.Text, "Ein Jahr vor");
    EXPECT_EQ(hint.Rect, a);
}

// --- for a screen reader ------------------------------------------------------------------------

// The group as a table: child 0 the group, 1 to 4 the arrows in reading order, then every day on
// display; each part named as it is read, placed where it is drawn, found where it is pointed at.
TEST(CalendarAccessibility, ATableOfArrowsAndDays) {
    Group g(180, 180, 2016y / May);
    g.cal.AccName = "Kalender";
    g.cal.ArrowHints = {"Jahr zurück", "Monat zurück", "Monat vor", "Jahr vor"};
    // Two events on 1 May, whose texts the hint gives one per line.
    const std::string texts[] = {"Muttertag", "Geburtstag: Max (30 Jahre, 01.05.1986)"};
    for (std::uint32_t event : {0u, 1u})
        g.cal.Events.Add({sys_days{2016y / May / 1}, kLime, kit::clNone, kit::TEventShape::evsCircle}, event);
    g.cal.Events.SetHintBuilder(
        [&](std::uint32_t event, sys_days, std::string& out) { out += texts[event]; });
    g.cal.DayText = [](sys_days d) { return std::to_string(unsigned(year_month_day{d}.day())) + ". Mai"; };
    g.cal.GoToDate(sys_days{2016y / May / 3});
    kit::TAccessibleParts& acc = *g.cal.Accessible();
    ASSERT_EQ(acc.AccChildCount(), 4 + 31);

    const kit::TAccItem self = acc.AccItem(0);
    EXPECT_EQ(self.Role, kit::TAccRole::Table);
    EXPECT_EQ(self.Name, "Kalender");
    EXPECT_EQ(self.Value, "3. Mai") << "the current day";
    EXPECT_EQ(acc.AccFocus(), -1) << "not focused";

    const char* arrows[] = {"Jahr zurück", "Monat zurück", "Monat vor", "Jahr vor"};
    const THit::TKind kinds[] = {THit::PrevYear, THit::PrevMonth, THit::NextMonth, THit::NextYear};
    for (int i = 0; i < 4; ++i) {
        const kit::TAccItem a = acc.AccItem(1 + i);
        EXPECT_EQ(a.Role, kit::TAccRole::PushButton);
        EXPECT_EQ(a.Name, arrows[i]);
        EXPECT_EQ(a.DefaultAction, "Drücken");
        EXPECT_EQ(a.Rect, g.cal.ArrowRect(kinds[i]));
        EXPECT_EQ(acc.AccHitTest(a.Rect.Left + 1, a.Rect.Top + 1), 1 + i);
    }
    for (int day = 1; day <= 31; ++day) {
        const sys_days d{2016y / May / day};
        const kit::TAccItem cell = acc.AccItem(4 + day);
        EXPECT_EQ(cell.Role, kit::TAccRole::Cell);
        EXPECT_EQ(cell.Name, std::to_string(day) + ". Mai");
        EXPECT_EQ(cell.Rect, g.cal.DayRect(d));
        const kit::TPoint p = At(g.cal, d);
        EXPECT_EQ(acc.AccHitTest(p.X, p.Y), 4 + day);
        EXPECT_EQ(bool(cell.State & kit::accstate::Selected), day == 3) << day;
    }
    EXPECT_EQ(acc.AccItem(5).Description, "Muttertag; Geburtstag: Max (30 Jahre, 01.05.1986)")
        << "the hint's lines as one text";
    EXPECT_EQ(acc.AccItem(6).Description, "");
    // The blank cell before 1 May (a Sunday) is the group itself.
    const kit::TRect first = g.cal.DayRect(sys_days{2016y / May / 1});
    EXPECT_EQ(acc.AccHitTest(first.Left - 30, first.Top + 5), 0);
    EXPECT_EQ(acc.AccItem(36).Name, "") << "past the last part: nothing";

    // Focus: the current day, or the arrow the Tab key went to.
    g.cal.FocusChanged(true);
    EXPECT_EQ(acc.AccFocus(), 4 + 3);
    EXPECT_TRUE(acc.AccItem(4 + 3).State & kit::accstate::Focused);
    EXPECT_TRUE(acc.AccItem(0).State & kit::accstate::Focused);
    EXPECT_TRUE(g.cal.KeyDown(kit::vk::Tab, kPlain));
    EXPECT_EQ(acc.AccFocus(), 1) << "Tab goes on to the first arrow";
    EXPECT_TRUE(acc.AccItem(1).State & kit::accstate::Focused);
    EXPECT_FALSE(acc.AccItem(4 + 3).State & kit::accstate::Focused);
}

TEST(CalendarAccessibility, NavigationStaysInsideTheParts) {
    Group g(180, 180, 2016y / May);
    kit::TAccessibleParts& acc = *g.cal.Accessible();
    using N = kit::TAccNav;
    const int last = acc.AccChildCount(); // 31 May
    struct Case {
        int from;
        N dir;
        int to;
    };
    const Case cases[] = {
        {0, N::FirstChild, 1}, {0, N::LastChild, last}, {0, N::Next, -1},        {1, N::Previous, -1},
        {1, N::Right, 2},      {4, N::Right, -1},       {4, N::Next, 5},         {5, N::Left, -1},
        {5, N::Previous, 4},   {5, N::Down, 12},        {12, N::Up, 5},          {5, N::Up, -1},
        {last, N::Next, -1},   {last, N::Down, -1},     {last - 6, N::Down, -1}, {last - 7, N::Down, last},
        {2, N::Down, -1},      {last, N::Right, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(acc.AccNavigate(c.from, c.dir), c.to) << c.from << " dir " << int(c.dir);
}

// A screen reader selects as the mouse does: take = click, extend = Shift-click from the anchor,
// add and remove = Ctrl-click; the default action of a day is a click, of an arrow a press.
TEST(CalendarAccessibility, SelectAndDefaultActionAsTheMouseDoes) {
    Group g(180, 180, 2016y / May);
    kit::TAccessibleParts& acc = *g.cal.Accessible();
    auto child = [](int day) { return 4 + day; };
    auto selected = [&] {
        std::vector<int> s = acc.AccSelection();
        std::sort(s.begin(), s.end());
        return s;
    };
    using namespace kit::accselect;
    ASSERT_TRUE(acc.AccSelect(child(10), TakeFocus | TakeSelection));
    EXPECT_EQ(g.cal.Date(), sys_days{2016y / May / 10});
    EXPECT_EQ(selected(), (std::vector<int>{child(10)}));
    ASSERT_TRUE(acc.AccSelect(child(12), ExtendSelection));
    EXPECT_EQ(selected(), (std::vector<int>{child(10), child(11), child(12)}));
    ASSERT_TRUE(acc.AccSelect(child(20), AddSelection));
    ASSERT_TRUE(acc.AccSelect(child(11), RemoveSelection));
    EXPECT_EQ(selected(), (std::vector<int>{child(10), child(12), child(20)}));
    EXPECT_FALSE(acc.AccSelect(2, TakeSelection)) << "an arrow takes the focus, never the selection";
    EXPECT_FALSE(acc.AccSelect(child(40), TakeFocus));

    ASSERT_TRUE(acc.AccDoDefaultAction(child(25)));
    EXPECT_EQ(selected(), (std::vector<int>{child(25)}));
    EXPECT_EQ(g.cal.Date(), sys_days{2016y / May / 25});
    ASSERT_TRUE(acc.AccDoDefaultAction(3)) << "next month";
    EXPECT_EQ(g.cal.FirstMonth(), 2016y / June);
    ASSERT_TRUE(acc.AccDoDefaultAction(1)) << "previous year";
    EXPECT_EQ(g.cal.FirstMonth(), 2015y / June);
    EXPECT_FALSE(acc.AccDoDefaultAction(0));
}

// --- the window --------------------------------------------------------------------------------

class CalendarWindowTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        hl::SetToday(2026y / 12 / 12);
        hl::SetWorkArea({0, 0, 1280, 984});
        hl::RegCreateKey(kKey); // not the first start
    }
    void DoubleClick() { Main().Tray->MouseEvent(kit::TTrayMouse::LeftDoubleClick); }
    // Opens the calendar and runs `whileOpen` while it is shown.
    void OpenCalendar(std::function<void(TFrmCal&)> whileOpen) {
        hl::SetModalHandler([&](kit::TForm& form) { whileOpen(static_cast<TFrmCal&>(form)); });
        DoubleClick();
        hl::SetModalHandler({});
    }
    std::vector<std::string> Captions() {
        std::vector<std::string> out;
        for (const auto& e : hl::LastMenu()) out.push_back(e.Caption);
        return out;
    }
};

TEST_F(CalendarWindowTest, OpensAtTheBottomRightOnTodayAndClosesOnASecondDoubleClick) {
    ASSERT_TRUE(Start());
    bool seen = false;
    OpenCalendar([&](TFrmCal& cal) {
        seen = true;
        auto* state = hl::FormOf(cal);
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(state->Caption, "Kalender");
        EXPECT_TRUE(state->TopMost);
        EXPECT_EQ(state->BorderIcons, unsigned(kit::biSystemMenu | kit::biMaximize));
        EXPECT_EQ(state->ClientWidth, 182);
        EXPECT_EQ(state->ClientHeight, 275);
        EXPECT_EQ(state->Bounds.Right(), 1280) << state->Bounds.Left << " " << state->Bounds.Width;
        EXPECT_EQ(state->Bounds.Bottom(), 984);
        EXPECT_EQ(cal.Cal.Columns() * cal.Cal.Rows(), 1) << "the first opening shows one month";
        EXPECT_EQ(cal.Cal.FirstMonth(), 2026y / December);
        EXPECT_EQ(cal.Cal.Dates(), std::vector<sys_days>{sys_days{2026y / 12 / 12}});
        EXPECT_EQ(FrmCal, &cal);
        EXPECT_FALSE(Main().Menu->MnuCal->Enabled);
        // A single click brings it to the front; a second double click closes it.
        Main().Tray->MouseEvent(kit::TTrayMouse::LeftUp); // the button coming up after the double click
        Main().Tray->MouseEvent(kit::TTrayMouse::LeftUp);
        hl::Advance(1000);
        EXPECT_TRUE(state->Foreground);
        DoubleClick();
        EXPECT_FALSE(cal.Modal());
    });
    EXPECT_TRUE(seen);
    EXPECT_EQ(FrmCal, nullptr);
    EXPECT_TRUE(Main().Menu->MnuCal->Enabled);
    // With no calendar open a single click does nothing.
    Main().Tray->MouseEvent(kit::TTrayMouse::LeftUp);
    EXPECT_NO_THROW(hl::Advance(1000));
    EXPECT_TRUE(hl::Dialogs().empty());
}

// The grid starts at May 2016 and moves to today only when today is not on display.
TEST_F(CalendarWindowTest, TheGridMovesToTodayOnlyWhenTodayIsNotOnDisplay) {
    const std::pair<year_month_day, year_month> cases[] = {
        {2016y / 7 / 1, 2016y / May},       // May to August 2016 are on display
        {2016y / 9 / 1, 2016y / September}, // one month past them
        {2026y / 12 / 12, 2026y / December},
    };
    for (const auto& [today, first] : cases) {
        hl::Reset();
        hl::SetToday(today);
        hl::SetWorkArea({0, 0, 1280, 984});
        hl::RegSet(kKey, "CalWidth", {kit::TRegDataType::Integer, 360 + 2 * hl::kSizeableBorder, {}});
        hl::RegSet(kKey, "CalHeight",
                   {kit::TRegDataType::Integer, 360 + 2 * hl::kSizeableBorder + hl::kCaptionHeight, {}});
        ASSERT_TRUE(Start());
        OpenCalendar([&](TFrmCal& cal) {
            EXPECT_EQ(cal.Cal.MonthCount(), 4);
            EXPECT_EQ(cal.Cal.FirstMonth(), first) << static_cast<unsigned>(today.month());
            EXPECT_EQ(cal.Cal.Dates(), std::vector<sys_days>{sys_days{today}});
        });
        StopQuindle();
    }
}

// At 150 % the window is its design size scaled up, still flush against the corner; the months
// that fit are counted in the same units as at 100 %.
TEST_F(CalendarWindowTest, At150PercentItScalesAndFitsTheSameMonths) {
    hl::SetDpi(144);
    ASSERT_TRUE(Start());
    OpenCalendar([&](TFrmCal& cal) {
        const auto* state = hl::FormOf(cal);
        EXPECT_EQ(state->ClientWidth, 273);
        EXPECT_EQ(state->Bounds.Right(), 1280);
        EXPECT_EQ(state->Bounds.Bottom(), 984);
        EXPECT_EQ(cal.Cal.Columns() * cal.Cal.Rows(), 1);
        hl::ResizeClient(cal, 540, 540); // 360 x 360 at 100 %: two by two
        EXPECT_EQ(cal.Cal.Columns(), 2);
        EXPECT_EQ(cal.Cal.Rows(), 2);
    });
    // The size is kept as the window had it on the screen.
    EXPECT_EQ(Main().Settings().CalWidth, 540 + 2 * 6);
}

TEST_F(CalendarWindowTest, SizeAndStateComeBackAtTheNextOpeningAndReachTheRegistry) {
    ASSERT_TRUE(Start());
    OpenCalendar([&](TFrmCal& cal) { hl::ResizeClient(cal, 360, 360); });
    OpenCalendar([&](TFrmCal& cal) {
        EXPECT_EQ(cal.Cal.Columns(), 2);
        EXPECT_EQ(cal.Cal.Rows(), 2);
        EXPECT_EQ(hl::FormOf(cal)->ClientWidth, 360);
        cal.SetWindowState(kit::TWindowState::Maximized);
    });
    EXPECT_EQ(Main().Settings().CalWindowState, kit::TWindowState::Maximized);
    OpenCalendar([&](TFrmCal& cal) {
        EXPECT_EQ(cal.WindowState(), kit::TWindowState::Maximized) << "maximised reopens maximised";
        // Restored, it has the size from before maximising.
        cal.SetWindowState(kit::TWindowState::Normal);
        EXPECT_EQ(hl::FormOf(cal)->ClientWidth, 360);
        EXPECT_EQ(hl::FormOf(cal)->ClientHeight, 360);
    });
    Choose("&Schließen");
    EXPECT_EQ(hl::RegGet(kKey, "CalWidth")->Dword, 360 + 2 * hl::kSizeableBorder);
    EXPECT_EQ(hl::RegGet(kKey, "CalHeight")->Dword, 360 + 2 * hl::kSizeableBorder + hl::kCaptionHeight);
    EXPECT_EQ(hl::RegGet(kKey, "CalWindowState")->Dword, 0);
}

// Minimised, a window is a small title bar off the screen: what is kept is its normal size.
TEST_F(CalendarWindowTest, ClosedMinimisedItKeepsItsNormalSize) {
    ASSERT_TRUE(Start());
    OpenCalendar([&](TFrmCal& cal) {
        hl::ResizeClient(cal, 400, 300);
        cal.SetWindowState(kit::TWindowState::Minimized);
    });
    EXPECT_EQ(Main().Settings().CalWindowState, kit::TWindowState::Minimized);
    EXPECT_EQ(Main().Settings().CalWidth, 400 + 2 * hl::kSizeableBorder);
    EXPECT_EQ(Main().Settings().CalHeight, 300 + 2 * hl::kSizeableBorder + hl::kCaptionHeight);
}

TEST_F(CalendarWindowTest, ClosingTheProgramWhileTheCalendarIsOpenSavesTheSizeFromBefore) {
    hl::RegSet(kKey, "CalWidth", {kit::TRegDataType::Integer, 400, {}});
    hl::RegSet(kKey, "CalHeight", {kit::TRegDataType::Integer, 300, {}});
    ASSERT_TRUE(Start());
    OpenCalendar([&](TFrmCal& cal) {
        EXPECT_EQ(hl::FormOf(cal)->Bounds.Width, 400);
        hl::ResizeClient(cal, 700, 700);
        hl::ChooseMenuItem("&Schließen");
        Main().Tray->MouseEvent(kit::TTrayMouse::RightDown);
    });
    EXPECT_TRUE(kit::Application.Terminated);
    EXPECT_EQ(hl::RegGet(kKey, "CalWidth")->Dword, 400);
    EXPECT_EQ(hl::RegGet(kKey, "CalHeight")->Dword, 300);
    EXPECT_EQ(FrmCal, nullptr);
}

TEST_F(CalendarWindowTest, TheSessionEndWhileTheCalendarIsOpenSavesOnceAndEnds) {
    ASSERT_TRUE(Start());
    bool saved = false;
    EXPECT_THROW(OpenCalendar([&](TFrmCal& cal) {
                     hl::ResizeClient(cal, 700, 700);
                     EXPECT_TRUE(hl::QueryEndSession());
                     saved = hl::RegGet(kKey, "CalWidth").has_value();
                     hl::EndSession();
                 }),
                 kit::EProcessExit);
    EXPECT_TRUE(saved);
    EXPECT_EQ(hl::RegGet(kKey, "CalWidth")->Dword, 0) << "the size from before this opening: none";
    EXPECT_EQ(FrmMain, nullptr);
    EXPECT_EQ(FrmCal, nullptr);
    EXPECT_EQ(hl::TrayIconCount(), 0);
    EXPECT_EQ(hl::ExitCode(), 0);
}

TEST_F(CalendarWindowTest, AFailureWhileOpenLeavesNothingBehind) {
    ASSERT_TRUE(Start());
    OpenCalendar([&](TFrmCal&) { throw kit::Exception("Etwas ging schief"); });
    EXPECT_EQ(FrmCal, nullptr);
    EXPECT_TRUE(Main().Menu->MnuCal->Enabled);
    ASSERT_EQ(hl::Dialogs().size(), 1u);
    EXPECT_EQ(hl::Dialogs()[0].Text, "Etwas ging schief.");
    // And the calendar opens again.
    bool again = false;
    OpenCalendar([&](TFrmCal&) { again = true; });
    EXPECT_TRUE(again);
}

TEST_F(CalendarWindowTest, ContextMenuCopiesGoesToTodayAndCounts) {
    ASSERT_TRUE(Start());
    OpenCalendar([&](TFrmCal& cal) {
        hl::RightClick(cal.Cal, 20, 60);
        EXPECT_EQ(Captions(), (std::vector<std::string>{"&Datum kopieren", "12. Dezember 2026", "12.12.2026",
                                                        "Samstag, 12. Dezember 2026", "2026-12-12",
                                                        "&Gehe zu heute", "Anzahl der markierten Tage: 1"}));
        EXPECT_EQ(hl::LastMenu()[1].Depth, 1);
        // Dragging from the 1st to the 5th: five days, the copy items show the 1st.
        Drag(cal.Cal, sys_days{2026y / 12 / 1}, sys_days{2026y / 12 / 5});
        hl::ChooseMenuItem("Dienstag, 1. Dezember 2026");
        hl::RightClick(cal.Cal, 20, 60);
        EXPECT_EQ(Captions().back(), "Anzahl der markierten Tage: 5");
        EXPECT_EQ(hl::Clipboard(), "Dienstag, 1. Dezember 2026");
        // "Gehe zu heute" with today on display does not move the grid.
        cal.Cal.SetFirstMonth(2027y / March);
        hl::ChooseMenuItem("&Gehe zu heute");
        hl::RightClick(cal.Cal, 20, 60);
        EXPECT_EQ(cal.Cal.FirstMonth(), 2026y / December);
        hl::ResizeClient(cal, 360, 180);
        cal.Cal.SetFirstMonth(2026y / November);
        hl::RightClick(cal.Cal, 20, 60);
        EXPECT_EQ(cal.Cal.FirstMonth(), 2026y / November);
        // A Ctrl-click on the only selected day: nothing selected, the copy items show today.
        Click(cal.Cal, sys_days{2026y / 12 / 12}, kCtrl);
        hl::ChooseMenuItem("");
        hl::RightClick(cal.Cal, 20, 60);
        EXPECT_EQ(Captions()[2], "12.12.2026");
        EXPECT_EQ(Captions().back(), "Anzahl der markierten Tage: 0");
    });
}

TEST_F(CalendarWindowTest, CopyCaptionsFollowTheLocale) {
    kit::TFormatSettings us = kit::EnglishUSFormatSettings();
    kit::SetFormatSettings(us);
    ASSERT_TRUE(Start());
    OpenCalendar([&](TFrmCal& cal) {
        hl::RightClick(cal.Cal, 20, 60);
        EXPECT_EQ(Captions()[1], "12/ December 2026")
            << "the custom format's \"/\" is the locale's separator";
        EXPECT_EQ(Captions()[2], "12/12/2026");
        EXPECT_EQ(Captions()[3], "Saturday, December 12, 2026");
    });
}

TEST_F(CalendarWindowTest, KeyboardOfTheWindow) {
    ASSERT_TRUE(Start());
    OpenCalendar([&](TFrmCal& cal) {
        hl::SetFile(kit::Application.HelpFile, "ITSF");
        cal.Cal.SetFocus();
        hl::PressKey(cal, kit::vk::Left);
        hl::PressKey(cal, kit::vk::C, kCtrl);
        EXPECT_EQ(hl::Clipboard(), "11.12.2026") << "Ctrl+C copies the current date, short";
        hl::PressKey(cal, kit::vk::Home);
        EXPECT_EQ(cal.Cal.Date(), sys_days{2026y / 12 / 12});
        hl::PressKey(cal, kit::vk::F10, kShift);
        EXPECT_EQ(Captions().front(), "&Datum kopieren") << "Shift+F10 opens the menu";
        hl::PressKey(cal, kit::vk::F1);
        ASSERT_EQ(hl::HelpShown().size(), 1u);
        EXPECT_NE(hl::HelpShown()[0].find("::/kalender.htm"), std::string::npos) << "topic 1";
        hl::PressKey(cal, kit::vk::Escape);
        EXPECT_FALSE(cal.Modal());
    });
    EXPECT_EQ(FrmCal, nullptr);
}

TEST_F(CalendarWindowTest, ABusyClipboardIsReportedAndTheProgramCarriesOn) {
    ASSERT_TRUE(Start());
    OpenCalendar([&](TFrmCal& cal) {
        hl::SetClipboardBusy(true);
        hl::ChooseMenuItem("2026-12-12");
        hl::RightClick(cal.Cal, 20, 60);
        ASSERT_EQ(hl::Dialogs().size(), 1u);
        EXPECT_EQ(hl::Dialogs()[0].Text, "Zwischenablage kann nicht geöffnet werden: Zugriff verweigert.");
        EXPECT_EQ(hl::Dialogs()[0].Caption, "Velmora Quindle");
        EXPECT_TRUE(cal.Modal());
    });
}

TEST_F(CalendarWindowTest, WeekNumbersFollowTheSettingAtEachOpening) {
    ASSERT_TRUE(Start());
    OpenCalendar([&](TFrmCal& cal) { EXPECT_FALSE(cal.Cal.ShowWeeks()); });
    Main().SettingsPage.ChkShowWeekNumbers.Toggle();
    OpenCalendar([&](TFrmCal& cal) { EXPECT_TRUE(cal.Cal.ShowWeeks()); });
}

TEST_F(CalendarWindowTest, MarksFromTheEventFiles) {
    IniFileName = "C:\\Daten\\Quindle.ini";
    hl::SetFile("C:\\Daten\\Geburtstage.ini", "[Geburtstage]\r\n13.12.1986=Max\r\n");
    ASSERT_TRUE(Start());
    IniFileName = "C:\\Daten\\Quindle.ini";
    OpenCalendar([&](TFrmCal& cal) {
        kit::THintInfo hint;
        const kit::TPoint p = At(cal.Cal, sys_days{2026y / 12 / 13});
        ASSERT_TRUE(cal.Cal.HintAt(p.X, p.Y, hint));
        EXPECT_EQ(hint.Text, "Geburtstag: Max (40 Jahre, 13.12.1986)");
        // The arrows' hints.
        const std::pair<THit::TKind, const char*> arrows[] = {{THit::PrevYear, "Vorhergehendes Jahr"},
                                                              {THit::PrevMonth, "Vorhergehender Monat"},
                                                              {THit::NextMonth, "Nächster Monat"},
                                                              {THit::NextYear, "Nächstes Jahr"}};
        for (const auto& [arrow, text] : arrows) {
            const kit::TRect r = cal.Cal.ArrowRect(arrow);
            ASSERT_TRUE(cal.Cal.HintAt(r.Left + r.Width / 2, r.Top + r.Height / 2, hint)) << text;
            EXPECT_EQ(hint.Text, text);
        }
    });
}

// The first click of a double click reads the event files in the pause before the second: the
// calendar then reads none, unless a file was written in between or the click stayed single.
TEST_F(CalendarWindowTest, TheFirstClickOfADoubleClickReadsTheEventFiles) {
    IniFileName = "C:\\Daten\\Quindle.ini";
    hl::SetFile("C:\\Daten\\Geburtstage.ini", "[Geburtstage]\r\n13.12.1986=Max\r\n");
    ASSERT_TRUE(Start());
    IniFileName = "C:\\Daten\\Quindle.ini";
    struct Case {
        const char* what;
        const char* written; // Geburtstage.ini written between the clicks, or nothing
        int pause;           // milliseconds between the clicks
        const char* hint;    // of 13 December
        bool readsAgain;
    };
    const Case cases[] = {
        {"the files as they were", nullptr, 200, "Geburtstag: Max (40 Jahre, 13.12.1986)", false},
        {"a file written between the clicks", "[Geburtstage]\r\n13.12.1986=Moritz\r\n", 200,
         "Geburtstag: Moritz (40 Jahre, 13.12.1986)", true},
        {"the same length written again", "[Geburtstage]\r\n13.12.1986=Marlen\r\n", 200,
         "Geburtstag: Marlen (40 Jahre, 13.12.1986)", true},
        {"a single click, then a double click", nullptr, 2000, "Geburtstag: Marlen (40 Jahre, 13.12.1986)",
         true},
    };
    for (const Case& c : cases) {
        Main().Tray->MouseEvent(kit::TTrayMouse::LeftUp);
        hl::Advance(c.pause);
        const int readBefore = hl::FileReads();
        if (c.written) hl::SetFile("C:\\Daten\\Geburtstage.ini", c.written);
        std::string hint;
        int reads = -1;
        OpenCalendar([&](TFrmCal& cal) {
            reads = hl::FileReads() - readBefore;
            hint = cal.Cal.DayHint(sys_days{2026y / 12 / 13});
        });
        EXPECT_EQ(hint, c.hint) << c.what;
        EXPECT_EQ(reads, c.readsAgain ? 3 : 0) << c.what;
        Main().Tray->MouseEvent(kit::TTrayMouse::LeftUp); // the button coming up after the double click
    }
    // The user's date pattern changed between the clicks: the keys are read again by the new one,
    // in which "13.12.1986" is no date.
    Main().Tray->MouseEvent(kit::TTrayMouse::LeftUp);
    kit::SetFormatSettings(kit::EnglishUSFormatSettings());
    const int readBefore = hl::FileReads();
    OpenCalendar([&](TFrmCal& cal) {
        EXPECT_EQ(hl::FileReads() - readBefore, 3);
        EXPECT_EQ(cal.Cal.DayHint(sys_days{2026y / 12 / 13}), "");
    });
    kit::SetFormatSettings(kit::GermanFormatSettings());
}

// What a screen reader says as the keyboard moves: each day by its long date and its events, the
// arrows by their hints; and the events it hears, in the order it needs them.
TEST_F(CalendarWindowTest, WhatAScreenReaderHears) {
    IniFileName = "C:\\Daten\\Quindle.ini";
    hl::SetFile("C:\\Daten\\Geburtstage.ini", "[Geburtstage]\r\n13.12.1986=Max\r\n");
    hl::SetFile("C:\\Daten\\Feiertage.ini", "[Feiertage]\r\n13.12.2026=3. Advent\r\n");
    ASSERT_TRUE(Start());
    IniFileName = "C:\\Daten\\Quindle.ini";
    OpenCalendar([&](TFrmCal& cal) {
        kit::TAccessibleParts& acc = *cal.Cal.Accessible();
        const kit::TAccItem self = acc.AccItem(0);
        EXPECT_EQ(self.Name, "Kalender");
        EXPECT_EQ(self.Value, "Samstag, 12. Dezember 2026") << "today";
        cal.Cal.SetFocus();
        const int today = acc.AccFocus();
        ASSERT_GT(today, 4);
        EXPECT_EQ(acc.AccItem(today).Name, "Samstag, 12. Dezember 2026");
        EXPECT_EQ(acc.AccItem(today).Description, "");
        EXPECT_TRUE(acc.AccItem(today).State & kit::accstate::Selected);

        hl::TakeAccEvents();
        hl::PressKey(cal, kit::vk::Right);
        const int sunday = today + 1;
        const std::vector<hl::AccEvent> moved{{&cal.Cal, kit::TAccEvent::Focus, sunday},
                                              {&cal.Cal, kit::TAccEvent::Selection, sunday},
                                              {&cal.Cal, kit::TAccEvent::ValueChange, 0}};
        EXPECT_EQ(hl::TakeAccEvents(), moved) << "focus, then selection, then the group's value";
        const kit::TAccItem day = acc.AccItem(sunday);
        EXPECT_EQ(day.Name, "Sonntag, 13. Dezember 2026");
        EXPECT_EQ(day.Description, "Feiertag: 3. Advent; Geburtstag: Max (40 Jahre, 13.12.1986)");

        hl::PressKey(cal, kit::vk::Right, kShift);
        EXPECT_EQ(hl::TakeAccEvents(),
                  (std::vector<hl::AccEvent>{{&cal.Cal, kit::TAccEvent::Focus, sunday + 1},
                                             {&cal.Cal, kit::TAccEvent::SelectionAdd, sunday + 1}}))
            << "the group's value stays the selection's first day";

        // Tab reaches the arrows; pressing one moves the grid, and the focus stays on the arrow.
        hl::PressKey(cal, kit::vk::Tab);
        hl::PressKey(cal, kit::vk::Tab);
        hl::PressKey(cal, kit::vk::Tab);
        ASSERT_EQ(acc.AccFocus(), 3);
        EXPECT_EQ(acc.AccItem(3).Name, "Nächster Monat");
        EXPECT_EQ(acc.AccItem(3).DefaultAction, "Drücken");
        hl::TakeAccEvents();
        const year_month first = cal.Cal.FirstMonth();
        hl::PressKey(cal, kit::vk::Space);
        EXPECT_EQ(cal.Cal.FirstMonth(), first + months{1});
        ASSERT_EQ(cal.Cal.SelectedCount(), 0u) << "December left the view";
        EXPECT_EQ(hl::TakeAccEvents(),
                  (std::vector<hl::AccEvent>{{&cal.Cal, kit::TAccEvent::Reorder, 0},
                                             {&cal.Cal, kit::TAccEvent::SelectionWithin, 0},
                                             {&cal.Cal, kit::TAccEvent::ValueChange, 0}}))
            << "a new grid, the selection gone with December; no new focus: the arrow is the same part";
    });
}

} // namespace
} // namespace quindle::test
