// The month-calendar group: a grid of 180 x 180 month calendars laid out anew to fit the control,
// with per-day event marks, ISO week numbers, a selection made with the mouse and the keyboard,
// and hints on marked days. Layout, hit testing, selection and painting are portable; only the
// canvas and the window are the backend's.
#pragma once
#include "control.h"
#include "events.h"
#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <set>
#include <vector>

namespace kit {

// For a screen reader the group is a table whose parts are the four arrows (children 1 to 4) and
// the days on display (from child 5 on, in order); planner_access.cpp answers for them.
class TPlannerCalendarGroup : public TCustomControl, public TAccessibleParts {
public:
    explicit TPlannerCalendarGroup(TWinControl* parent);

    static constexpr int kMonthSize = 180;
    static constexpr TColor clTeal = Rgb(0, 128, 128), clNavy = Rgb(0, 0, 128), clSilver = Rgb(192, 192, 192),
                            clGray = Rgb(128, 128, 128);

    TEventList Events;
    // The day names over the columns, Monday first; the locale's short names while empty.
    std::array<std::string, 7> DayNames;
    // The hints of the four arrows; an arrow with an empty one shows none.
    struct TArrowHints {
        std::string PrevYear, PrevMonth, NextMonth, NextYear;
    } ArrowHints;
    // A day's name for a screen reader (its long date, say); while unset, the locale's day,
    // month and year.
    std::function<std::string(std::chrono::sys_days)> DayText;

    bool ShowWeeks() const { return FShowWeeks; }
    void SetShowWeeks(bool show);

    // The grid: the first month on display, and how many fit.
    std::chrono::year_month FirstMonth() const { return FFirstMonth; }
    void SetFirstMonth(std::chrono::year_month first);
    int Columns() const { return FColumns; }
    int Rows() const { return FRows; }
    int MonthCount() const { return FColumns * FRows; }
    std::chrono::sys_days FirstDay() const; // of the first month on display
    std::chrono::sys_days EndDay() const;   // the day after the last month on display
    bool OnDisplay(std::chrono::sys_days d) const { return d >= FirstDay() && d < EndDay(); }
    // The hint of a day's mark, built when asked; empty when the day has no mark.
    std::string DayHint(std::chrono::sys_days d) const;
    // Moves the whole grid by months (negative: back).
    void Scroll(int months);

    // The current date: the first selected day in display order, else the day last set.
    std::chrono::sys_days Date() const;
    // The selected days of all months on display, in display order.
    std::vector<std::chrono::sys_days> Dates() const;
    std::size_t SelectedCount() const { return FSelected.size(); }
    bool IsSelected(std::chrono::sys_days d) const { return FSelected.count(Key(d)) != 0; }
    // Goes to a day: the grid moves only when the day is not on display; the selection becomes
    // exactly that day, which is then the current date and the day last set.
    void GoToDate(std::chrono::sys_days d);

    // Where a point (96-DPI pixels in the control) lies; constant time.
    struct THit {
        enum TKind { None, DayCell, PrevYear, PrevMonth, NextMonth, NextYear } Kind = None;
        std::chrono::sys_days Day{};
    };
    THit HitTest(int x, int y) const;
    // The cell of a day on display (96-DPI pixels in the control); empty when not on display.
    TRect DayRect(std::chrono::sys_days d) const;
    TRect ArrowRect(THit::TKind arrow) const;

    // Called before the keys of the calendar itself; true when it used the key.
    std::function<bool(int key, TShiftState shift)> OnKeyDown;

    void Paint(TCanvas& canvas) override; // in high contrast when the system is
    void Paint(TCanvas& canvas, bool highContrast);
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseLeave() override;
    void MouseCaptureLost() override;
    bool KeyDown(int key, TShiftState shift) override;
    void Resized() override;
    void FocusChanged(bool focused) override;
    bool HintAt(int x, int y, THintInfo& hint) override;
    bool HintRectAt(int x, int y, TRect& rect) override;
    TPoint KeyboardPopupPoint() const override;
    // Tab and Shift+Tab move the keyboard among the days and the four arrows; Return presses an arrow.
    bool WantsKey(int key) const override { return key == vk::Tab || key == vk::Return; }
    // What has the keyboard inside the group: the days (None) or one of the arrows.
    THit::TKind FocusedPart() const { return FFocusPart; }
    // Paints again and tells a screen reader what changed since it was last told.
    void Invalidate() override;

    TAccessibleParts* Accessible() override { return this; }
    int AccChildCount() const override;
    TAccItem AccItem(int child) const override;
    int AccHitTest(int x, int y) const override;
    int AccFocus() const override;
    std::vector<int> AccSelection() const override;
    int AccNavigate(int from, TAccNav direction) const override;
    bool AccDoDefaultAction(int child) override;
    bool AccSelect(int child, unsigned flags) override;

private:
    using TDayKey = std::int32_t;
    static TDayKey Key(std::chrono::sys_days d) { return static_cast<TDayKey>(d.time_since_epoch().count()); }
    static std::chrono::sys_days FromKey(TDayKey k) { return std::chrono::sys_days{std::chrono::days{k}}; }
    std::chrono::year_month MonthAt(int index) const;
    int MonthIndex(std::chrono::year_month ym) const; // -1 when not on display
    TRect MonthRect(int index) const;
    // Day columns of a month cell: left edge of column i (0..7; 7 is the right edge).
    int ColumnEdge(int i) const;
    void Layout();
    void DropHidden();
    void SelectRange(std::chrono::sys_days a, std::chrono::sys_days b,
                     std::optional<std::chrono::year_month> only);
    void ClearMonth(std::chrono::year_month ym);
    void ClearOtherMonths(std::chrono::year_month keep);
    void MoveFocus(std::chrono::sys_days to, bool extend);
    void ShowDay(std::chrono::sys_days d);
    // The colours a month is painted in: its own, or the system's alone in high contrast.
    struct TPalette {
        bool HighContrast = false;
        TColor Back = clNone, Text = clBlack, DayNames = clNavy, Lines = clSilver, Weeks = clWindowText,
               Weekend = clRed, HotArrow = clNavy, Selection = clTeal, SelectionText = clWhite,
               Today = clGray, TodayLight = clWhite, Ring = clNone;
    };
    static TPalette Palette(bool highContrast);
    void PaintMonth(TCanvas& canvas, int index, std::chrono::sys_days today, const TPalette& colors);
    const std::string* ArrowHint(THit::TKind arrow) const; // nullptr for a day or nothing

    bool FShowWeeks = false;
    std::chrono::year_month FFirstMonth;
    int FColumns = 1, FRows = 1;
    std::set<TDayKey> FSelected;
    std::chrono::sys_days FLastSet;
    std::chrono::sys_days FFocus;
    std::optional<std::chrono::sys_days> FAnchor; // none: before the first month on display
    // A plain press and the drag that follows it.
    bool FDragging = false;
    std::chrono::sys_days FPressDay{};
    THit::TKind FHotArrow = THit::None;
    bool FFocused = false;
    THit::TKind FFocusPart = THit::None; // the arrow with the keyboard; None: the days

    // For a screen reader: the child id of a part and back, and what it was told last.
    int ChildOf(std::chrono::sys_days d) const;
    int ChildOf(THit::TKind arrow) const {
        return static_cast<int>(arrow) - static_cast<int>(THit::PrevYear) + 1;
    }
    std::optional<std::chrono::sys_days> DayOf(int child) const;
    std::string DayName(std::chrono::sys_days d) const;
    void PressArrow(THit::TKind arrow);
    struct TAccTold {
        std::chrono::year_month First{};
        int Months = 0;
        int Focus = -1;
        std::set<TDayKey> Selected;
        std::chrono::sys_days Date{};
    } FAccTold;
};

} // namespace kit
