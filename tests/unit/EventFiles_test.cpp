#include "EagerEventFiles.h"
#include "TestProgram.h"
#include "calendar/calendar_form.h"
#include "common/date_text.h"
#include "common/paths.h"
#include "kit/canvas.h"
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

// The list finds a day's mark among thousands, days far apart included; a later event on a day
// joins the day's mark, which keeps its place and its look, and the hint lists the events in the
// order they came, each made by the owner's builder from its number and the day.
TEST(EventList, OneMarkPerDayWithItsEventsInOrder) {
    using std::chrono::days;
    TEventList list;
    const std::chrono::sys_days base{1899y / 12 / 31};
    EXPECT_EQ(list.Find(base), -1);
    const TEventMark red{base, kit::clRed, kit::clRed, TEventShape::evsNone};
    bool added = false;
    for (int i = 0; i < 5000; ++i) {
        TEventMark m = red;
        m.Date = base + days{i * 733};
        ASSERT_EQ(list.Add(m, static_cast<std::uint32_t>(i), &added), static_cast<std::size_t>(i));
        ASSERT_TRUE(added);
    }
    EXPECT_EQ(list.Add({base + days{733}, kYellow, kit::clNone, TEventShape::evsCircle}, 7000, &added), 1u);
    EXPECT_FALSE(added);
    EXPECT_EQ(list.Add({base + days{733}, kYellow, kit::clNone, TEventShape::evsCircle}, 7001), 1u);
    EXPECT_EQ(list.Count(), 5000u);
    for (int i = 0; i < 5000; ++i) ASSERT_EQ(list.Find(base + days{i * 733}), i);
    EXPECT_EQ(list.Find(base + days{1}), -1);
    EXPECT_EQ(list.Find(base - days{733}), -1);
    EXPECT_EQ(list[1].Color, kit::clRed) << "the first event's look stays";
    EXPECT_EQ(list.EventCount(1), 3u);
    EXPECT_EQ(list.EventCount(0), 1u);
    EXPECT_EQ(list.Hint(1), "\r\r") << "no builder: events without text";
    list.SetHintBuilder([&](std::uint32_t event, std::chrono::sys_days day, std::string& out) {
        out += std::to_string(event) + "@" + std::to_string((day - base).count());
    });
    EXPECT_EQ(list.Hint(1), "1@733\r7000@733\r7001@733");
    EXPECT_EQ(list.Hint(4999), "4999@" + std::to_string(4999 * 733));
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
    std::string Hint(TFrmCal& cal, std::chrono::year_month_day d) {
        return cal.Cal.DayHint(std::chrono::sys_days{d});
    }
};

TEST_F(EventFilesTest, ThreeFilesGiveColouredMarksWithPrefixedHints) {
    Write("Feiertage.ini", "[Feiertage]\r\n24.12=Heiligabend\r\n01.01.2017=Neujahr = Jahresanfang\r\n");
    Write("Termine.ini", "[Termine]\r\n3.7.2016=Zahnarzt\r\n4.7.2016=\r\n");
    TFrmCal cal;
    ASSERT_EQ(cal.Events.Count(), 4u);
    const TEventMark* h = Mark(cal, 2016y / 12 / 24);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(Hint(cal, 2016y / 12 / 24), "Feiertag: Heiligabend");
    EXPECT_EQ(h->Color, kit::clRed);
    EXPECT_EQ(h->FontColor, kit::clRed);
    EXPECT_EQ(h->Shape, TEventShape::evsNone);
    EXPECT_EQ(Hint(cal, 2017y / 1 / 1), "Feiertag: Neujahr") << "cut at the '=' in the description";
    const TEventMark* t = Mark(cal, 2016y / 7 / 3);
    EXPECT_EQ(Hint(cal, 2016y / 7 / 3), "Termin: Zahnarzt");
    EXPECT_EQ(t->Color, kYellow);
    EXPECT_EQ(t->FontColor, kit::clNone);
    EXPECT_EQ(t->Shape, TEventShape::evsCircle);
    EXPECT_EQ(Hint(cal, 2016y / 7 / 4), "Termin: ") << "an empty description is the bare prefix";
    EXPECT_EQ(kit::ScreenCursor(), kit::TCursor::Default);
}

// Saved by an editor as "Unicode": the marks come out as from a UTF-8 file.
TEST_F(EventFilesTest, Utf16EventFilesGiveTheirMarks) {
    Write("Geburtstage.ini", "\xFF\xFE" + kit::Utf8ToUtf16("[Geburtstage]\r\n01.05.1986=Jürgen\r\n", false));
    Write("Termine.ini", "\xFE\xFF" + kit::Utf8ToUtf16("[Termine]\r\n3.7.2016=Café\r\n", true));
    TFrmCal cal;
    ASSERT_NE(Mark(cal, 2016y / 5 / 1), nullptr);
    EXPECT_EQ(Hint(cal, 2016y / 5 / 1), "Geburtstag: Jürgen (30 Jahre, 01.05.1986)");
    ASSERT_NE(Mark(cal, 2016y / 7 / 3), nullptr);
    EXPECT_EQ(Hint(cal, 2016y / 7 / 3), "Termin: Café");
}

TEST_F(EventFilesTest, BirthdaysRepeatWithAges) {
    Write("Geburtstage.ini", "[Geburtstage]\r\n01.05.1986=Max\r\n");
    TFrmCal cal;
    ASSERT_EQ(cal.Events.Count(), 9u) << "the birth date and 2014 to 2021";
    EXPECT_EQ(Hint(cal, 1986y / 5 / 1), "Geburtstag: Max");
    EXPECT_EQ(Hint(cal, 2014y / 5 / 1), "Geburtstag: Max (28 Jahre, 01.05.1986)");
    EXPECT_EQ(Hint(cal, 2021y / 5 / 1), "Geburtstag: Max (35 Jahre, 01.05.1986)");
    EXPECT_EQ(Mark(cal, 2022y / 5 / 1), nullptr);
    EXPECT_EQ(Mark(cal, 2013y / 5 / 1), nullptr);
    EXPECT_EQ(Mark(cal, 2016y / 5 / 1)->Color, kLime);
}

TEST_F(EventFilesTest, AgesZeroOneTwoAndADayWithoutYear) {
    Write("Geburtstage.ini", "[Geburtstage]\r\n01.05=Neu\r\n2.3.2015=Ein Jahr\r\n");
    TFrmCal cal;
    EXPECT_EQ(Hint(cal, 2016y / 5 / 1), "Geburtstag: Neu");
    EXPECT_EQ(Hint(cal, 2017y / 5 / 1), "Geburtstag: Neu (1 Jahr, 01.05)");
    EXPECT_EQ(Hint(cal, 2018y / 5 / 1), "Geburtstag: Neu (2 Jahre, 01.05)");
    EXPECT_EQ(Hint(cal, 2021y / 5 / 1), "Geburtstag: Neu (5 Jahre, 01.05)");
    EXPECT_EQ(Mark(cal, 2015y / 5 / 1), nullptr) << "no anniversaries before the birth";
    EXPECT_EQ(Hint(cal, 2016y / 3 / 2), "Geburtstag: Ein Jahr (1 Jahr, 2.3.2015)");
}

TEST_F(EventFilesTest, LeapDayBirthdaysFallOnThe28thInCommonYears) {
    Write("Geburtstage.ini", "[Geburtstage]\r\n29.02.1988=Lea\r\n");
    TFrmCal cal;
    EXPECT_EQ(Hint(cal, 2015y / 2 / 28), "Geburtstag: Lea (27 Jahre, 29.02.1988)");
    EXPECT_EQ(Hint(cal, 2016y / 2 / 29), "Geburtstag: Lea (28 Jahre, 29.02.1988)");
    EXPECT_EQ(Hint(cal, 2017y / 2 / 28), "Geburtstag: Lea (29 Jahre, 29.02.1988)");
    EXPECT_EQ(Mark(cal, 2016y / 2 / 28), nullptr);
}

TEST_F(EventFilesTest, SameDayEventsMergeIntoABlueCircle) {
    Write("Feiertage.ini", "[Feiertage]\r\n24.12.2016=Heiligabend\r\n");
    Write("Geburtstage.ini", "[Geburtstage]\r\n24.12.1990=Eva\r\n");
    Write("Termine.ini", "[Termine]\r\n24.12.2016_1=Kirche\r\n24.12.2016_2=Essen\r\n_3=leer\r\n");
    TFrmCal cal;
    const TEventMark* m = Mark(cal, 2016y / 12 / 24);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(Hint(cal, 2016y / 12 / 24),
              "Feiertag: Heiligabend\rGeburtstag: Eva (26 Jahre, 24.12.1990)\rTermin: Kirche\rTermin: Essen");
    EXPECT_EQ(m->Shape, TEventShape::evsCircle);
    EXPECT_EQ(m->Color, kit::clBlue);
    EXPECT_EQ(m->FontColor, kSilver);
    EXPECT_EQ(cal.Events[0].Date, std::chrono::sys_days{2016y / 12 / 24}) << "first mark keeps its place";
}

TEST_F(EventFilesTest, RepeatedKeysGiveTheFirstValueTwice) {
    Write("Termine.ini", "[Termine]\r\n1.7.2016=A\r\n1.7.2016=B\r\n");
    TFrmCal cal;
    EXPECT_EQ(Hint(cal, 2016y / 7 / 1), "Termin: A\rTermin: A");
}

TEST_F(EventFilesTest, The1899Boundary) {
    Write("Feiertage.ini", "[Feiertage]\r\n30.12.1899=zu früh\r\n31.12.1899=erster\r\n");
    Write("Geburtstage.ini", "[Geburtstage]\r\n30.12.1899=Alt\r\n");
    TFrmCal cal;
    EXPECT_EQ(cal.Events.Count(), 1u);
    EXPECT_EQ(Hint(cal, 1899y / 12 / 31), "Feiertag: erster");
}

TEST_F(EventFilesTest, ALocaleWithSlashesSkipsDottedKeys) {
    kit::SetFormatSettings(kit::EnglishUSFormatSettings());
    Write("Termine.ini", "[Termine]\r\n24.12.2016=Punkt\r\n12/24/2016=Strich\r\n");
    TFrmCal cal;
    ASSERT_EQ(cal.Events.Count(), 1u);
    EXPECT_EQ(cal.Cal.DayHint(cal.Events[0].Date), "Termin: Strich");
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
    EXPECT_EQ(Hint(cal, 2016y / 12 / 24).size(), std::string("Feiertag: ").size() + 2047);
    EXPECT_NE(Mark(cal, 2016y / 3 / 1), nullptr);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
}

} // namespace
} // namespace quindle::test

namespace quindle::test {
namespace {

// Every mark and every hint the calendar makes when asked equals what building them all at once
// while reading gives (EagerEventFiles.h), on the same files: order of the marks, their look, and
// each day's hint, asked for twice and in reverse order.
class LazyHintTest : public EventFilesTest {
protected:
    struct Files {
        const char* name;
        std::string holidays, birthdays, appointments;
        kit::TFormatSettings fs = kit::GermanFormatSettings();
        year_month_day today = 2016y / 6 / 15;
    };
    void ExpectSameAsEager(const Files& f) {
        SCOPED_TRACE(f.name);
        hl::Reset();
        hl::SetToday(f.today);
        IniFileName = "C:\\Daten\\Quindle.ini";
        kit::SetFormatSettings(f.fs);
        if (!f.holidays.empty()) Write("Feiertage.ini", f.holidays);
        if (!f.birthdays.empty()) Write("Geburtstage.ini", f.birthdays);
        if (!f.appointments.empty()) Write("Termine.ini", f.appointments);
        const std::vector<TEagerMark> eager = EagerEventMarks("C:\\Daten\\", f.today, f.fs);
        ASSERT_FALSE(eager.empty()) << "a fixture that marks nothing shows nothing";
        auto same = [&](const TFrmCal& cal, const TEventMark& m, const TEagerMark& e) {
            return m.Date == e.Date && m.Color == e.Color && m.FontColor == e.FontColor &&
                   m.Shape == e.Shape && cal.Cal.DayHint(m.Date) == e.Hint;
        };
        {
            // All marks at once (counted before any is shown): the same marks in the same order.
            TFrmCal cal;
            ASSERT_EQ(cal.Events.Count(), eager.size());
            for (std::size_t n = eager.size(), k = 0; k < 2 * n; ++k) {
                const std::size_t i = k < n ? n - 1 - k : k - n; // backwards, then forwards again
                ASSERT_TRUE(same(cal, cal.Events[i], eager[i])) << i << " " << eager[i].Hint;
            }
        }
        // As the window opens: 5 x 3 months on today, their marks made when painted, then the rest
        // when a day before or after them is looked up.
        TFrmCal cal;
        cal.Cal.SetBoundsRect({0, 0, 5 * 180 + 2, 3 * 180 + 2});
        cal.Cal.GoToDate(sys_days{f.today});
        kit::TNullCanvas canvas;
        cal.Cal.Paint(canvas);
        const sys_days first = cal.Cal.FirstDay(), end = cal.Cal.EndDay();
        std::size_t shown = 0;
        for (const TEagerMark& e : eager) {
            if (e.Date < first || e.Date >= end) continue;
            ++shown;
            const int i = cal.Events.Find(e.Date);
            ASSERT_GE(i, 0) << e.Hint;
            ASSERT_TRUE(same(cal, cal.Events[static_cast<std::size_t>(i)], e)) << e.Hint;
        }
        EXPECT_FALSE(cal.Events.Complete())
            << "the days on display are made first, alone (" << shown << " marks)";
        for (const TEagerMark& e : eager) {
            const int i = cal.Events.Find(e.Date);
            ASSERT_GE(i, 0) << e.Hint;
            ASSERT_TRUE(same(cal, cal.Events[static_cast<std::size_t>(i)], e)) << e.Hint;
        }
        EXPECT_EQ(cal.Events.Count(), eager.size());
    }
};

std::string Section(const char* name, const std::string& lines) {
    return "[" + std::string(name) + "]\r\n" + lines;
}

TEST_F(LazyHintTest, EqualsTheHintsBuiltWhileReading) {
    std::string manyOnOneDay, longValues, bad, generated[3];
    for (int i = 0; i < 3000; ++i)
        manyOnOneDay += "24.12.2016_" + std::to_string(i) + "=Termin " + std::to_string(i) + "\r\n";
    for (int n : {2046, 2047, 2048, 5000})
        longValues += std::to_string(n % 28 + 1) +
                      ".7.2016=" + std::string(static_cast<std::size_t>(n - 3), 'x') + "=y" + "\r\n";
    // Cut at 2047 bytes in the middle of a two-byte character: the half becomes U+FFFD.
    longValues += "9.7.2016=" + std::string(2046, 'a') + "\xC3\xA4\r\n";
    for (const char* v : {"\xC3", "\xFF\xFE", "\xE2\x82=x", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xC0\xAF",
                          "a\xE2\x82", "\x01\x02 x \x7F", "\xF0\x9F\x98\x80 ok"})
        bad += std::to_string(bad.size() % 28 + 1) + ".8.2016=" + v + "\r\n";
    // Lines of every kind, mixed by a fixed sequence: dates with and without years and suffixes,
    // repeated keys in both cases, no dates, empty values and values with "=".
    std::uint32_t r = 12345;
    auto next = [&](std::uint32_t n) {
        r = r * 1103515245u + 12345u;
        return (r >> 8) % n;
    };
    const char* values[] = {"A", "", "=", "a=b", "\"q\"", "'q'", "\"q'", "  x  ", "\xC3\xA4", "\xC3", "_"};
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 1500; ++i) {
            std::string key;
            switch (next(8)) {
            case 0: key = std::to_string(next(31) + 1) + "." + std::to_string(next(12) + 1); break;
            case 1:
                key = std::to_string(next(28) + 1) + "." + std::to_string(next(12) + 1) + "." +
                      std::to_string(next(99));
                break;
            case 2: key = "29.2." + std::to_string(1980 + next(40)); break;
            case 3: key = "kein datum " + std::to_string(next(50)); break;
            case 4: key = std::to_string(next(28) + 1) + ".6.2016_" + (next(2) ? "a" : "A"); break;
            default:
                key = std::to_string(next(28) + 1) + "." + std::to_string(next(12) + 1) + "." +
                      std::to_string(1890 + next(140));
                break;
            }
            generated[k] +=
                key + "=" + values[next(std::size(values))] + std::to_string(i % 3 ? i : 0) + "\r\n";
        }
    const Files cases[] = {
        {"the three files, several events on some days",
         Section("Feiertage",
                 "24.12.2016=Heiligabend\r\n1.1.2017=Neujahr = Jahresanfang\r\n3.10=Einheit\r\n"),
         Section("Geburtstage",
                 "24.12.1990=Eva\r\n3.10.1950=Otto\r\n01.05=Neu\r\n2.3.2015=Ein Jahr\r\n29.02.1988=Lea\r\n"),
         Section("Termine", "24.12.2016_1=Kirche\r\n24.12.2016_2=Essen\r\n_3=leer\r\n4.7.2016=\r\n")},
        {"repeated keys, also in other cases, and repeated sections",
         Section("Feiertage", "1.7.2016=A\r\n1.7.2016=B\r\n 1.7.2016 =C\r\n") +
             Section("feiertage", "2.7.2016=nicht\r\n"),
         Section("GEBURTSTAGE", "5.5.1970_x=Erster\r\n5.5.1970_X=Zweiter\r\n5.5.1970_x=Dritter\r\n"),
         "vorher=1\r\n" + Section("Andere", "3.7.2016=nicht\r\n") +
             Section(" Termine ", "3.7.2016_a=ja\r\n3.7.2016_A=nein\r\n")},
        {"many events on one day", "", "", Section("Termine", manyOnOneDay)},
        {"values of 2047 characters and more", Section("Feiertage", longValues), "", ""},
        {"bad UTF-8, control characters and quotes", "", Section("Geburtstage", bad),
         Section("Termine", bad + "10.8.2016=\"\xFF\"\r\n")},
        {"UTF-16 files, both byte orders, and a UTF-8 byte-order mark",
         "\xEF\xBB\xBF" + Section("Feiertage", "6.8.2016=Fest \xC3\xA4\r\n"),
         "\xFF\xFE" +
             kit::Utf8ToUtf16(
                 Section(
                     "Geburtstage",
                     "6.8.1980=J\xC3\xBCrgen \xF0\x9F\x98\x80\r\n6.8.1980=zweiter\r\n29.2.2000=Schalt\r\n"),
                 false),
         "\xFE\xFF" +
             kit::Utf8ToUtf16(Section("Termine", "6.8.2016=Caf\xC3\xA9 " + std::string(2100, 'u') + "\r\n"),
                              true)},
        {"keys that are no dates, the earliest day and the last years",
         Section(
             "Feiertage",
             "30.12.1899=zu "
             "frueh\r\n31.12.1899=erster\r\n=\r\n..=x\r\nabc=1\r\n24/12/2016=Strich\r\n1.1.9999=spaet\r\n"),
         Section("Geburtstage",
                 "30.12.1899=Alt\r\n31.12.1899=Sehr alt\r\n1.1.9998=Zukunft\r\n1.5.2030=Spaeter\r\n"),
         Section("Termine",
                 std::string("\x01 7.7.2016 \x02=Steuer\r7.7.2016\t=LF\n\r\n1.1.2000\0=nul\r\n", 45))},
        {"lines of every kind, mixed", Section("Feiertage", generated[0]),
         Section("Geburtstage", generated[1]), Section("Termine", generated[2])},
        {"a locale with slashes", Section("Feiertage", "12/24/2016=Strich\r\n24.12.2016=Punkt\r\n"),
         Section("Geburtstage", "2/29/88=Lea\r\n5/1=Max\r\n"), "", kit::EnglishUSFormatSettings()},
        {"the last years a calendar has", Section("Feiertage", "31.12.9999=Ende\r\n"),
         Section("Geburtstage",
                 "1.1.9990=Spaet\r\n29.2.9996=Schalt\r\n1.1.1800=Alt\r\n1.1.1900=Sehr alt\r\n"),
         "", kit::GermanFormatSettings(), 9997y / 6 / 15},
        {"anniversaries for 200 years", "",
         Section("Geburtstage", "1.1.1900=Zweihundert\r\n5.5.1905=Jung\r\n"), "", kit::GermanFormatSettings(),
         2101y / 6 / 15},
    };
    for (const Files& f : cases) ExpectSameAsEager(f);
}

// Large files as bench_events makes them, and a 10 MB value on one line.
TEST_F(LazyHintTest, EqualsTheHintsBuiltWhileReadingForLargeFiles) {
    std::string holidays = "[Feiertage]\r\n24.12.2016=" + std::string(10 << 20, 'x') + "\r\n",
                birthdays = "[Geburtstage]\r\n", appointments = "[Termine]\r\n";
    for (int i = 0; i < 30000; ++i) {
        const sys_days d = sys_days{1990y / 1 / 1} + days{(i * 37) % 12000};
        const year_month_day ymd{d};
        const std::string key = std::to_string(static_cast<unsigned>(ymd.day())) + "." +
                                std::to_string(static_cast<unsigned>(ymd.month())) + "." +
                                std::to_string(static_cast<int>(ymd.year())) + "_" + std::to_string(i);
        (i % 10 == 9 ? birthdays
         : i % 2     ? appointments
                     : holidays) += key + "=Ereignis " + std::to_string(i) + "\r\n";
    }
    ExpectSameAsEager({"large files", holidays, birthdays, appointments});
}

} // namespace
} // namespace quindle::test
