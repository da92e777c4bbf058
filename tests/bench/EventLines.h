// Event files for the benchmarks, as real ones look: holidays and appointments mostly on days of
// their own (one a day from 1950 and from 2000), every tenth line a birthday somewhere in seventy
// years (their anniversaries meet in the eight years around today; each gives up to nine marks).
#pragma once
#include "common/paths.h"
#include "kit/headless/headless.h"
#include <chrono>
#include <string>

namespace bench {

inline std::string Date(std::chrono::sys_days d) {
    const std::chrono::year_month_day ymd{d};
    return std::to_string(static_cast<unsigned>(ymd.day())) + "." +
           std::to_string(static_cast<unsigned>(ymd.month())) + "." +
           std::to_string(static_cast<int>(ymd.year()));
}

// A fresh headless machine on `today` with `lines` event lines in the data folder C:\Daten.
inline void WriteEventFiles(int lines, std::chrono::year_month_day today) {
    using namespace std::chrono;
    namespace hl = kit::headless;
    hl::Reset();
    hl::SetToday(today);
    quindle::IniFileName = "C:\\Daten\\Quindle.ini";
    std::string holidays = "[Feiertage]\r\n", birthdays = "[Geburtstage]\r\n", appointments = "[Termine]\r\n";
    for (int i = 0; i < lines; ++i) {
        const std::string n = std::to_string(i);
        switch (i % 10 == 9 ? 1 : i % 2 == 0 ? 0 : 2) {
        case 0:
            holidays += Date(sys_days{1950y / 1 / 1} + days{i}) + "_" + n + "=Feiertag Nummer " + n + "\r\n";
            break;
        case 1:
            birthdays += Date(sys_days{1940y / 1 / 1} + days{(i * 37) % 25567}) + "_" + n +
                         "=Jürgen Mustermann " + n + "\r\n";
            break;
        default:
            appointments +=
                Date(sys_days{2000y / 1 / 1} + days{i}) + "_" + n + "=Termin beim Zahnarzt " + n + "\r\n";
            break;
        }
    }
    hl::SetFile("C:\\Daten\\Feiertage.ini", holidays);
    hl::SetFile("C:\\Daten\\Geburtstage.ini", birthdays);
    hl::SetFile("C:\\Daten\\Termine.ini", appointments);
}

} // namespace bench
