// German public holidays and the holiday file "Feiertage.ini" that the release archive ships.
// Header-only, so that the command-line tool (tools/feiertage.cpp) and the unit tests share it.
#pragma once
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace quindle::tools {

// The state rules below hold from this year on (Buß- und Bettag stopped being a nationwide
// holiday after 1994); earlier years would need older rules, so the tool refuses them.
constexpr int kFirstHolidayYear = 1995;
// The file's keys carry four-digit years, and the program reads no year beyond 9999.
constexpr int kLastHolidayYear = 9999;

// Easter Sunday of a Gregorian year (1583 or later): the anonymous Gregorian algorithm
// (Meeus/Jones/Butcher), in whole numbers only.
inline std::chrono::year_month_day EasterSunday(std::chrono::year y) {
    const int year = static_cast<int>(y);
    const int a = year % 19;
    const int b = year / 100, c = year % 100;
    const int d = b / 4, e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4, k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int month = (h + l - 7 * m + 114) / 31;
    const int day = (h + l - 7 * m + 114) % 31 + 1;
    return y / std::chrono::month{static_cast<unsigned>(month)} /
           std::chrono::day{static_cast<unsigned>(day)};
}

// Buß- und Bettag: the last Wednesday before 23 November (so 16 to 22 November).
inline std::chrono::year_month_day BussUndBettag(std::chrono::year y) {
    const std::chrono::sys_days nov22{y / std::chrono::November / 22};
    return nov22 - (std::chrono::weekday{nov22} - std::chrono::Wednesday);
}

struct Holiday {
    std::chrono::year_month_day Date;
    std::string Name;
    std::string States; // the states that keep it, as abbreviations; empty: nationwide
};

// The nationwide holidays of a year and the regional ones with their states, in date order.
inline std::vector<Holiday> HolidaysOf(std::chrono::year y) {
    using namespace std::chrono;
    const int year = static_cast<int>(y);
    const sys_days easter{EasterSunday(y)};
    auto fromEaster = [&](int offset) { return year_month_day{easter + days{offset}}; };
    // States are listed in the alphabetical order of their full names (Brandenburg, Bremen, ...),
    // a state that keeps a holiday only in part last.
    const std::string reformation = year == 2017   ? "" // the 500th anniversary, once nationwide
                                    : year >= 2018 ? "BB, HB, HH, MV, NI, SN, ST, SH, TH"
                                                   : "BB, MV, SN, ST, TH";
    std::vector<Holiday> list = {
        {y / January / 1, "Neujahr", ""},
        {y / January / 6, "Heilige Drei Könige", "BW, BY, ST"},
        {fromEaster(-2), "Karfreitag", ""},
        {fromEaster(1), "Ostermontag", ""},
        {y / May / 1, "Tag der Arbeit", ""},
        {fromEaster(39), "Christi Himmelfahrt", ""},
        {fromEaster(50), "Pfingstmontag", ""},
        {fromEaster(60), "Fronleichnam", "BW, BY, HE, NW, RP, SL"},
        {y / August / 15, "Mariä Himmelfahrt", "SL, BY teilweise"},
        {y / October / 3, "Tag der Deutschen Einheit", ""},
        {y / October / 31, "Reformationstag", reformation},
        {y / November / 1, "Allerheiligen", "BW, BY, NW, RP, SL"},
        {BussUndBettag(y), "Buß- und Bettag", "SN"},
        {y / December / 25, "1. Weihnachtstag", ""},
        {y / December / 26, "2. Weihnachtstag", ""},
    };
    // Newer holidays: Berlin since 2019, Mecklenburg-Vorpommern since 2023; Thüringen since 2019.
    if (year >= 2019) list.push_back({y / March / 8, "Frauentag", year >= 2023 ? "BE, MV" : "BE"});
    if (year >= 2019) list.push_back({y / September / 20, "Weltkindertag", "TH"});
    std::stable_sort(list.begin(), list.end(),
                     [](const Holiday& a, const Holiday& b) { return sys_days{a.Date} < sys_days{b.Date}; });
    return list;
}

// dd.MM.yyyy, the German short date the program reads as a key.
inline std::string DateKey(std::chrono::year_month_day d) {
    char text[16];
    std::snprintf(text, sizeof text, "%02u.%02u.%04d", static_cast<unsigned>(d.day()),
                  static_cast<unsigned>(d.month()), static_cast<int>(d.year()));
    return text;
}

// The content of "Feiertage.ini" for the years firstYear to firstYear + years - 1 (within
// kFirstHolidayYear to kLastHolidayYear): UTF-8 without byte-order mark, CRLF line ends.
// Nationwide holidays are entries; regional ones are commented out with ";" so that the user
// enables a state's holidays by deleting that character.
inline std::string FeiertageIni(int firstYear, int years) {
    const int lastYear = firstYear + years - 1;
    std::string out;
    auto line = [&](const std::string& text) {
        out += text;
        out += "\r\n";
    };
    // No comment may hold an equals sign: a line with one is a key=value line to the reader.
    line("; Gesetzliche Feiertage in Deutschland, " + std::to_string(firstYear) + " bis " +
         std::to_string(lastYear) + ".");
    line("; Eingetragen sind die bundesweiten Feiertage. Die Feiertage einzelner Länder stehen");
    line("; auskommentiert dabei: den Strichpunkt am Zeilenanfang löschen, dann zeigt der Kalender");
    line("; auch diesen Tag.");
    line("; Jede Zeile ist ein Tag: Datum (TT.MM.JJJJ), Gleichheitszeichen, Name. Zwei Einträge am");
    line("; selben Tag unterscheiden sich durch einen Zusatz hinter dem Datum, etwa 01.05.2008_2.");
    line("; BB Brandenburg, BE Berlin, BW Baden-Württemberg, BY Bayern, HB Bremen, HE Hessen,");
    line("; HH Hamburg, MV Mecklenburg-Vorpommern, NI Niedersachsen, NW Nordrhein-Westfalen,");
    line("; RP Rheinland-Pfalz, SH Schleswig-Holstein, SL Saarland, SN Sachsen, ST Sachsen-Anhalt,");
    line("; TH Thüringen");
    line("");
    line("[Feiertage]");
    for (int year = firstYear; year <= lastYear; ++year) {
        line("");
        line("; " + std::to_string(year));
        std::string previousKey;
        int sameDay = 1;
        for (const Holiday& h : HolidaysOf(std::chrono::year{year})) {
            std::string key = DateKey(h.Date);
            // A repeated key would read as its first value twice (Christi Himmelfahrt falls on
            // 1 May in 2008 and 2160): the second entry of a day gets a "_" suffix, which the
            // program ignores.
            if (key == previousKey) {
                key += '_';
                key += std::to_string(++sameDay);
            } else {
                previousKey = key;
                sameDay = 1;
            }
            if (h.States.empty())
                line(key + "=" + h.Name);
            else
                line(";" + key + "=" + h.Name + " (" + h.States + ")");
        }
    }
    return out;
}

} // namespace quindle::tools
