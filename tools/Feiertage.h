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
//
// Every state lists its holidays in its own law; the notes below cite these by paragraph:
//   BB Gesetz über die Sonn- und Feiertage (Feiertagsgesetz, FTG)
//   BE Gesetz über die Sonn- und Feiertage
//   BW Gesetz über die Sonntage und Feiertage (Feiertagsgesetz, FTG)
//   BY Gesetz über den Schutz der Sonn- und Feiertage (Feiertagsgesetz, FTG)
//   HB Gesetz über die Sonn-, Gedenk- und Feiertage
//   HE Hessisches Feiertagsgesetz (HFeiertagsG)
//   HH Gesetz über Sonntage, Feiertage, Gedenktage und Trauertage (Feiertagsgesetz)
//   MV Gesetz über Sonn- und Feiertage (Feiertagsgesetz Mecklenburg-Vorpommern, FTG M-V)
//   NI Niedersächsisches Gesetz über die Feiertage (NFeiertagsG)
//   NW Gesetz über die Sonn- und Feiertage (Feiertagsgesetz NW)
//   RP Landesgesetz über den Schutz der Sonn- und Feiertage (Feiertagsgesetz, LFtG)
//   SH Gesetz über Sonn- und Feiertage (SFTG)
//   SL Gesetz über die Sonn- und Feiertage (Feiertagsgesetz, SFG)
//   SN Gesetz über Sonn- und Feiertage im Freistaat Sachsen (SächsSFG)
//   ST Gesetz über die Sonn- und Feiertage (FeiertG LSA)
//   TH Thüringer Feier- und Gedenktagsgesetz (ThürFGtG)
// The nine nationwide days stand in each of these lists (3 October also in the Einigungsvertrag,
// Art. 2 Abs. 2).
inline std::vector<Holiday> HolidaysOf(std::chrono::year y) {
    using namespace std::chrono;
    const int year = static_cast<int>(y);
    const sys_days easter{EasterSunday(y)};
    auto fromEaster = [&](int offset) { return year_month_day{easter + days{offset}}; };
    // States are listed in the alphabetical order of their full names (Brandenburg, Bremen, ...),
    // a state that keeps a holiday only in some of its municipalities or in one city last.
    // Reformationstag: BB § 2 Abs. 1, MV § 2 Abs. 1, SN § 1 Abs. 1, ST § 2, TH § 2 Abs. 1; from 2018
    // also HB § 2 Abs. 1, HH § 1, NI § 2 Abs. 1, SH § 2 Abs. 1. In 2017, the 500th anniversary,
    // every state made it a holiday for that year.
    const std::string reformation = year == 2017   ? ""
                                    : year >= 2018 ? "BB, HB, HH, MV, NI, SN, ST, SH, TH"
                                                   : "BB, MV, SN, ST, TH";
    std::vector<Holiday> list = {
        {y / January / 1, "Neujahr", ""},
        // BW § 1, BY Art. 1 Abs. 1 Nr. 1, ST § 2
        {y / January / 6, "Heilige Drei Könige", "BW, BY, ST"},
        {fromEaster(-2), "Karfreitag", ""},
        // BB § 2 Abs. 1 names Easter Sunday and Whit Sunday; elsewhere they are holidays only as
        // Sundays.
        {fromEaster(0), "Ostersonntag", "BB"},
        {fromEaster(1), "Ostermontag", ""},
        {y / May / 1, "Tag der Arbeit", ""},
        {fromEaster(39), "Christi Himmelfahrt", ""},
        {fromEaster(49), "Pfingstsonntag", "BB"}, // BB § 2 Abs. 1
        {fromEaster(50), "Pfingstmontag", ""},
        // BW § 1, BY Art. 1 Abs. 1 Nr. 1, HE § 1 Abs. 1, NW § 2 Abs. 1, RP § 2 Abs. 1, SL § 2 Abs. 1.
        // SN § 1 Abs. 1 and TH § 2 Abs. 2 leave it to an ordinance that names a few Catholic
        // municipalities: Sorbian ones near Bautzen (SN), the Eichsfeld and some more (TH).
        {fromEaster(60), "Fronleichnam", "BW, BY, HE, NW, RP, SL, SN teilweise, TH teilweise"},
        // BY Art. 1 Abs. 2: the city of Augsburg only, not the district around it.
        {y / August / 8, "Augsburger Friedensfest", "BY nur Stadt Augsburg"},
        // SL § 2 Abs. 1; BY Art. 1 Abs. 1 Nr. 2: the municipalities with more Catholic than
        // Protestant inhabitants, as the state's statistics office finds them (Art. 1 Abs. 3).
        {y / August / 15, "Mariä Himmelfahrt", "SL, BY teilweise"},
        {y / October / 3, "Tag der Deutschen Einheit", ""},
        {y / October / 31, "Reformationstag", reformation},
        // BW § 1, BY Art. 1 Abs. 1 Nr. 1, NW § 2 Abs. 1, RP § 2 Abs. 1, SL § 2 Abs. 1
        {y / November / 1, "Allerheiligen", "BW, BY, NW, RP, SL"},
        // SN § 1 Abs. 1; the other states gave it up after 1994.
        {BussUndBettag(y), "Buß- und Bettag", "SN"},
        {y / December / 25, "1. Weihnachtstag", ""},
        {y / December / 26, "2. Weihnachtstag", ""},
    };
    // Newer holidays: BE § 1 since 2019 and MV § 2 Abs. 1 since 2023; TH § 2 Abs. 1 since 2019.
    if (year >= 2019) list.push_back({y / March / 8, "Frauentag", year >= 2023 ? "BE, MV" : "BE"});
    if (year >= 2019) list.push_back({y / September / 20, "Weltkindertag", "TH"});
    // Berlin's one-time holidays, each written into BE § 1 by an amending law (2019 for 2020, 2024
    // for 2025 and 2028): the 75th and 80th anniversaries of the end of the war in Europe and the
    // 75th of the uprising of 17 June 1953. Brandenburg and Thüringen keep 8 May as a day of
    // remembrance only, which is no holiday.
    if (year == 2020 || year == 2025) list.push_back({y / May / 8, "Tag der Befreiung", "BE"});
    if (year == 2028) list.push_back({y / June / 17, "75. Jahrestag des Aufstandes vom 17. Juni 1953", "BE"});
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
    line("; TH Thüringen.");
    line("; Ein Zusatz hinter dem Kürzel grenzt ein: \"teilweise\" heißt nur in einem Teil der");
    line("; Gemeinden des Landes, \"nur Stadt Augsburg\" nur im Stadtgebiet von Augsburg.");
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
            if (h.States.empty()) line(key + "=" + h.Name);
            else line(";" + key + "=" + h.Name + " (" + h.States + ")");
        }
    }
    return out;
}

} // namespace quindle::tools
