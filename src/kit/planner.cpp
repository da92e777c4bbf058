#include "planner.h"
#include "canvas.h"
#include "clock.h"
#include "dates.h"
#include "locale.h"
#include "system.h"
#include <algorithm>

namespace kit {

using namespace std::chrono;

namespace {

// One month cell, 180 x 180: the title row, the day names, a silver line, six rows of days.
constexpr int kTitleHeight = 20;
constexpr int kNamesTop = 20, kNamesHeight = 16;
constexpr int kLineY = 37;
constexpr int kDaysTop = 39, kRowHeight = 23;
constexpr int kMargin = 4;
constexpr int kWeekWidth = 22;
constexpr int kArrowTop = 5, kArrowHeight = 10;

// Monday = 0 ... Sunday = 6.
int MondayIndex(sys_days d) { return static_cast<int>(weekday{d}.iso_encoding()) - 1; }

TFont DayFont() {
    TFont f;
    f.Name = "Tahoma";
    f.Size = 8;
    f.Bold = true;
    return f;
}

} // namespace

// On today's month until the owner goes elsewhere.
TPlannerCalendarGroup::TPlannerCalendarGroup(TWinControl* parent)
    : TCustomControl(parent), FFirstMonth(Today().year() / Today().month()), FLastSet(sys_days{Today()}),
      FFocus(FLastSet) {
    TabStop = true;
}

void TPlannerCalendarGroup::SetShowWeeks(bool show) {
    if (show == FShowWeeks) return;
    FShowWeeks = show;
    Invalidate();
}

year_month TPlannerCalendarGroup::MonthAt(int index) const { return FFirstMonth + months{index}; }

int TPlannerCalendarGroup::MonthIndex(year_month ym) const {
    const int i = static_cast<int>((ym.year() - FFirstMonth.year()).count() * 12) +
                  (static_cast<int>(static_cast<unsigned>(ym.month())) -
                   static_cast<int>(static_cast<unsigned>(FFirstMonth.month())));
    return i >= 0 && i < MonthCount() ? i : -1;
}

sys_days TPlannerCalendarGroup::FirstDay() const { return sys_days{FFirstMonth / 1}; }
sys_days TPlannerCalendarGroup::EndDay() const { return sys_days{MonthAt(MonthCount()) / 1}; }

TRect TPlannerCalendarGroup::MonthRect(int index) const {
    // Row by row, left to right, edge to edge, 1 pixel inside the top-left corner.
    return {1 + (index % FColumns) * kMonthSize, 1 + (index / FColumns) * kMonthSize, kMonthSize, kMonthSize};
}

int TPlannerCalendarGroup::ColumnEdge(int i) const {
    const int left = FShowWeeks ? kMargin + kWeekWidth + 2 : kMargin;
    const int width = kMonthSize - kMargin - left;
    return left + i * width / 7;
}

void TPlannerCalendarGroup::Layout() {
    const TRect& b = BoundsRect();
    FColumns = std::max(1, b.Width / kMonthSize);
    FRows = std::max(1, b.Height / kMonthSize);
    DropHidden();
}

void TPlannerCalendarGroup::Resized() {
    Layout();
    Invalidate();
}

void TPlannerCalendarGroup::SetFirstMonth(year_month first) {
    if (first == FFirstMonth) return;
    FFirstMonth = first;
    DropHidden();
    Invalidate();
}

void TPlannerCalendarGroup::Scroll(int monthsDelta) { SetFirstMonth(FFirstMonth + months{monthsDelta}); }

// The selection only ever holds days of the months on display.
void TPlannerCalendarGroup::DropHidden() {
    const TDayKey first = Key(FirstDay()), end = Key(EndDay());
    FSelected.erase(FSelected.begin(), FSelected.lower_bound(first));
    FSelected.erase(FSelected.lower_bound(end), FSelected.end());
}

sys_days TPlannerCalendarGroup::Date() const {
    return FSelected.empty() ? FLastSet : FromKey(*FSelected.begin());
}

std::vector<sys_days> TPlannerCalendarGroup::Dates() const {
    std::vector<sys_days> out;
    out.reserve(FSelected.size());
    for (TDayKey k : FSelected) out.push_back(FromKey(k));
    return out;
}

void TPlannerCalendarGroup::GoToDate(sys_days d) {
    if (!OnDisplay(d)) SetFirstMonth(year_month_day{d}.year() / year_month_day{d}.month());
    FSelected.clear();
    FSelected.insert(Key(d));
    FLastSet = d;
    FFocus = d;
    Invalidate();
}

// Every day from a to b (either order), spread over the months on display; a month the range
// touches gets exactly its part of it, the others keep theirs. With `only`, one month alone.
void TPlannerCalendarGroup::SelectRange(sys_days a, sys_days b, std::optional<year_month> only) {
    if (b < a) std::swap(a, b);
    a = std::max(a, FirstDay());
    b = std::min(b, EndDay() - days{1});
    if (b < a) return;
    const year_month_day ya{a}, yb{b};
    for (year_month m = ya.year() / ya.month(); m <= yb.year() / yb.month(); m += months{1}) {
        if (only && m != *only) continue;
        ClearMonth(m);
        const sys_days from = std::max(a, sys_days{m / 1}), to = std::min(b, sys_days{m / last});
        for (sys_days d = from; d <= to; d += days{1}) FSelected.insert(Key(d));
    }
}

void TPlannerCalendarGroup::ClearMonth(year_month ym) {
    FSelected.erase(FSelected.lower_bound(Key(sys_days{ym / 1})),
                    FSelected.lower_bound(Key(sys_days{(ym + months{1}) / 1})));
}

void TPlannerCalendarGroup::ClearOtherMonths(year_month keep) {
    FSelected.erase(FSelected.begin(), FSelected.lower_bound(Key(sys_days{keep / 1})));
    FSelected.erase(FSelected.lower_bound(Key(sys_days{(keep + months{1}) / 1})), FSelected.end());
}

TRect TPlannerCalendarGroup::ArrowRect(THit::TKind arrow) const {
    const TRect first = MonthRect(0), last = MonthRect(FColumns - 1);
    switch (arrow) {
    case THit::PrevYear: return {first.Left + kMargin, first.Top + kArrowTop, 14, kArrowHeight};
    case THit::PrevMonth: return {first.Left + kMargin + 18, first.Top + kArrowTop, 9, kArrowHeight};
    case THit::NextMonth: return {last.Right() - kMargin - 18 - 9, last.Top + kArrowTop, 9, kArrowHeight};
    case THit::NextYear: return {last.Right() - kMargin - 14, last.Top + kArrowTop, 14, kArrowHeight};
    default: return {};
    }
}

TPlannerCalendarGroup::THit TPlannerCalendarGroup::HitTest(int x, int y) const {
    THit hit;
    if (x < 1 || y < 1) return hit;
    const int col = (x - 1) / kMonthSize, row = (y - 1) / kMonthSize;
    if (col >= FColumns || row >= FRows) return hit;
    const int lx = (x - 1) % kMonthSize, ly = (y - 1) % kMonthSize;
    if (ly < kTitleHeight) {
        for (THit::TKind k : {THit::PrevYear, THit::PrevMonth, THit::NextMonth, THit::NextYear})
            if (ArrowRect(k).Contains(x, y)) hit.Kind = k;
        return hit;
    }
    if (ly < kDaysTop || ly >= kDaysTop + 6 * kRowHeight || lx < ColumnEdge(0) || lx >= ColumnEdge(7))
        return hit;
    const int r = (ly - kDaysTop) / kRowHeight;
    int c = (lx - ColumnEdge(0)) * 7 / (ColumnEdge(7) - ColumnEdge(0));
    while (c < 6 && lx >= ColumnEdge(c + 1)) ++c;
    while (c > 0 && lx < ColumnEdge(c)) --c;
    const year_month ym = MonthAt(row * FColumns + col);
    const sys_days first{ym / 1};
    const int dayIndex = r * 7 + c - MondayIndex(first);
    const int length = static_cast<int>(static_cast<unsigned>((ym / last).day()));
    if (dayIndex < 0 || dayIndex >= length) return hit; // neighbour days stay blank
    hit.Kind = THit::DayCell;
    hit.Day = first + days{dayIndex};
    return hit;
}

TRect TPlannerCalendarGroup::DayRect(sys_days d) const {
    if (!OnDisplay(d)) return {};
    const year_month_day ymd{d};
    const int index = MonthIndex(ymd.year() / ymd.month());
    const TRect m = MonthRect(index);
    const int cell = MondayIndex(sys_days{ymd.year() / ymd.month() / 1}) +
                     static_cast<int>(static_cast<unsigned>(ymd.day())) - 1;
    const int r = cell / 7, c = cell % 7;
    return {m.Left + ColumnEdge(c), m.Top + kDaysTop + r * kRowHeight, ColumnEdge(c + 1) - ColumnEdge(c),
            kRowHeight};
}

// --- mouse -------------------------------------------------------------------------------------

void TPlannerCalendarGroup::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button != TMouseButton::Left) return; // the right button opens the menu and keeps the selection
    const THit hit = HitTest(x, y);
    switch (hit.Kind) {
    case THit::PrevYear:
    case THit::PrevMonth:
    case THit::NextMonth:
    case THit::NextYear: PressArrow(hit.Kind); return;
    case THit::None: return;
    case THit::DayCell: break;
    }
    FFocusPart = THit::None;
    const sys_days d = hit.Day;
    FFocus = d;
    if (shift.Shift) {
        // From the anchor (before every month on display until a plain click set one).
        SelectRange(FAnchor.value_or(FirstDay()), d, std::nullopt);
    } else if (shift.Ctrl) {
        if (!FSelected.erase(Key(d))) FSelected.insert(Key(d));
    } else {
        const year_month_day ymd{d};
        ClearMonth(ymd.year() / ymd.month());
        FSelected.insert(Key(d));
        FAnchor = d;
        FPressDay = d;
        FDragging = true;
    }
    Invalidate();
}

void TPlannerCalendarGroup::MouseMove(TShiftState, int x, int y) {
    const THit hit = HitTest(x, y);
    const THit::TKind hot = hit.Kind == THit::DayCell ? THit::None : hit.Kind;
    if (hot != FHotArrow) {
        FHotArrow = hot;
        Invalidate();
    }
    if (!FDragging || hit.Kind != THit::DayCell) return;
    // Only days of the month in which the button went down can be reached.
    const year_month_day press{FPressDay}, over{hit.Day};
    if (press.year() != over.year() || press.month() != over.month()) return;
    SelectRange(FPressDay, hit.Day, press.year() / press.month());
    FFocus = hit.Day;
    Invalidate();
}

void TPlannerCalendarGroup::MouseUp(TMouseButton button, TShiftState shift, int, int) {
    if (button != TMouseButton::Left || !FDragging) return;
    FDragging = false;
    // After a plain press the other months lose their selection, unless Ctrl is held now.
    if (!shift.Ctrl) {
        const year_month_day press{FPressDay};
        ClearOtherMonths(press.year() / press.month());
    }
    Invalidate();
}

// A drag whose release will never come ends where it is.
void TPlannerCalendarGroup::MouseCaptureLost() { FDragging = false; }

void TPlannerCalendarGroup::MouseLeave() {
    if (FHotArrow != THit::None) {
        FHotArrow = THit::None;
        Invalidate();
    }
}

const std::string* TPlannerCalendarGroup::ArrowHint(THit::TKind arrow) const {
    switch (arrow) {
    case THit::PrevYear: return &ArrowHints.PrevYear;
    case THit::PrevMonth: return &ArrowHints.PrevMonth;
    case THit::NextMonth: return &ArrowHints.NextMonth;
    case THit::NextYear: return &ArrowHints.NextYear;
    default: return nullptr;
    }
}

// A marked day and an arrow with a hint have one; its text is made only in HintAt.
bool TPlannerCalendarGroup::HintRectAt(int x, int y, TRect& rect) {
    const THit hit = HitTest(x, y);
    if (hit.Kind == THit::DayCell) {
        if (Events.Find(hit.Day) < 0) return false;
        rect = DayRect(hit.Day);
        return true;
    }
    const std::string* arrow = ArrowHint(hit.Kind);
    if (!arrow || arrow->empty()) return false;
    rect = ArrowRect(hit.Kind);
    return true;
}

bool TPlannerCalendarGroup::HintAt(int x, int y, THintInfo& hint) {
    TRect rect;
    if (!HintRectAt(x, y, rect)) return false;
    const THit hit = HitTest(x, y);
    hint = {hit.Kind == THit::DayCell ? DayHint(hit.Day) : *ArrowHint(hit.Kind), rect};
    return true;
}

std::string TPlannerCalendarGroup::DayHint(sys_days d) const {
    const int i = Events.Find(d);
    return i < 0 ? std::string() : Events.Hint(static_cast<std::size_t>(i));
}

// --- keyboard ----------------------------------------------------------------------------------

void TPlannerCalendarGroup::ShowDay(sys_days d) {
    if (OnDisplay(d)) return;
    const year_month_day ymd{d};
    const year_month m = ymd.year() / ymd.month();
    // Back: the day's month becomes the first; forward: the last.
    SetFirstMonth(d < FirstDay() ? m : m - months{MonthCount() - 1});
}

void TPlannerCalendarGroup::MoveFocus(sys_days to, bool extend) {
    if (!year_month_day{to}.ok() || to < sys_days{year{1} / 1 / 1} || to > sys_days{year{9999} / 12 / 31})
        return;
    FFocus = to;
    ShowDay(to);
    if (extend) {
        FSelected.clear();
        SelectRange(FAnchor.value_or(FirstDay()), to, std::nullopt);
    } else {
        FSelected.clear();
        FSelected.insert(Key(to));
        FAnchor = to;
    }
    Invalidate();
}

bool TPlannerCalendarGroup::KeyDown(int key, TShiftState shift) {
    if (OnKeyDown && OnKeyDown(key, shift)) return true;
    if (shift.Alt) return false;
    // Tab goes from the days to the four arrows in their order and back; Shift+Tab the other way.
    if (key == vk::Tab && !shift.Ctrl) {
        static constexpr THit::TKind kOrder[] = {THit::None, THit::PrevYear, THit::PrevMonth, THit::NextMonth,
                                                 THit::NextYear};
        std::size_t at = 0;
        while (kOrder[at] != FFocusPart) ++at;
        FFocusPart = kOrder[(at + (shift.Shift ? 4 : 1)) % 5];
        Invalidate();
        return true;
    }
    if (FFocusPart != THit::None) {
        if (key == vk::Space || key == vk::Return) {
            PressArrow(FFocusPart);
            return true;
        }
        // Any other key is for the days again.
        FFocusPart = THit::None;
    }
    if (key == vk::Return) return false;
    auto monthsFrom = [&](int n) {
        const year_month_day f{FFocus};
        year_month_day t = f.year() / f.month() / f.day() + months{n};
        if (!t.ok()) t = t.year() / t.month() / last; // 31 March - 1 month: the end of February
        return sys_days{t};
    };
    switch (key) {
    case vk::Left: MoveFocus(FFocus - days{1}, shift.Shift); return true;
    case vk::Right: MoveFocus(FFocus + days{1}, shift.Shift); return true;
    case vk::Up: MoveFocus(FFocus - days{7}, shift.Shift); return true;
    case vk::Down: MoveFocus(FFocus + days{7}, shift.Shift); return true;
    case vk::Prior: MoveFocus(monthsFrom(shift.Ctrl ? -12 : -1), shift.Shift); return true;
    case vk::Next: MoveFocus(monthsFrom(shift.Ctrl ? 12 : 1), shift.Shift); return true;
    case vk::Home: GoToDate(sys_days{Today()}); return true;
    case vk::Space:
        if (shift.Ctrl) {
            if (!FSelected.erase(Key(FFocus))) FSelected.insert(Key(FFocus));
            Invalidate();
        } else {
            MoveFocus(FFocus, shift.Shift);
        }
        return true;
    default: return false;
    }
}

void TPlannerCalendarGroup::FocusChanged(bool focused) {
    FFocused = focused;
    Invalidate();
}

TPoint TPlannerCalendarGroup::KeyboardPopupPoint() const {
    const TRect r = DayRect(FFocus);
    if (r.Width == 0) return {BoundsRect().Width / 2, BoundsRect().Height / 2};
    return {r.Left + r.Width / 2, r.Top + r.Height / 2};
}

// --- painting ----------------------------------------------------------------------------------

void TPlannerCalendarGroup::Paint(TCanvas& canvas) { Paint(canvas, HighContrast()); }

void TPlannerCalendarGroup::Paint(TCanvas& canvas, bool highContrast) {
    // Button face around the grid, one pixel above and left of it and whatever is left on the right
    // and below; the months cover the rest, so it is not filled first (a large grid is megabytes).
    const int width = BoundsRect().Width, height = BoundsRect().Height;
    const int right = 1 + FColumns * kMonthSize, bottom = 1 + FRows * kMonthSize;
    auto fill = [&](const TRect& r) {
        if (r.Width > 0 && r.Height > 0) canvas.FillRect(r, clBtnFace);
    };
    fill({0, 0, width, 1});
    fill({0, 1, 1, height - 1});
    fill({right, 1, width - right, height - 1});
    fill({1, bottom, std::min(right, width) - 1, height - bottom});
    const sys_days today{Today()};
    Events.Prepare(FirstDay(), EndDay());
    const TPalette colors = Palette(highContrast);
    for (int i = 0; i < MonthCount(); ++i) PaintMonth(canvas, i, today, colors);
}

// In high contrast every colour is one of the user's system colours, no gradient, and a marked
// day carries a ring in the hot-track colour, so that a mark never depends on a colour alone.
TPlannerCalendarGroup::TPalette TPlannerCalendarGroup::Palette(bool highContrast) {
    if (!highContrast) return {};
    return {.HighContrast = true,
            .Back = clWindow,
            .Text = clWindowText,
            .DayNames = clWindowText,
            .Lines = clWindowText,
            .Weeks = clWindowText,
            .Weekend = clWindowText,
            .HotArrow = clHotLight,
            .Selection = clHighlight,
            .SelectionText = clHighlightText,
            .Today = clWindowText,
            .TodayLight = clWindowText,
            .Ring = clHotLight};
}

void TPlannerCalendarGroup::PaintMonth(TCanvas& canvas, int index, sys_days today, const TPalette& colors) {
    const TRect m = MonthRect(index);
    const year_month ym = MonthAt(index);
    if (colors.HighContrast) canvas.FillRect(m, colors.Back);
    else canvas.GradientH(m, clWhite, clBtnFace);

    const TFont dayFont = DayFont();
    TFont title = dayFont;
    title.Color = colors.Text;
    const int daysLeft = m.Left + ColumnEdge(0), daysRight = m.Left + ColumnEdge(7);
    const std::string caption = FormatSettings().ShortMonthNames[static_cast<unsigned>(ym.month()) - 1] +
                                " " + std::to_string(static_cast<int>(ym.year()));
    canvas.TextRect({daysLeft, m.Top, daysRight - daysLeft, kTitleHeight}, caption, title, TTextAlign::Center,
                    TTextLayout::Center);

    // The arrows: on the first month back, on the last month of the first row forward.
    auto arrow = [&](THit::TKind kind) {
        const TRect r = ArrowRect(kind);
        const TColor c = FHotArrow == kind ? colors.HotArrow : colors.Text;
        const bool back = kind == THit::PrevYear || kind == THit::PrevMonth;
        const int count = kind == THit::PrevYear || kind == THit::NextYear ? 2 : 1;
        for (int k = 0; k < count; ++k) {
            const int x0 = r.Left + (back ? (count - 1 - k) * 5 : k * 5);
            const int mid = r.Top + r.Height / 2;
            if (back) canvas.Polygon({{x0, mid}, {x0 + 8, r.Top}, {x0 + 8, r.Bottom()}}, c, c);
            else canvas.Polygon({{x0 + 8, mid}, {x0, r.Top}, {x0, r.Bottom()}}, c, c);
        }
    };
    if (index == 0) {
        arrow(THit::PrevYear);
        arrow(THit::PrevMonth);
    }
    if (index == FColumns - 1) {
        arrow(THit::NextMonth);
        arrow(THit::NextYear);
    }
    // The arrow with the keyboard has the focus mark.
    const bool back = FFocusPart == THit::PrevYear || FFocusPart == THit::PrevMonth;
    if (FFocused && FFocusPart != THit::None && index == (back ? 0 : FColumns - 1)) {
        const TRect r = ArrowRect(FFocusPart);
        canvas.FocusRect({r.Left - 2, r.Top - 2, r.Width + 4, r.Height + 4});
    }

    TFont names = dayFont;
    names.Color = colors.DayNames;
    for (int c = 0; c < 7; ++c) {
        const std::string& name = DayNames[static_cast<std::size_t>(c)].empty()
                                      ? FormatSettings().ShortDayNames[static_cast<std::size_t>((c + 1) % 7)]
                                      : DayNames[static_cast<std::size_t>(c)];
        canvas.TextRect(
            {m.Left + ColumnEdge(c), m.Top + kNamesTop, ColumnEdge(c + 1) - ColumnEdge(c), kNamesHeight},
            name, names, TTextAlign::Center, TTextLayout::Center);
    }
    canvas.Line(m.Left + (FShowWeeks ? kMargin : ColumnEdge(0)), m.Top + kLineY, daysRight, m.Top + kLineY,
                colors.Lines);

    const sys_days first{ym / 1};
    const int offset = MondayIndex(first);
    const int length = static_cast<int>(static_cast<unsigned>((ym / last).day()));
    if (FShowWeeks) {
        TFont weeks = dayFont;
        weeks.Bold = false;
        weeks.Color = colors.Weeks;
        const int weekRows = (offset + length + 6) / 7;
        for (int r = 0; r < weekRows; ++r)
            canvas.TextRect({m.Left + kMargin, m.Top + kDaysTop + r * kRowHeight, kWeekWidth, kRowHeight},
                            std::to_string(IsoWeek(first + days{r * 7 - offset})), weeks, TTextAlign::Center,
                            TTextLayout::Center);
        canvas.Line(m.Left + kMargin + kWeekWidth, m.Top + kNamesTop, m.Left + kMargin + kWeekWidth,
                    m.Top + kDaysTop + 6 * kRowHeight, colors.Lines);
    }

    for (int i = 0; i < length; ++i) {
        const sys_days d = first + days{i};
        const int cell = offset + i;
        const int c = cell % 7;
        const TRect r{m.Left + ColumnEdge(c), m.Top + kDaysTop + (cell / 7) * kRowHeight,
                      ColumnEdge(c + 1) - ColumnEdge(c), kRowHeight};
        // Drawing a day: its mark behind the number, the selection over both, today's frame last.
        TFont font = dayFont;
        const int markAt = Events.Find(d);
        const bool selected = IsSelected(d);
        const TRect inner{r.Left + 1, r.Top + 1, r.Width - 2, r.Height - 2};
        TColor number = colors.Text;
        if (markAt >= 0 && !colors.HighContrast) {
            const TEventMark& mark = Events[static_cast<std::size_t>(markAt)];
            if (mark.Shape == TEventShape::evsCircle) canvas.Ellipse(inner, mark.Color, mark.Color);
            number = mark.FontColor; // as it is: a marked day never takes the weekend red
        }
        if (selected) {
            canvas.FillRect(r, colors.Selection);
            canvas.FrameRect(r, colors.Selection);
            number = colors.SelectionText;
        } else if (markAt < 0) {
            number = c >= 5 ? colors.Weekend : colors.Text;
        }
        if (markAt >= 0 && colors.HighContrast) {
            // A ring two pixels wide at every scale, over the selection too: a disc of the ring's
            // colour with one of the day's background inside.
            const TColor ring = selected ? colors.SelectionText : colors.Ring;
            const TColor inside = selected ? colors.Selection : colors.Back;
            canvas.Ellipse(inner, ring, ring);
            canvas.Ellipse({inner.Left + 2, inner.Top + 2, inner.Width - 4, inner.Height - 4}, inside,
                           inside);
        }
        font.Color = number == clNone ? colors.Text : number;
        canvas.TextRect(r, std::to_string(i + 1), font, TTextAlign::Center, TTextLayout::Center);
        if (d == today) {
            if (colors.HighContrast) canvas.FrameRect(r, selected ? colors.SelectionText : colors.Today);
            else canvas.Edge3D(r, colors.Today, colors.TodayLight);
        }
        if (FFocused && FFocusPart == THit::None && d == FFocus)
            canvas.FocusRect({r.Left + 2, r.Top + 2, r.Width - 4, r.Height - 4});
    }
}

} // namespace kit
