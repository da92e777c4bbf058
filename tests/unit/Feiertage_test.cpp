#include "../../tools/Feiertage.h"
#include "TestProgram.h"
#include "calendar/calendar_form.h"
#include "common/paths.h"
#include <memory>
#include <regex>

namespace quindle::test {
namespace {

using tools::BussUndBettag;
using tools::EasterSunday;
using tools::FeiertageIni;
using tools::HolidaysOf;

TEST(Feiertage, EasterSundayMatchesKnownDates) {
    // The earliest (22 March) and latest (25 April) possible dates, the two exceptions of Gauss's
    // rule (1954, 1981: 18 and 19 April instead of 25 and 26), century years and the years the
    // release files cover.
    const std::chrono::year_month_day known[] = {
        1583y / 4 / 10, 1818y / 3 / 22, 1943y / 4 / 25, 1954y / 4 / 18, 1961y / 4 / 2,  1981y / 4 / 19,
        2000y / 4 / 23, 2008y / 3 / 23, 2011y / 4 / 24, 2016y / 3 / 27, 2019y / 4 / 21, 2024y / 3 / 31,
        2025y / 4 / 20, 2026y / 4 / 5,  2027y / 3 / 28, 2035y / 3 / 25, 2038y / 4 / 25, 2049y / 4 / 18,
        2076y / 4 / 19, 2100y / 3 / 28, 2285y / 3 / 22, 4099y / 4 / 19,
    };
    for (const auto& d : known) EXPECT_EQ(EasterSunday(d.year()), d) << static_cast<int>(d.year());
}

TEST(Feiertage, BussUndBettagIsTheWednesdayBefore23November) {
    // One year for each weekday of 22 November; when that is a Wednesday it is the day itself.
    const std::chrono::year_month_day known[] = {
        2016y / 11 / 16, 2017y / 11 / 22, 2018y / 11 / 21, 2019y / 11 / 20,
        2020y / 11 / 18, 2021y / 11 / 17, 2025y / 11 / 19,
    };
    for (const auto& d : known) EXPECT_EQ(BussUndBettag(d.year()), d) << static_cast<int>(d.year());
}

// "dd.MM.yyyy Name (states)" per holiday, in the order given.
std::string Listing(const std::vector<tools::Holiday>& list) {
    std::string out;
    for (const auto& h : list) {
        out += tools::DateKey(h.Date) + " " + h.Name;
        if (!h.States.empty()) out += " (" + h.States + ")";
        out += "\n";
    }
    return out;
}

TEST(Feiertage, OneYearInDateOrder) {
    EXPECT_EQ(Listing(HolidaysOf(2026y)),
              "01.01.2026 Neujahr\n"
              "06.01.2026 Heilige Drei Könige (BW, BY, ST)\n"
              "08.03.2026 Frauentag (BE, MV)\n"
              "03.04.2026 Karfreitag\n"
              "05.04.2026 Ostersonntag (BB)\n"
              "06.04.2026 Ostermontag\n"
              "01.05.2026 Tag der Arbeit\n"
              "14.05.2026 Christi Himmelfahrt\n"
              "24.05.2026 Pfingstsonntag (BB)\n"
              "25.05.2026 Pfingstmontag\n"
              "04.06.2026 Fronleichnam (BW, BY, HE, NW, RP, SL, SN teilweise, TH teilweise)\n"
              "08.08.2026 Augsburger Friedensfest (BY nur Stadt Augsburg)\n"
              "15.08.2026 Mariä Himmelfahrt (SL, BY teilweise)\n"
              "20.09.2026 Weltkindertag (TH)\n"
              "03.10.2026 Tag der Deutschen Einheit\n"
              "31.10.2026 Reformationstag (BB, HB, HH, MV, NI, SN, ST, SH, TH)\n"
              "01.11.2026 Allerheiligen (BW, BY, NW, RP, SL)\n"
              "18.11.2026 Buß- und Bettag (SN)\n"
              "25.12.2026 1. Weihnachtstag\n"
              "26.12.2026 2. Weihnachtstag\n");
}

TEST(Feiertage, StatesFollowTheYearsTheLawsChanged) {
    struct Case {
        int year;
        const char* name;
        const char* states; // nullptr: no holiday of that name in that year
    };
    const Case cases[] = {
        {2016, "Reformationstag", "BB, MV, SN, ST, TH"},
        {2017, "Reformationstag", ""}, // nationwide, once
        {2018, "Reformationstag", "BB, HB, HH, MV, NI, SN, ST, SH, TH"},
        {2018, "Frauentag", nullptr},
        {2019, "Frauentag", "BE"},
        {2022, "Frauentag", "BE"},
        {2023, "Frauentag", "BE, MV"},
        {2018, "Weltkindertag", nullptr},
        {2019, "Weltkindertag", "TH"},
        // Berlin's one-time holidays stay in their years.
        {2019, "Tag der Befreiung", nullptr},
        {2020, "Tag der Befreiung", "BE"},
        {2021, "Tag der Befreiung", nullptr},
        {2025, "Tag der Befreiung", "BE"},
        {2030, "Tag der Befreiung", nullptr},
        {2027, "75. Jahrestag des Aufstandes vom 17. Juni 1953", nullptr},
        {2028, "75. Jahrestag des Aufstandes vom 17. Juni 1953", "BE"},
        {2029, "75. Jahrestag des Aufstandes vom 17. Juni 1953", nullptr},
    };
    for (const Case& c : cases) {
        const auto list = HolidaysOf(std::chrono::year{c.year});
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& h) { return h.Name == c.name; });
        if (!c.states) {
            EXPECT_EQ(it, list.end()) << c.year << " " << c.name;
        } else {
            ASSERT_NE(it, list.end()) << c.year << " " << c.name;
            EXPECT_EQ(it->States, c.states) << c.year << " " << c.name;
        }
    }
}

TEST(FeiertageIni, EveryLineIsAnEntryACommentedEntryOrACommentWithoutEquals) {
    const std::string text = FeiertageIni(2026, 10);
    ASSERT_GE(text.size(), 3u);
    EXPECT_NE(text.substr(0, 3), "\xEF\xBB\xBF") << "no byte-order mark";
    ASSERT_EQ(text.substr(text.size() - 2), "\r\n");
    const std::regex entry(R"(;?\d\d\.\d\d\.\d{4}(_\d)?=[^=;]+)");
    std::size_t pos = 0, entries = 0, commented = 0;
    bool inSection = false;
    while (pos < text.size()) {
        const std::size_t end = text.find("\r\n", pos);
        ASSERT_NE(end, std::string::npos);
        const std::string line = text.substr(pos, end - pos);
        pos = end + 2;
        ASSERT_EQ(line.find_first_of("\r\n"), std::string::npos) << "a lone CR or LF: " << line;
        if (line == "[Feiertage]") {
            EXPECT_FALSE(inSection) << "one section";
            inSection = true;
        } else if (std::regex_match(line, entry)) {
            EXPECT_TRUE(inSection) << line;
            ++(line[0] == ';' ? commented : entries);
        } else if (!line.empty()) {
            EXPECT_EQ(line[0], ';') << line;
            EXPECT_EQ(line.find('='), std::string::npos)
                << "a comment the reader would take as a key: " << line;
        }
    }
    EXPECT_EQ(entries, 90u) << "nine nationwide holidays a year";
    EXPECT_EQ(commented, 111u) << "eleven regional holidays a year and Berlin's one-time day in 2028";
}

// A state's holidays of one year as a user reads them off the file: the entries, and the commented
// entries whose list of states names the state by its abbreviation alone ("dd.MM.yyyy Name" each).
// An entry for only a part of the state ("BY teilweise", "BY nur Stadt Augsburg") goes to `partly`
// instead, with its restriction: "dd.MM.yyyy Name (teilweise)".
struct StateYear {
    std::string whole, partly;
};
StateYear ReadState(const std::string& text, const std::string& state) {
    static const std::regex entry(R"((;?)(\d\d\.\d\d\.\d{4})(?:_\d+)?=([^(]*?)(?: \((.*)\))?)");
    StateYear out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find("\r\n", pos);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(pos, end - pos);
        pos = end + 2;
        std::smatch m;
        if (!std::regex_match(line, m, entry)) continue;
        const std::string day = m[2].str() + " " + m[3].str();
        if (m[1].length() == 0) {
            out.whole += day + "\n";
            continue;
        }
        const std::string states = m[4].str();
        for (std::size_t from = 0; from < states.size();) {
            std::size_t comma = states.find(", ", from);
            if (comma == std::string::npos) comma = states.size();
            const std::string item = states.substr(from, comma - from);
            from = comma + 2;
            if (item == state) out.whole += day + "\n";
            else if (item.rfind(state + " ", 0) == 0)
                out.partly += day + " (" + item.substr(state.size() + 1) + ")\n";
        }
    }
    return out;
}

TEST(FeiertageIni, EachStateReadsItsHolidaysOffTheFile) {
    // Every state's public holidays in the year, from its holiday law (2026 for all; the years
    // before a state added a day; Berlin's one-time days), and the days it keeps only in part.
    struct Case {
        const char* state;
        int year;
        const char* whole;
        const char* partly;
    };
    const Case cases[] = {
        {"BB", 2026,
         "01.01.2026 Neujahr\n"
         "03.04.2026 Karfreitag\n"
         "05.04.2026 Ostersonntag\n"
         "06.04.2026 Ostermontag\n"
         "01.05.2026 Tag der Arbeit\n"
         "14.05.2026 Christi Himmelfahrt\n"
         "24.05.2026 Pfingstsonntag\n"
         "25.05.2026 Pfingstmontag\n"
         "03.10.2026 Tag der Deutschen Einheit\n"
         "31.10.2026 Reformationstag\n"
         "25.12.2026 1. Weihnachtstag\n"
         "26.12.2026 2. Weihnachtstag\n",
         ""},
        {"BE", 2026,
         "01.01.2026 Neujahr\n"
         "08.03.2026 Frauentag\n"
         "03.04.2026 Karfreitag\n"
         "06.04.2026 Ostermontag\n"
         "01.05.2026 Tag der Arbeit\n"
         "14.05.2026 Christi Himmelfahrt\n"
         "25.05.2026 Pfingstmontag\n"
         "03.10.2026 Tag der Deutschen Einheit\n"
         "25.12.2026 1. Weihnachtstag\n"
         "26.12.2026 2. Weihnachtstag\n",
         ""},
        {"BW", 2026,
         "01.01.2026 Neujahr\n"
         "06.01.2026 Heilige Drei Könige\n"
         "03.04.2026 Karfreitag\n"
         "06.04.2026 Ostermontag\n"
         "01.05.2026 Tag der Arbeit\n"
         "14.05.2026 Christi Himmelfahrt\n"
         "25.05.2026 Pfingstmontag\n"
         "04.06.2026 Fronleichnam\n"
         "03.10.2026 Tag der Deutschen Einheit\n"
         "01.11.2026 Allerheiligen\n"
         "25.12.2026 1. Weihnachtstag\n"
         "26.12.2026 2. Weihnachtstag\n",
         ""},
        {"BY", 2026,
         "01.01.2026 Neujahr\n"
         "06.01.2026 Heilige Drei Könige\n"
         "03.04.2026 Karfreitag\n"
         "06.04.2026 Ostermontag\n"
         "01.05.2026 Tag der Arbeit\n"
         "14.05.2026 Christi Himmelfahrt\n"
         "25.05.2026 Pfingstmontag\n"
         "04.06.2026 Fronleichnam\n"
         "03.10.2026 Tag der Deutschen Einheit\n"
         "01.11.2026 Allerheiligen\n"
         "25.12.2026 1. Weihnachtstag\n"
         "26.12.2026 2. Weihnachtstag\n",
         "08.08.2026 Augsburger Friedensfest (nur Stadt Augsburg)\n"
         "15.08.2026 Mariä Himmelfahrt (teilweise)\n"},
        {"HB", 2026,
         "01.01.2026 Neujahr\n"
         "03.04.2026 Karfreitag\n"
         "06.04.2026 Ostermontag\n"
         "01.05.2026 Tag der Arbeit\n"
         "14.05.2026 Christi Himmelfahrt\n"
         "25.05.2026 Pfingstmontag\n"
         "03.10.2026 Tag der Deutschen Einheit\n"
         "31.10.2026 Reformationstag\n"
         "25.12.2026 1. Weihnachtstag\n"
         "26.12.2026 2. Weihnachtstag\n",
         ""},
        {"HE", 2026,
         "01.01.2026 Neujahr\n"
         "03.04.2026 Karfreitag\n"
         "06.04.2026 Ostermontag\n"
         "01.05.2026 Tag der Arbeit\n"
         "14.05.2026 Christi Himmelfahrt\n"
         "25.05.2026 Pfingstmontag\n"
         "04.06.2026 Fronleichnam\n"
         "03.10.2026 Tag der Deutschen Einheit\n"
         "25.12.2026 1. Weihnachtstag\n"
         "26.12.2026 2. Weihnachtstag\n",
         ""},
        {"HH", 2026,
         "01.01.2026 Neujahr\n"
         "03.04.2026 Karfreitag\n"
         "06.04.2026 Ostermontag\n"
         "01.05.2026 Tag der Arbeit\n"
         "14.05.2026 Christi Himmelfahrt\n"
         "25.05.2026 Pfingstmontag\n"
         "03.10.2026 Tag der Deutschen Einheit\n"
         "31.10.2026 Reformationstag\n"
         "25.12.2026 1. Weihnachtstag\n"
         "26.12.2026 2. Weihnachtstag\n",
         ""},
        {"MV", 2026,
         "01.01.2026 Neujahr\n"
         "08.03.2026 Frauentag\n"
         "03.04.2026 Karfreitag\n"
         "06.04.2026 Ostermontag\n"
         "01.05.2026 Tag der Arbeit\n"
         "14.05.2026 Christi Himmelfahrt\n"
         "25.05.2026 Pfingstmontag\n"
         "03.10.2026 Tag der Deutschen Einheit\n"
         "31.10.2026 Reformationstag\n"
         "25.12.2026 1. Weihnachtstag\n"
         "26.12.2026 2. Weihnachtstag\n",
         ""},
        {"NI", 2026,
         "01.01.2026 Neujahr\n"
         "03.04.2026 Karfreitag\n"
         "06.04.2026 Ostermontag\n"
         "01.05.2026 Tag der Arbeit\n"
         "14.05.2026 Christi Himmelfahrt\n"
         "25.05.2026 Pfingstmontag\n"
         "03.10.2026 Tag der Deutschen Einheit\n"
         "31.10.2026 Reformationstag\n"
         "25.12.2026 1. Weihnachtstag\n"
         "26.12.2026 2. Weihnachtstag\n",
         ""},
        {"NW", 2026,
         "01.01.2026 Neujahr\n"
         "03.04.2026 Karfreitag\n"
         "06.04.2026 Ostermontag\n"
         "01.05.2026 Tag der Arbeit\n"
         "14.05.2026 Christi Himmelfahrt\n"
         "25.05.2026 Pfingstmontag\n"
         "04.06.2026 Fronleichnam\n"
         "03.10.2026 Tag der Deutschen Einheit\n"
         "01.11.2026 Allerheiligen\n"
         "25.12.2026 1. Weihnachtstag\n"
         "26.12.2026 2. Weihnachtstag\n",
         ""},
        {"RP", 2026,
         "01.01.2026 Neujahr\n"
         "03.04.2026 Karfreitag\n"
         "06.04.2026 Ostermontag\n"
         "01.05.2026 Tag der Arbeit\n"
         "14.05.2026 Christi Himmelfahrt\n"
         "25.05.2026 Pfingstmontag\n"
         "04.06.2026 Fronleichnam\n"
         "03.10.2026 Tag der Deutschen Einheit\n"
         "01.11.2026 Allerheiligen\n"
         "25.12.2026 1. Weihnachtstag\n"
         "26.12.2026 2. Weihnachtstag\n",
         ""},
        {"SH", 2026,
         "01.01.2026 Neujahr\n"
         "03.04.2026 Karfreitag\n"
         "06.04.2026 Ostermontag\n"
         "01.05.2026 Tag der Arbeit\n"
         "14.05.2026 Christi Himmelfahrt\n"
         "25.05.2026 Pfingstmontag\n"
         "03.10.2026 Tag der Deutschen Einheit\n"
         "31.10.2026 Reformationstag\n"
         "25.12.2026 1. Weihnachtstag\n"
         "26.12.2026 2. Weihnachtstag\n",
         ""},
        {"SL", 2026,
         "01.01.2026 Neujahr\n"
         "03.04.2026 Karfreitag\n"
         "06.04.2026 Ostermontag\n"
         "01.05.2026 Tag der Arbeit\n"
         "14.05.2026 Christi Himmelfahrt\n"
         "25.05.2026 Pfingstmontag\n"
         "04.06.2026 Fronleichnam\n"
         "15.08.2026 Mariä Himmelfahrt\n"
         "03.10.2026 Tag der Deutschen Einheit\n"
         "01.11.2026 Allerheiligen\n"
         "25.12.2026 1. Weihnachtstag\n"
         "26.12.2026 2. Weihnachtstag\n",
         ""},
        {"SN", 2026,
         "01.01.2026 Neujahr\n"
         "03.04.2026 Karfreitag\n"
         "06.04.2026 Ostermontag\n"
         "01.05.2026 Tag der Arbeit\n"
         "14.05.2026 Christi Himmelfahrt\n"
         "25.05.2026 Pfingstmontag\n"
         "03.10.2026 Tag der Deutschen Einheit\n"
         "31.10.2026 Reformationstag\n"
         "18.11.2026 Buß- und Bettag\n"
         "25.12.2026 1. Weihnachtstag\n"
         "26.12.2026 2. Weihnachtstag\n",
         "04.06.2026 Fronleichnam (teilweise)\n"},
        {"ST", 2026,
         "01.01.2026 Neujahr\n"
         "06.01.2026 Heilige Drei Könige\n"
         "03.04.2026 Karfreitag\n"
         "06.04.2026 Ostermontag\n"
         "01.05.2026 Tag der Arbeit\n"
         "14.05.2026 Christi Himmelfahrt\n"
         "25.05.2026 Pfingstmontag\n"
         "03.10.2026 Tag der Deutschen Einheit\n"
         "31.10.2026 Reformationstag\n"
         "25.12.2026 1. Weihnachtstag\n"
         "26.12.2026 2. Weihnachtstag\n",
         ""},
        {"TH", 2026,
         "01.01.2026 Neujahr\n"
         "03.04.2026 Karfreitag\n"
         "06.04.2026 Ostermontag\n"
         "01.05.2026 Tag der Arbeit\n"
         "14.05.2026 Christi Himmelfahrt\n"
         "25.05.2026 Pfingstmontag\n"
         "20.09.2026 Weltkindertag\n"
         "03.10.2026 Tag der Deutschen Einheit\n"
         "31.10.2026 Reformationstag\n"
         "25.12.2026 1. Weihnachtstag\n"
         "26.12.2026 2. Weihnachtstag\n",
         "04.06.2026 Fronleichnam (teilweise)\n"},
        // Before Niedersachsen (like Bremen, Hamburg, Schleswig-Holstein) added Reformationstag in 2018;
        // in 2017 it was every state's, an entry of its own that Brandenburg must not read twice.
        {"NI", 2016,
         "01.01.2016 Neujahr\n"
         "25.03.2016 Karfreitag\n"
         "28.03.2016 Ostermontag\n"
         "01.05.2016 Tag der Arbeit\n"
         "05.05.2016 Christi Himmelfahrt\n"
         "16.05.2016 Pfingstmontag\n"
         "03.10.2016 Tag der Deutschen Einheit\n"
         "25.12.2016 1. Weihnachtstag\n"
         "26.12.2016 2. Weihnachtstag\n",
         ""},
        {"BB", 2017,
         "01.01.2017 Neujahr\n"
         "14.04.2017 Karfreitag\n"
         "16.04.2017 Ostersonntag\n"
         "17.04.2017 Ostermontag\n"
         "01.05.2017 Tag der Arbeit\n"
         "25.05.2017 Christi Himmelfahrt\n"
         "04.06.2017 Pfingstsonntag\n"
         "05.06.2017 Pfingstmontag\n"
         "03.10.2017 Tag der Deutschen Einheit\n"
         "31.10.2017 Reformationstag\n"
         "25.12.2017 1. Weihnachtstag\n"
         "26.12.2017 2. Weihnachtstag\n",
         ""},
        // Before Berlin's Frauentag (2019) and Thüringen's Weltkindertag (2019).
        {"BE", 2018,
         "01.01.2018 Neujahr\n"
         "30.03.2018 Karfreitag\n"
         "02.04.2018 Ostermontag\n"
         "01.05.2018 Tag der Arbeit\n"
         "10.05.2018 Christi Himmelfahrt\n"
         "21.05.2018 Pfingstmontag\n"
         "03.10.2018 Tag der Deutschen Einheit\n"
         "25.12.2018 1. Weihnachtstag\n"
         "26.12.2018 2. Weihnachtstag\n",
         ""},
        {"TH", 2018,
         "01.01.2018 Neujahr\n"
         "30.03.2018 Karfreitag\n"
         "02.04.2018 Ostermontag\n"
         "01.05.2018 Tag der Arbeit\n"
         "10.05.2018 Christi Himmelfahrt\n"
         "21.05.2018 Pfingstmontag\n"
         "03.10.2018 Tag der Deutschen Einheit\n"
         "31.10.2018 Reformationstag\n"
         "25.12.2018 1. Weihnachtstag\n"
         "26.12.2018 2. Weihnachtstag\n",
         "31.05.2018 Fronleichnam (teilweise)\n"},
        // Before Mecklenburg-Vorpommern's Frauentag (2023).
        {"MV", 2022,
         "01.01.2022 Neujahr\n"
         "15.04.2022 Karfreitag\n"
         "18.04.2022 Ostermontag\n"
         "01.05.2022 Tag der Arbeit\n"
         "26.05.2022 Christi Himmelfahrt\n"
         "06.06.2022 Pfingstmontag\n"
         "03.10.2022 Tag der Deutschen Einheit\n"
         "31.10.2022 Reformationstag\n"
         "25.12.2022 1. Weihnachtstag\n"
         "26.12.2022 2. Weihnachtstag\n",
         ""},
        // Berlin's one-time holidays.
        {"BE", 2020,
         "01.01.2020 Neujahr\n"
         "08.03.2020 Frauentag\n"
         "10.04.2020 Karfreitag\n"
         "13.04.2020 Ostermontag\n"
         "01.05.2020 Tag der Arbeit\n"
         "08.05.2020 Tag der Befreiung\n"
         "21.05.2020 Christi Himmelfahrt\n"
         "01.06.2020 Pfingstmontag\n"
         "03.10.2020 Tag der Deutschen Einheit\n"
         "25.12.2020 1. Weihnachtstag\n"
         "26.12.2020 2. Weihnachtstag\n",
         ""},
        {"BE", 2025,
         "01.01.2025 Neujahr\n"
         "08.03.2025 Frauentag\n"
         "18.04.2025 Karfreitag\n"
         "21.04.2025 Ostermontag\n"
         "01.05.2025 Tag der Arbeit\n"
         "08.05.2025 Tag der Befreiung\n"
         "29.05.2025 Christi Himmelfahrt\n"
         "09.06.2025 Pfingstmontag\n"
         "03.10.2025 Tag der Deutschen Einheit\n"
         "25.12.2025 1. Weihnachtstag\n"
         "26.12.2025 2. Weihnachtstag\n",
         ""},
        {"BE", 2028,
         "01.01.2028 Neujahr\n"
         "08.03.2028 Frauentag\n"
         "14.04.2028 Karfreitag\n"
         "17.04.2028 Ostermontag\n"
         "01.05.2028 Tag der Arbeit\n"
         "25.05.2028 Christi Himmelfahrt\n"
         "05.06.2028 Pfingstmontag\n"
         "17.06.2028 75. Jahrestag des Aufstandes vom 17. Juni 1953\n"
         "03.10.2028 Tag der Deutschen Einheit\n"
         "25.12.2028 1. Weihnachtstag\n"
         "26.12.2028 2. Weihnachtstag\n",
         ""},
    };
    for (const Case& c : cases) {
        const StateYear read = ReadState(FeiertageIni(c.year, 1), c.state);
        EXPECT_EQ(read.whole, c.whole) << c.state << " " << c.year;
        EXPECT_EQ(read.partly, c.partly) << c.state << " " << c.year;
    }
}

// The generated file, read by the program itself: the calendar's marks.
class FeiertageIniTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        hl::SetToday(2026y / 6 / 15);
        IniFileName = "C:\\Quindle\\Daten\\Quindle.ini";
    }
    void TearDown() override {
        cal.reset();
        ProgramTest::TearDown();
    }
    void Load(const std::string& text) {
        hl::SetFile("C:\\Quindle\\Daten\\Feiertage.ini", text);
        cal = std::make_unique<TFrmCal>();
    }
    // The hint of the mark on a day; "-" when the day has none.
    std::string Hint(std::chrono::year_month_day d) {
        const int i = cal->Events.Find(std::chrono::sys_days{d});
        return i < 0 ? "-" : cal->Cal.DayHint(std::chrono::sys_days{d});
    }
    std::unique_ptr<TFrmCal> cal;
};

TEST_F(FeiertageIniTest, NationwideHolidaysAreMarkedAndRegionalOnesAreNot) {
    Load(FeiertageIni(2026, 10));
    EXPECT_EQ(cal->Events.Count(), 90u) << "ten years of nine holidays, nothing from the comments";
    struct Case {
        std::chrono::year_month_day day;
        const char* hint;
    };
    const Case cases[] = {
        {2026y / 1 / 1, "Feiertag: Neujahr"},
        {2026y / 4 / 3, "Feiertag: Karfreitag"},
        {2026y / 12 / 25, "Feiertag: 1. Weihnachtstag"},
        {2030y / 6 / 10, "Feiertag: Pfingstmontag"},
        {2035y / 3 / 23, "Feiertag: Karfreitag"},
        {2035y / 12 / 26, "Feiertag: 2. Weihnachtstag"},
        {2025y / 12 / 26, "-"},
        {2036y / 1 / 1, "-"},
        // regional, commented out
        {2027y / 1 / 6, "-"},
        {2026y / 6 / 4, "-"},
        {2026y / 10 / 31, "-"},
        {2026y / 11 / 18, "-"},
    };
    for (const Case& c : cases) EXPECT_EQ(Hint(c.day), c.hint) << tools::DateKey(c.day);
    const TEventMark& m = cal->Events[0];
    EXPECT_EQ(m.Color, kit::clRed);
    EXPECT_EQ(m.Shape, TEventShape::evsNone);
}

TEST_F(FeiertageIniTest, DeletingTheSemicolonEnablesARegionalHoliday) {
    std::string text = FeiertageIni(2026, 10);
    for (const char* line : {";06.01.2027=", ";18.11.2026="}) {
        const std::size_t at = text.find(std::string("\r\n") + line);
        ASSERT_NE(at, std::string::npos) << line;
        text.erase(at + 2, 1);
    }
    Load(text);
    EXPECT_EQ(cal->Events.Count(), 92u);
    EXPECT_EQ(Hint(2027y / 1 / 6), "Feiertag: Heilige Drei Könige (BW, BY, ST)");
    EXPECT_EQ(Hint(2026y / 11 / 18), "Feiertag: Buß- und Bettag (SN)");
}

TEST_F(FeiertageIniTest, TwoHolidaysOnOneDayKeepTheirOwnNames) {
    // Easter on 23 March 2008 puts Christi Himmelfahrt on 1 May.
    Load(FeiertageIni(2008, 1));
    EXPECT_EQ(cal->Events.Count(), 8u);
    EXPECT_EQ(Hint(2008y / 5 / 1), "Feiertag: Tag der Arbeit\rFeiertag: Christi Himmelfahrt");
}

} // namespace
} // namespace quindle::test
