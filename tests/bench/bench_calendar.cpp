// What the calendar costs once it is open: laying out and painting the largest grid (10 x 5 months,
// what a 1920 x 1080 work area holds) onto a canvas that draws nothing, and the work done for each
// mouse move. Painting looks up each day on display once (in constant time), so its cost should
// follow the days and marks on display, never the marks loaded; a mouse move should cost the same
// however many marks there are.
#include "calendar/calendar_form.h"
#include "common/paths.h"
#include "kit/canvas.h"
#include "kit/headless/headless.h"
#include "EventLines.h"
#include <benchmark/benchmark.h>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace std::chrono;
namespace hl = kit::headless;

const sys_days kToday{2016y / 6 / 15};
// 10 x 5 months of 180 x 180 and the one-pixel frame around them.
constexpr int kWidth = 10 * 180 + 2, kHeight = 5 * 180 + 2;

void Prepare(int lines) { bench::WriteEventFiles(lines, year_month_day{kToday}); }

// The window as it opens: the grid on its full size, today selected.
void Open(quindle::TFrmCal& cal) {
    cal.Cal.SetBoundsRect({0, 0, kWidth, kHeight});
    cal.Cal.GoToDate(kToday);
}

int MarkedOnDisplay(const kit::TPlannerCalendarGroup& group) {
    int n = 0;
    for (sys_days d = group.FirstDay(); d < group.EndDay(); d += days{1}) n += group.Events.Find(d) >= 0;
    return n;
}

// The time of one paint per day on display.
benchmark::Counter PerDay(const kit::TPlannerCalendarGroup& group) {
    const double shown = static_cast<double>((group.EndDay() - group.FirstDay()).count());
    return benchmark::Counter(shown,
                              benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Layout and paint, with the event files of bench_events: the argument is the number of lines.
// The marks loaded grow a hundredfold from 1 000 to 100 000 lines; the marks on display cannot
// outgrow the 1 500-odd days on display.
void BM_PaintCalendar(benchmark::State& state) {
    Prepare(static_cast<int>(state.range(0)));
    quindle::TFrmCal cal;
    Open(cal);
    if (cal.Cal.MonthCount() != 50) state.SkipWithError("the grid is not 10 x 5 months");
    kit::TNullCanvas canvas;
    int width = kWidth;
    for (auto _ : state) {
        // A size change each time, so that every paint follows a fresh layout (both sizes hold 10 x 5).
        width = width == kWidth ? kWidth + 1 : kWidth;
        cal.Cal.SetBoundsRect({0, 0, width, kHeight});
        cal.Cal.Paint(canvas);
    }
    state.counters["marks"] = static_cast<double>(cal.Events.Count());
    state.counters["shown"] = MarkedOnDisplay(cal.Cal);
    state.counters["per_day"] = PerDay(cal.Cal);
    state.SetComplexityN(state.range(0));
}
// No event files at all: the yardstick. Registered apart, since the fit of the complexity needs N > 0.
BENCHMARK(BM_PaintCalendar)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintCalendar)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond)->Complexity();

// The same paint with a fixed 100 000 marks loaded, of which the argument lies on display (spread
// evenly over the 1 522 days from May 2016), the rest before and after the grid.
void BM_PaintCalendarMarksShown(benchmark::State& state) {
    Prepare(0);
    quindle::TFrmCal cal;
    Open(cal);
    auto& group = cal.Cal;
    const int shown = static_cast<int>(state.range(0));
    const int daysShown = static_cast<int>((group.EndDay() - group.FirstDay()).count());
    constexpr int kTotal = 100000;
    const kit::TEventShape shapes[] = {kit::TEventShape::evsCircle, kit::TEventShape::evsNone};
    for (int i = 0; i < shown; ++i) {
        const sys_days d = group.FirstDay() + days{static_cast<long long>(i) * daysShown / shown};
        cal.Events.Add({d, kit::Rgb(255, 255, 0), kit::clNone, shapes[i % 2]}, static_cast<std::uint32_t>(i));
    }
    for (int i = shown; i < kTotal; ++i) {
        const sys_days d = i % 2 ? group.FirstDay() - days{1 + i} : group.EndDay() + days{i};
        cal.Events.Add({d, kit::Rgb(255, 255, 0), kit::clNone, shapes[i % 2]}, static_cast<std::uint32_t>(i));
    }
    if (MarkedOnDisplay(group) != shown) state.SkipWithError("marks on display miscounted");
    kit::TNullCanvas canvas;
    int width = kWidth;
    for (auto _ : state) {
        width = width == kWidth ? kWidth + 1 : kWidth;
        group.SetBoundsRect({0, 0, width, kHeight});
        group.Paint(canvas);
    }
    state.counters["marks"] = static_cast<double>(cal.Events.Count());
    state.counters["shown"] = shown;
    state.counters["per_day"] = PerDay(group);
    state.SetComplexityN(shown);
}
BENCHMARK(BM_PaintCalendarMarksShown)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintCalendarMarksShown)
    ->Arg(190)
    ->Arg(380)
    ->Arg(761)
    ->Arg(1522)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();

// Points all over the grid: day cells, names, titles, arrows and the strips between months.
std::vector<kit::TPoint> Points() {
    std::mt19937 random(42);
    std::uniform_int_distribution<int> x(0, kWidth + 20), y(0, kHeight + 20);
    std::vector<kit::TPoint> points(4096);
    for (auto& p : points) p = {x(random), y(random)};
    return points;
}

// One mouse move as the painted control's window handles it: the model's MouseMove (hit test,
// hot arrow), then the hint for the point (a second hit test, the day's mark and a copy of its
// text, which holds every event of the day).
void BM_MouseMove(benchmark::State& state) {
    Prepare(static_cast<int>(state.range(0)));
    quindle::TFrmCal cal;
    Open(cal);
    const std::vector<kit::TPoint> points = Points();
    std::size_t i = 0;
    int hints = 0;
    double bytes = 0;
    kit::THintInfo hint;
    for (auto _ : state) {
        const kit::TPoint p = points[i++ & (points.size() - 1)];
        cal.Cal.MouseMove({}, p.X, p.Y);
        if (cal.Cal.HintAt(p.X, p.Y, hint)) {
            ++hints;
            bytes += static_cast<double>(hint.Text.size());
        }
        benchmark::DoNotOptimize(hint);
    }
    state.counters["hints"] = benchmark::Counter(hints, benchmark::Counter::kAvgIterations);
    state.counters["hint_bytes"] = benchmark::Counter(bytes, benchmark::Counter::kAvgIterations);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_MouseMove)->Arg(0);
BENCHMARK(BM_MouseMove)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity();

// The hit test alone.
void BM_HitTest(benchmark::State& state) {
    Prepare(static_cast<int>(state.range(0)));
    quindle::TFrmCal cal;
    Open(cal);
    const std::vector<kit::TPoint> points = Points();
    std::size_t i = 0;
    int days = 0;
    for (auto _ : state) {
        const kit::TPoint p = points[i++ & (points.size() - 1)];
        const auto hit = cal.Cal.HitTest(p.X, p.Y);
        days += hit.Kind == kit::TPlannerCalendarGroup::THit::DayCell;
        benchmark::DoNotOptimize(hit);
    }
    state.counters["days"] = benchmark::Counter(days, benchmark::Counter::kAvgIterations);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_HitTest)->Arg(0);
BENCHMARK(BM_HitTest)->Arg(1000)->Arg(100000)->Complexity();

// A drag with the left button held: each move selects the range from the pressed day to the day
// under the mouse within that month (at most 31 days), whatever the marks.
void BM_MouseDrag(benchmark::State& state) {
    Prepare(static_cast<int>(state.range(0)));
    quindle::TFrmCal cal;
    Open(cal);
    auto& group = cal.Cal;
    // The days of one month in the middle of the grid, visited in a scattered order.
    const sys_days first{(group.FirstMonth() + months{22}) / 1};
    std::vector<kit::TPoint> points;
    for (int k = 0; k < 31; ++k) {
        const kit::TRect r = group.DayRect(first + days{(k * 17) % 28});
        points.push_back({r.Left + r.Width / 2, r.Top + r.Height / 2});
    }
    const kit::TRect press = group.DayRect(first + days{13});
    group.MouseDown(kit::TMouseButton::Left, {}, press.Left + 2, press.Top + 2);
    std::size_t i = 0;
    for (auto _ : state) {
        const kit::TPoint p = points[i++ % points.size()];
        group.MouseMove({}, p.X, p.Y);
    }
    if (group.SelectedCount() < 1 || group.SelectedCount() > 28)
        state.SkipWithError("the drag left its month");
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_MouseDrag)->Arg(0);
BENCHMARK(BM_MouseDrag)->Arg(1000)->Arg(100000)->Complexity();

} // namespace

BENCHMARK_MAIN();
