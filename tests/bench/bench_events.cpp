// What opening the calendar costs: reading the three event files and building the marks.
// The argument is the number of generated lines, spread over the three files.
#include "calendar/Cal.h"
#include "common/velGlobals.h"
#include "kit/headless/headless.h"
#include <benchmark/benchmark.h>
#include <string>

namespace {

using namespace std::chrono;
namespace hl = kit::headless;

// Days spread over the years as in real files: holidays and appointments mostly on days of their
// own, birthdays over seventy years (their anniversaries meet in the eight years around today).
// Each birthday gives up to nine marks.
std::string Date(sys_days d) {
    const year_month_day ymd{d};
    return std::to_string(static_cast<unsigned>(ymd.day())) + "." + std::to_string(static_cast<unsigned>(ymd.month())) +
           "." + std::to_string(static_cast<int>(ymd.year()));
}

void Prepare(int lines) {
    hl::Reset();
    hl::SetToday(2016y / 6 / 15);
    quindle::IniFileName = "C:\\Daten\\Quindle.ini";
    std::string holidays = "[Feiertage]\r\n", birthdays = "[Geburtstage]\r\n", appointments = "[Termine]\r\n";
    for (int i = 0; i < lines; ++i) {
        const std::string n = std::to_string(i);
        // Holidays and appointments in equal shares, every tenth line a birthday.
        switch (i % 10 == 9 ? 1 : i % 2 == 0 ? 0 : 2) {
        case 0: holidays += Date(sys_days{1950y / 1 / 1} + days{i}) + "_" + n + "=Feiertag Nummer " + n + "\r\n"; break;
        case 1:
            birthdays += Date(sys_days{1940y / 1 / 1} + days{(i * 37) % 25567}) + "_" + n + "=Jürgen Mustermann " + n +
                         "\r\n";
            break;
        default:
            appointments += Date(sys_days{2000y / 1 / 1} + days{i}) + "_" + n + "=Termin beim Zahnarzt " + n + "\r\n";
            break;
        }
    }
    hl::SetFile("C:\\Daten\\Feiertage.ini", holidays);
    hl::SetFile("C:\\Daten\\Geburtstage.ini", birthdays);
    hl::SetFile("C:\\Daten\\Termine.ini", appointments);
}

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
