#include "TestProgram.h"
#include "calendar/calendar_form.h"
#include "common/date_text.h"
#include "common/paths.h"
#include "kit/utf.h"

namespace quindle::test {
namespace {

const kit::TColor kLime = kit::Rgb(0, 255, 0), kYellow = kit::Rgb(255, 255, 0),
                  kSilver = kit::Rgb(192, 192, 192);

TEST(DateKey, ReadsLikeTheLocaleShortDate) {
    struct Case {
        const char* key;
        int y, m, d; // 0: no date
    };
    const Case german[] = {
        {"24.12.2016", 2016, 12, 24},
        {"24.12", 2016, 12, 24},
        {"24.12.", 0, 0, 0},
        {"24.12.2016.", 2016, 12, 24},
        {"24.12.2016..", 0, 0, 0},
        {"1.5.16", 2016, 5, 1},
        {"1.5.66", 1966, 5, 1},
        {"1.5.65", 2065, 5, 1},
        {"1.5.016", 16, 5, 1},
        {"1.5.0016", 16, 5, 1},
        {"24 . 12 . 2016", 2016, 12, 24},
        {" 24.12.2016 ", 2016, 12, 24},
        {"24.12.20161", 0, 0, 0},
        {"31.02.2016", 0, 0, 0},
        {"29.02.2016", 2016, 2, 29},
        {"29.02.2015", 0, 0, 0},
        {"24/12/2016", 0, 0, 0},
        {"..", 0, 0, 0},
        {"", 0, 0, 0},
        {"=", 0, 0, 0},
        {"99999999.99999.9999999", 0, 0, 0},
        {"24.12.2016 x", 0, 0, 0},
        {"0.1.2016", 0, 0, 0},
        {"1.13.2016", 0, 0, 0},
        {"24. 12", 2016, 12, 24},
        {"24\t.12", 0, 0, 0},
        {"1.1.10000", 0, 0, 0},
        {"31.12.1899", 1899, 12, 31},
        {"1.1.1", 2001, 1, 1},
        {"1.1.9999", 9999, 1, 1},
    };
    auto check = [](const Case& c, const kit::TFormatSettings& fs) {
        std::chrono::year_month_day d;
        const bool ok = ReadDateKey(c.key, fs, 2016, d);
        EXPECT_EQ(ok, c.y != 0) << c.key;
        if (ok && c.y) {
            EXPECT_EQ(d, std::chrono::year{c.y} / c.m / c.d) << c.key;
        }
    };
    for (const auto& c : german) check(c, kit::GermanFormatSettings());
    const Case english[] = {
        {"12/24/2016", 2016, 12, 24}, {"12/24", 2016, 12, 24}, {"24.12.2016", 0, 0, 0},
        {"5/1/65", 2065, 5, 1},       {"13/1/2016", 0, 0, 0},
    };
    for (const auto& c : english) check(c, kit::EnglishUSFormatSettings());
    kit::TFormatSettings iso = kit::GermanFormatSettings();
    iso.ShortDateFormat = "yyyy-MM-dd";
    iso.DateSeparator = "-";
    for (const auto& c :
         {Case{"2016-12-24", 2016, 12, 24}, Case{"12-24", 2016, 12, 24}, Case{"16-12-24", 2016, 12, 24}})
        check(c, iso);
}

// The list finds the first mark of a day among thousands, including days far apart and a later
// mark on a day that already has one (the list itself keeps both; the loader merges before adding).
TEST(EventList, FindsTheFirstMarkOfADay) {
    using std::chrono::days;
    TEventList list;
    const std::chrono::sys_days base{1899y / 12 / 31};
    EXPECT_EQ(list.Find(base), -1);
    for (int i = 0; i < 5000; ++i) list.Add({base + days{i * 733}, std::to_string(i)});
    list.Add({base + days{733}, "later"});
    for (int i = 0; i < 5000; ++i) ASSERT_EQ(list.Find(base + days{i * 733}), i);
    EXPECT_EQ(list.Find(base + days{1}), -1);
    EXPECT_EQ(list.Find(base - days{733}), -1);
    EXPECT_EQ(list[5000].Hint, "later");
}

class EventFilesTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        hl::SetToday(2016y / 6 / 15);
        IniFileName = "C:\\Daten\\Quindle.ini";
    }
    void Write(const char* file, const std::string& body) {
        hl::SetFile(std::string("C:\\Daten\\") + file, body);
    }
    const TEventMark* Mark(TFrmCal& cal, std::chrono::year_month_day d) {
        int i = cal.Events.Find(std::chrono::sys_days{d});
        return i < 0 ? nullptr : &cal.Events[static_cast<std::size_t>(i)];
    }
};

TEST_F(EventFilesTest, ThreeFilesGiveColouredMarksWithPrefixedHints) {
    Write("Feiertage.ini", "[Feiertage]\r\n24.12=Heiligabend\r\n01.01.2017=Neujahr = Jahresanfang\r\n");
    Write("Termine.ini", "[Termine]\r\n3.7.2016=Zahnarzt\r\n4.7.2016=\r\n");
    TFrmCal cal;
    ASSERT_EQ(cal.Events.Count(), 4u);
    const TEventMark* h = Mark(cal, 2016y / 12 / 24);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->Hint, "Feiertag: Heiligabend");
    EXPECT_EQ(h->Color, kit::clRed);
    EXPECT_EQ(h->FontColor, kit::clRed);
    EXPECT_EQ(h->Shape, TEventShape::evsNone);
    EXPECT_EQ(Mark(cal, 2017y / 1 / 1)->Hint, "Feiertag: Neujahr") << "cut at the '=' in the description";
    const TEventMark* t = Mark(cal, 2016y / 7 / 3);
    EXPECT_EQ(t->Hint, "Termin: Zahnarzt");
    EXPECT_EQ(t->Color, kYellow);
    EXPECT_EQ(t->FontColor, kit::clNone);
    EXPECT_EQ(t->Shape, TEventShape::evsCircle);
    EXPECT_EQ(Mark(cal, 2016y / 7 / 4)->Hint, "Termin: ") << "an empty description is the bare prefix";
    EXPECT_EQ(kit::ScreenCursor(), kit::TCursor::Default);
}

// Saved by an editor as "Unicode": the marks come out as from a UTF-8 file.
TEST_F(EventFilesTest, Utf16EventFilesGiveTheirMarks) {
    Write("Geburtstage.ini", "\xFF\xFE" + kit::Utf8ToUtf16("[Geburtstage]\r\n01.05.1986=Jürgen\r\n", false));
    Write("Termine.ini", "\xFE\xFF" + kit::Utf8ToUtf16("[Termine]\r\n3.7.2016=Café\r\n", true));
    TFrmCal cal;
    ASSERT_NE(Mark(cal, 2016y / 5 / 1), nullptr);
    EXPECT_EQ(Mark(cal, 2016y / 5 / 1)->Hint, "Geburtstag: Jürgen (30 Jahre, 01.05.1986)");
    ASSERT_NE(Mark(cal, 2016y / 7 / 3), nullptr);
    EXPECT_EQ(Mark(cal, 2016y / 7 / 3)->Hint, "Termin: Café");
}

TEST_F(EventFilesTest, BirthdaysRepeatWithAges) {
    Write("Geburtstage.ini", "[Geburtstage]\r\n01.05.1986=Max\r\n");
    TFrmCal cal;
    ASSERT_EQ(cal.Events.Count(), 9u) << "the birth date and 2014 to 2021";
    EXPECT_EQ(Mark(cal, 1986y / 5 / 1)->Hint, "Geburtstag: Max");
    EXPECT_EQ(Mark(cal, 2014y / 5 / 1)->Hint, "Geburtstag: Max (28 Jahre, 01.05.1986)");
    EXPECT_EQ(Mark(cal, 2021y / 5 / 1)->Hint, "Geburtstag: Max (35 Jahre, 01.05.1986)");
    EXPECT_EQ(Mark(cal, 2022y / 5 / 1), nullptr);
    EXPECT_EQ(Mark(cal, 2013y / 5 / 1), nullptr);
    EXPECT_EQ(Mark(cal, 2016y / 5 / 1)->Color, kLime);
}

TEST_F(EventFilesTest, AgesZeroOneTwoAndADayWithoutYear) {
    Write("Geburtstage.ini", "[Geburtstage]\r\n01.05=Neu\r\n2.3.2015=Ein Jahr\r\n");
    TFrmCal cal;
    EXPECT_EQ(Mark(cal, 2016y / 5 / 1)->Hint, "Geburtstag: Neu");
    EXPECT_EQ(Mark(cal, 2017y / 5 / 1)->Hint, "Geburtstag: Neu (1 Jahr, 01.05)");
    EXPECT_EQ(Mark(cal, 2018y / 5 / 1)->Hint, "Geburtstag: Neu (2 Jahre, 01.05)");
    EXPECT_EQ(Mark(cal, 2021y / 5 / 1)->Hint, "Geburtstag: Neu (5 Jahre, 01.05)");
    EXPECT_EQ(Mark(cal, 2015y / 5 / 1), nullptr) << "no anniversaries before the birth";
    EXPECT_EQ(Mark(cal, 2016y / 3 / 2)->Hint, "Geburtstag: Ein Jahr (1 Jahr, 2.3.2015)");
}

TEST_F(EventFilesTest, LeapDayBirthdaysFallOnThe28thInCommonYears) {
    Write("Geburtstage.ini", "[Geburtstage]\r\n29.02.1988=Lea\r\n");
    TFrmCal cal;
    EXPECT_EQ(Mark(cal, 2015y / 2 / 28)->Hint, "Geburtstag: Lea (27 Jahre, 29.02.1988)");
    EXPECT_EQ(Mark(cal, 2016y / 2 / 29)->Hint, "Geburtstag: Lea (28 Jahre, 29.02.1988)");
    EXPECT_EQ(Mark(cal, 2017y / 2 / 28)->Hint, "Geburtstag: Lea (29 Jahre, 29.02.1988)");
    EXPECT_EQ(Mark(cal, 2016y / 2 / 28), nullptr);
}

TEST_F(EventFilesTest, SameDayEventsMergeIntoABlueCircle) {
    Write("Feiertage.ini", "[Feiertage]\r\n24.12.2016=Heiligabend\r\n");
    Write("Geburtstage.ini", "[Geburtstage]\r\n24.12.1990=Eva\r\n");
    Write("Termine.ini", "[Termine]\r\n24.12.2016_1=Kirche\r\n24.12.2016_2=Essen\r\n_3=leer\r\n");
    TFrmCal cal;
    const TEventMark* m = Mark(cal, 2016y / 12 / 24);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Hint,
              "Feiertag: Heiligabend\rGeburtstag: Eva (26 Jahre, 24.12.1990)\rTermin: Kirche\rTermin: Essen");
    EXPECT_EQ(m->Shape, TEventShape::evsCircle);
    EXPECT_EQ(m->Color, kit::clBlue);
    EXPECT_EQ(m->FontColor, kSilver);
    EXPECT_EQ(cal.Events.Items().front().Date, std::chrono::sys_days{2016y / 12 / 24})
        << "first mark keeps its place";
}

TEST_F(EventFilesTest, RepeatedKeysGiveTheFirstValueTwice) {
    Write("Termine.ini", "[Termine]\r\n1.7.2016=A\r\n1.7.2016=B\r\n");
    TFrmCal cal;
    EXPECT_EQ(Mark(cal, 2016y / 7 / 1)->Hint, "Termin: A\rTermin: A");
}

TEST_F(EventFilesTest, The1899Boundary) {
    Write("Feiertage.ini", "[Feiertage]\r\n30.12.1899=zu früh\r\n31.12.1899=erster\r\n");
    Write("Geburtstage.ini", "[Geburtstage]\r\n30.12.1899=Alt\r\n");
    TFrmCal cal;
    EXPECT_EQ(cal.Events.Count(), 1u);
    EXPECT_EQ(Mark(cal, 1899y / 12 / 31)->Hint, "Feiertag: erster");
}

TEST_F(EventFilesTest, ALocaleWithSlashesSkipsDottedKeys) {
    kit::SetFormatSettings(kit::EnglishUSFormatSettings());
    Write("Termine.ini", "[Termine]\r\n24.12.2016=Punkt\r\n12/24/2016=Strich\r\n");
    TFrmCal cal;
    ASSERT_EQ(cal.Events.Count(), 1u);
    EXPECT_EQ(cal.Events[0].Hint, "Termin: Strich");
}

TEST_F(EventFilesTest, BadInputIsSkippedWithoutHarm) {
    std::string garbage;
    for (int i = 0; i < 20000; ++i) garbage += static_cast<char>((i * 7919) % 256);
    Write("Feiertage.ini", "[Feiertage]\r\n" + garbage + "\r\n24.12.2016=ok\r\n");
    Write("Geburtstage.ini", std::string("[Geburtstage]\r\n1.1.2000\0=nul\r\n..=x\r\n_=y\r\n==\r\n", 46) +
                                 "99999999.99999.9999999=z\r\n1.1.9998=spät\r\n");
    // UTF-16 little endian: no section the reader can see.
    Write("Termine.ini", std::string("\xFF\xFE[\0T\0e\0r\0m\0i\0n\0e\0]\0", 20));
    TFrmCal cal;
    EXPECT_NE(Mark(cal, 2016y / 12 / 24), nullptr);
    EXPECT_NE(Mark(cal, 9998y / 1 / 1), nullptr);
    // A NUL after a key is a control character and trimmed like a space: that birthday counts.
    EXPECT_NE(Mark(cal, 2016y / 1 / 1), nullptr);
    EXPECT_EQ(cal.Events.Count(), 1u + 9u + 1u) << "holiday, birthday with anniversaries, 9998";
}

TEST_F(EventFilesTest, MissingFolderFilesAndSectionsGiveNoMarks) {
    Write("Termine.ini", "[Andere]\r\n1.7.2016=x\r\n");
    TFrmCal cal;
    EXPECT_EQ(cal.Events.Count(), 0u);
    EXPECT_TRUE(hl::Dialogs().empty());
}

} // namespace
} // namespace quindle::test

namespace quindle::test {
namespace {

TEST_F(EventFilesTest, HugeFilesStayBounded) {
    const auto start = std::chrono::steady_clock::now();
    // A single line of 10 MB and a 50 MB file of short lines, most of them no dates.
    Write("Feiertage.ini", "[Feiertage]\r\n24.12.2016=" + std::string(10 << 20, 'x') + "\r\n");
    std::string big = "[Termine]\r\n";
    big.reserve(50 << 20);
    for (int i = 0; big.size() < (50u << 20); ++i)
        big += i % 1000 ? "kein datum " + std::to_string(i) + "=x\r\n"
                        : std::to_string(1 + i % 28) + ".3.2016=y\r\n";
    Write("Termine.ini", big);
    TFrmCal cal;
    EXPECT_EQ(Mark(cal, 2016y / 12 / 24)->Hint.size(), std::string("Feiertag: ").size() + 2047);
    EXPECT_NE(Mark(cal, 2016y / 3 / 1), nullptr);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
}

} // namespace
} // namespace quindle::test
