// What opening the calendar costs: reading the three event files and building the marks.
// The argument is the number of generated lines, spread over the three files.
#include "calendar/calendar_form.h"
#include "common/paths.h"
#include "kit/headless/headless.h"
#include "EventLines.h"
#include <benchmark/benchmark.h>
#include <string>

namespace {

using namespace std::chrono;

void Prepare(int lines) { bench::WriteEventFiles(lines, 2016y / 6 / 15); }

void BM_OpenCalendar(benchmark::State& state) {
    Prepare(static_cast<int>(state.range(0)));
    std::size_t marks = 0;
    for (auto _ : state) {
        quindle::TFrmCal cal;
        marks = cal.Events.Count();
        benchmark::DoNotOptimize(marks);
    }
    state.counters["marks"] = static_cast<double>(marks);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_OpenCalendar)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace

BENCHMARK_MAIN();
