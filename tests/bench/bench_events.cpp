// What opening the calendar costs: reading the three event files and making the marks of the
// months on display (5 x 3 on 15 June 2016, as scripts/bench.sh opens it); and what making all the
// other marks costs, once, when the calendar first looks beyond them (a scroll, a count).
// The argument is the number of generated lines, spread over the three files.
#include "calendar/calendar_form.h"
#include "common/paths.h"
#include "kit/headless/headless.h"
#include "EventLines.h"
#include <benchmark/benchmark.h>
#include <string>

namespace {

using namespace std::chrono;

constexpr year_month_day kToday = 2016y / 6 / 15;

void Prepare(int lines) { bench::WriteEventFiles(lines, kToday); }

// The window as the double click opens it: the grid on its size, today selected, the marks of the
// months on display made for the first paint.
void Open(quindle::TFrmCal& cal) {
    cal.Cal.SetBoundsRect({0, 0, 5 * 180 + 2, 3 * 180 + 2});
    cal.Cal.GoToDate(sys_days{kToday});
    cal.Events.Prepare(cal.Cal.FirstDay(), cal.Cal.EndDay());
}

void BM_OpenCalendar(benchmark::State& state) {
    Prepare(static_cast<int>(state.range(0)));
    std::size_t marks = 0;
    for (auto _ : state) {
        quindle::TFrmCal cal;
        Open(cal);
        marks = static_cast<std::size_t>(cal.Events.Find(sys_days{kToday}));
        benchmark::DoNotOptimize(marks);
    }
    quindle::TFrmCal cal;
    Open(cal);
    int shown = 0;
    for (sys_days d = cal.Cal.FirstDay(); d < cal.Cal.EndDay(); d += days{1})
        shown += cal.Events.Find(d) >= 0;
    state.counters["shown"] = shown;
    state.counters["marks"] = static_cast<double>(cal.Events.Count());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_OpenCalendar)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

// Opening and then every mark made, as the first look beyond the months on display does.
void BM_OpenCalendarAllMarks(benchmark::State& state) {
    Prepare(static_cast<int>(state.range(0)));
    std::size_t marks = 0;
    for (auto _ : state) {
        quindle::TFrmCal cal;
        Open(cal);
        marks = cal.Events.Count();
        benchmark::DoNotOptimize(marks);
    }
    state.counters["marks"] = static_cast<double>(marks);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_OpenCalendarAllMarks)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace

BENCHMARK_MAIN();
