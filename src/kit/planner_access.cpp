// The month-calendar group for a screen reader: a table of the four arrows and the days on
// display, with names, states and places from the same layout it paints from, and the events that
// let a screen reader speak the day as the focus moves.
#include "locale.h"
#include "planner.h"
#include <algorithm>
#include <iterator>

namespace kit {

using namespace std::chrono;

namespace {

constexpr int kArrows = 4;
using THit = TPlannerCalendarGroup::THit;
constexpr THit::TKind kArrowKinds[kArrows] = {THit::PrevYear, THit::PrevMonth, THit::NextMonth,
                                              THit::NextYear};

// The system's German verbs for these actions, as its own buttons and list items say them.
constexpr const char* kPress = "Drücken";
constexpr const char* kSelect = "Auswählen";

} // namespace

std::string TPlannerCalendarGroup::DayName(sys_days d) const {
    if (DayText) return DayText(d);
    const year_month_day ymd{d};
    return std::to_string(static_cast<unsigned>(ymd.day())) + ". " +
           FormatSettings().LongMonthNames[static_cast<unsigned>(ymd.month()) - 1] + " " +
           std::to_string(static_cast<int>(ymd.year()));
}

int TPlannerCalendarGroup::ChildOf(sys_days d) const {
    return OnDisplay(d) ? kArrows + 1 + static_cast<int>((d - FirstDay()).count()) : -1;
}

std::optional<sys_days> TPlannerCalendarGroup::DayOf(int child) const {
    if (child <= kArrows || child > AccChildCount()) return std::nullopt;
    return FirstDay() + days{child - kArrows - 1};
}

void TPlannerCalendarGroup::PressArrow(THit::TKind arrow) {
    switch (arrow) {
    case THit::PrevYear: Scroll(-12); break;
    case THit::PrevMonth: Scroll(-1); break;
    case THit::NextMonth: Scroll(1); break;
    case THit::NextYear: Scroll(12); break;
    default: break;
    }
}

int TPlannerCalendarGroup::AccChildCount() const {
    return kArrows + static_cast<int>((EndDay() - FirstDay()).count());
}

TAccItem TPlannerCalendarGroup::AccItem(int child) const {
    TAccItem item;
    if (child == 0) {
        item.Role = TAccRole::Table;
        item.Name = AccName.empty() ? CaptionText(Caption()) : AccName;
        item.Value = DayName(Date());
        item.State = accstate::Focusable | accstate::MultiSelectable | accstate::ExtSelectable;
        if (FFocused) item.State |= accstate::Focused;
        item.Rect = {0, 0, BoundsRect().Width, BoundsRect().Height};
        return item;
    }
    if (child <= kArrows) {
        const THit::TKind arrow = kArrowKinds[child - 1];
        item.Role = TAccRole::PushButton;
        item.Name = arrow == THit::PrevYear    ? ArrowHints.PrevYear
                    : arrow == THit::PrevMonth ? ArrowHints.PrevMonth
                    : arrow == THit::NextMonth ? ArrowHints.NextMonth
                                               : ArrowHints.NextYear;
        item.DefaultAction = kPress;
        item.State = accstate::Focusable;
        if (FFocused && FFocusPart == arrow) item.State |= accstate::Focused;
        item.Rect = ArrowRect(arrow);
        return item;
    }
    const std::optional<sys_days> d = DayOf(child);
    if (!d) return item;
    item.Role = TAccRole::Cell;
    item.Name = DayName(*d);
    // The hint's lines, read as one text.
    for (char c : DayHint(*d)) {
        if (c == '\r') item.Description += "; ";
        else item.Description += c;
    }
    item.DefaultAction = kSelect;
    item.State = accstate::Selectable | accstate::Focusable;
    if (IsSelected(*d)) item.State |= accstate::Selected;
    if (FFocused && FFocusPart == THit::None && *d == FFocus) item.State |= accstate::Focused;
    item.Rect = DayRect(*d);
    return item;
}

int TPlannerCalendarGroup::AccHitTest(int x, int y) const {
    const THit hit = HitTest(x, y);
    if (hit.Kind == THit::DayCell) return ChildOf(hit.Day);
    if (hit.Kind == THit::None) return 0;
    return ChildOf(hit.Kind);
}

int TPlannerCalendarGroup::AccFocus() const {
    if (!FFocused) return -1;
    if (FFocusPart != THit::None) return ChildOf(FFocusPart);
    const int day = ChildOf(FFocus);
    return day > 0 ? day : 0;
}

std::vector<int> TPlannerCalendarGroup::AccSelection() const {
    std::vector<int> out;
    for (TDayKey k : FSelected) out.push_back(ChildOf(FromKey(k)));
    return out;
}

// In reading order: the arrows, then the days; left and right by a day, up and down by a week,
// within the days on display.
int TPlannerCalendarGroup::AccNavigate(int from, TAccNav direction) const {
    const int count = AccChildCount();
    if (from == 0) {
        if (direction == TAccNav::FirstChild) return 1;
        if (direction == TAccNav::LastChild) return count;
        return -1;
    }
    const bool arrow = from <= kArrows;
    int to = -1;
    switch (direction) {
    case TAccNav::Next: to = from + 1; break;
    case TAccNav::Previous: to = from - 1; break;
    case TAccNav::Left: to = arrow || from - 1 > kArrows ? from - 1 : -1; break;
    case TAccNav::Right: to = !arrow || from + 1 <= kArrows ? from + 1 : -1; break;
    case TAccNav::Up: to = !arrow && from - 7 > kArrows ? from - 7 : -1; break;
    case TAccNav::Down: to = arrow ? -1 : from + 7; break;
    default: break;
    }
    return to >= 1 && to <= count ? to : -1;
}

bool TPlannerCalendarGroup::AccDoDefaultAction(int child) {
    if (child >= 1 && child <= kArrows) {
        PressArrow(kArrowKinds[child - 1]);
        return true;
    }
    const std::optional<sys_days> d = DayOf(child);
    if (!d) return false;
    // As a plain click on the day: it alone is selected, and the anchor for Shift.
    FSelected.clear();
    FSelected.insert(Key(*d));
    FAnchor = *d;
    FFocus = *d;
    FFocusPart = THit::None;
    Invalidate();
    return true;
}

// The mouse's rules: taking the selection is a plain click, extending it a Shift-click from the
// anchor, adding or removing a day a Ctrl-click.
bool TPlannerCalendarGroup::AccSelect(int child, unsigned flags) {
    if (child >= 1 && child <= kArrows) {
        if (!(flags & accselect::TakeFocus)) return false;
        FFocusPart = kArrowKinds[child - 1];
        Invalidate();
        return true;
    }
    const std::optional<sys_days> d = DayOf(child);
    if (!d) return false;
    if (flags & accselect::TakeFocus) {
        FFocus = *d;
        FFocusPart = THit::None;
    }
    if (flags & accselect::TakeSelection) {
        FSelected.clear();
        FSelected.insert(Key(*d));
        FAnchor = *d;
    } else if (flags & accselect::ExtendSelection) {
        SelectRange(FAnchor.value_or(FirstDay()), *d, std::nullopt);
    }
    if (flags & accselect::AddSelection) FSelected.insert(Key(*d));
    if (flags & accselect::RemoveSelection) FSelected.erase(Key(*d));
    Invalidate();
    return true;
}

// Every change of what the group shows passes here: a screen reader hears of a new grid, of the
// focus moving and of the selection changing, in that order.
void TPlannerCalendarGroup::Invalidate() {
    TCustomControl::Invalidate();
    TAccTold now{FFirstMonth, MonthCount(), AccFocus(), FSelected, Date()};
    if (now.First != FAccTold.First || now.Months != FAccTold.Months) AccNotify(TAccEvent::Reorder, 0);
    // A day's child id stands for another day once the grid has moved; an arrow's does not.
    if (now.Focus > 0 &&
        (now.Focus != FAccTold.Focus || (now.First != FAccTold.First && now.Focus > kArrows)))
        AccNotify(TAccEvent::Focus, now.Focus);
    if (now.Selected != FAccTold.Selected) {
        std::vector<TDayKey> added, removed;
        std::set_difference(now.Selected.begin(), now.Selected.end(), FAccTold.Selected.begin(),
                            FAccTold.Selected.end(), std::back_inserter(added));
        std::set_difference(FAccTold.Selected.begin(), FAccTold.Selected.end(), now.Selected.begin(),
                            now.Selected.end(), std::back_inserter(removed));
        if (now.Selected.size() == 1)
            AccNotify(TAccEvent::Selection, ChildOf(FromKey(*now.Selected.begin())));
        else if (added.size() == 1 && removed.empty())
            AccNotify(TAccEvent::SelectionAdd, ChildOf(FromKey(added[0])));
        else if (removed.size() == 1 && added.empty() && OnDisplay(FromKey(removed[0])))
            AccNotify(TAccEvent::SelectionRemove, ChildOf(FromKey(removed[0])));
        else AccNotify(TAccEvent::SelectionWithin, 0);
    }
    if (now.Date != FAccTold.Date) AccNotify(TAccEvent::ValueChange, 0);
    FAccTold = std::move(now);
}

} // namespace kit
