#include "common/date_text.h"
#include "kit/dates.h"
#include <gtest/gtest.h>

using namespace std::chrono;
using quindle::FormatDateTime;

namespace {

struct FormatCase {
    const char* pattern;
    year_month_day date;
    const char* german;
    const char* english;
};

TEST(DateText, FormatsThePatternCodesInGermanAndEnglish) {
    const FormatCase cases[] = {
        {"c", 2016y / 5 / 26, "26.05.2016", "5/26/2016"},
        {"ddddd", 2016y / 5 / 6, "06.05.2016", "5/6/2016"},
        {"dddddd", 2016y / 5 / 26, "Donnerstag, 26. Mai 2016", "Thursday, May 26, 2016"},
        {"yyyy-mm-dd", 2016y / 3 / 7, "2016-03-07", "2016-03-07"},
        {"d. mmmm yyyy", 2016y / 3 / 7, "7. März 2016", "7. March 2016"},
        {"d/ mmmm yyyy", 2016y / 3 / 7, "7. März 2016", "7/ March 2016"},
        // Letters are case-insensitive, as the system's own patterns use them.
        {"DD.MM.YYYY", 2016y / 1 / 2, "02.01.2016", "02.01.2016"},
        {"ddd dddd mmm yy", 2016y / 1 / 3, "So Sonntag Jan 16", "Sun Sunday Jan 16"},
        // Quoted text is copied as it stands, in either kind of quote.
        {"'day' d \"of\" m", 2016y / 1 / 3, "day 3 of 1", "day 3 of 1"},
        // An unterminated quote runs to the end; unknown letters are copied.
        {"d 'open", 2016y / 1 / 3, "3 open", "3 open"},
        {"qxd", 2016y / 1 / 3, "qx3", "qx3"},
        {"", 2016y / 1 / 3, "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatDateTime(c.pattern, c.date, kit::GermanFormatSettings()), c.german) << c.pattern;
        EXPECT_EQ(FormatDateTime(c.pattern, c.date, kit::EnglishUSFormatSettings()), c.english) << c.pattern;
    }
}

TEST(DateText, LocalePatternsNestAtMostTwoLevels) {
    kit::TFormatSettings fs = kit::GermanFormatSettings();
    fs.ShortDateFormat = "dddddd";   // the short date holds the long one...
    fs.LongDateFormat = "[ddddd] d"; // ...which holds the short one again: no endless loop
    EXPECT_EQ(FormatDateTime("dddddd", 2016y / 5 / 26, fs), "[] 26");
    EXPECT_EQ(FormatDateTime("c", 2016y / 5 / 26, fs), "");
}

TEST(DateText, SlashBecomesTheLocaleSeparatorOrNothing) {
    kit::TFormatSettings fs = kit::GermanFormatSettings();
    fs.DateSeparator = "-";
    EXPECT_EQ(FormatDateTime("d/m/yyyy", 2016y / 5 / 26, fs), "26-5-2016");
    fs.DateSeparator.clear();
    EXPECT_EQ(FormatDateTime("d/m/yyyy", 2016y / 5 / 26, fs), "2652016");
}

TEST(DateText, TimeCodesOfMidnightAndMinutesAfterHours) {
    kit::TFormatSettings fs = kit::GermanFormatSettings();
    // "mm" after "hh" means minutes, not the month.
    EXPECT_EQ(FormatDateTime("hh:mm dd.mm", 2016y / 5 / 26, fs), "00:00 26.05");
    EXPECT_EQ(FormatDateTime("h:nn:ss am/pm", 2016y / 5 / 26, fs), "0:00:00 am");
}

TEST(DateText, IsoWeekNumbers) {
    const std::pair<year_month_day, int> cases[] = {
        {2016y / 1 / 1, 53},   {2014y / 12 / 29, 1}, {2016y / 5 / 26, 21}, {2015y / 12 / 31, 53},
        {2018y / 12 / 31, 1},  {2021y / 1 / 3, 53},  {2021y / 1 / 4, 1},   {2026y / 12 / 11, 50},
        {2020y / 12 / 31, 53}, {2008y / 12 / 29, 1},
    };
    for (const auto& [date, week] : cases)
        EXPECT_EQ(kit::IsoWeek(sys_days{date}), week) << static_cast<int>(date.year());
}

} // namespace
