#include "kit/application.h"
#include "kit/headless/headless.h"
#include "common/maker.h"
#include "update/update_check.h"
#include <gtest/gtest.h>
#include <limits>

namespace quindle {
namespace {

namespace hl = kit::headless;
const char* kUrl = "http://127.0.0.1/pad/quindle.xml";
const char* kVersionKey = "\\StringFileInfo\\040704E4\\ProductVersion";

std::string Pad(const std::string& version, const std::string& y = "2016", const std::string& m = "5",
                const std::string& d = "26", const std::string& url = "https://www.velmora.de/quindle.zip") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<XML_DIZ_INFO><Program_Info>"
           "<Program_Name>Velmora Quindle</Program_Name><Program_Version>" +
           version +
           "</Program_Version>"
           "<Program_Release_Month>" +
           m + "</Program_Release_Month><Program_Release_Day>" + d +
           "</Program_Release_Day><Program_Release_Year>" + y +
           "</Program_Release_Year></Program_Info>"
           "<Web_Info><Download_URLs><Primary_Download_URL>" +
           url + "</Primary_Download_URL></Download_URLs></Web_Info></XML_DIZ_INFO>";
}

// A check as the program runs it: behind the exception boundary, which shows its failures.
void Check(const std::string& url, bool showMessages) {
    kit::Application.Guard([&] { TvelUpdateCheck::Check(url, showMessages); });
}

class UpdateCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        hl::Reset();
        kit::Application.Title = "Velmora Quindle";
        hl::SetVersionString(kVersionKey, "3.10");
    }
    // Runs a check and returns the one dialog it showed ("" heading for a plain box), or nothing.
    const hl::ShownDialog* Run(const std::string& pad, bool showMessages = true) {
        hl::SetUrl(kUrl, pad);
        Check(kUrl, showMessages);
        EXPECT_LE(hl::Dialogs().size(), 1u);
        EXPECT_EQ(kit::ScreenCursor(), kit::TCursor::Default);
        return hl::Dialogs().empty() ? nullptr : &hl::Dialogs().back();
    }
};

TEST(UpdateNumbers, DecimalNumberGrammar) {
    // Only the form decides: a number too small for a double reads as 0, one too large as infinity.
    const double inf = std::numeric_limits<double>::infinity();
    const std::pair<const char*, double> numbers[] = {
        {"3.10", 3.1},      {"3.2", 3.2},
        {"  3", 3},         {"+3.", 3},
        {"-.5", -0.5},      {"1e3", 1000},
        {"2.5E-1", 0.25},   {"10", 10},
        {"1e-400", 0},      {"-1e-400", 0},
        {"0.0001e-330", 0}, {"1e400", inf},
        {"-1e400", -inf},   {"12345678901234567890e300", inf},
        {"0.000e999", 0},
    };
    for (const auto& [text, expected] : numbers) {
        double v = 0;
        EXPECT_TRUE(ReadDecimalNumber(text, v)) << text;
        EXPECT_DOUBLE_EQ(v, expected) << text;
    }
    for (const char* text : {"3,2", "3.2.1", "", " ", "+", "-", "3.2 ", "Undefiniert", "1e", "1e+", ".",
                             "3..", "0x10", "\t3", "3 .2", "1.0a"}) {
        double v = 0;
        EXPECT_FALSE(ReadDecimalNumber(text, v)) << "'" << text << "'";
    }
}

TEST(UpdateNumbers, WholeNumberGrammar) {
    const std::pair<const char*, int> numbers[] = {
        {"2016", 2016}, {"  12", 12}, {"-3", -3},   {"+7", 7},  {"$1F", 31},
        {"x10", 16},    {"0x1f", 31}, {"0X10", 16}, {"007", 7},
    };
    for (const auto& [text, expected] : numbers) {
        int v = 0;
        EXPECT_TRUE(ReadWholeNumber(text, v)) << text;
        EXPECT_EQ(v, expected) << text;
    }
    for (const char* text : {"", " ", "12 ", "1.5", "Mai", "$", "0x", "99999999999", "1e3", "\t1"}) {
        int v = 0;
        EXPECT_FALSE(ReadWholeNumber(text, v)) << "'" << text << "'";
    }
}

TEST(UpdateNumbers, OnlyWebAddressesAreOpened) {
    for (const char* url : {"http://www.velmora.de/q.zip", "https://x.de", "HTTPS://X.DE/a?b=c"})
        EXPECT_TRUE(IsWebUrl(url)) << url;
    for (const char* url : {"file:///C:/Windows/system32/calc.exe", "C:\\Windows\\notepad.exe", "calc.exe",
                            "javascript:alert(1)", "http://", "https:///x", "http:// x", "ftp://x.de",
                            "\\\\server\\share\\setup.exe", "mailto:a@b.de", "http://x.de/a b", ""})
        EXPECT_FALSE(IsWebUrl(url)) << url;
}

TEST_F(UpdateCheckTest, NewerVersionOffersTheDownload) {
    hl::QueueDialogAnswer(kit::mrYes);
    const auto* d = Run(Pad("3.2"));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Heading, "Neue Programmversion verfügbar");
    EXPECT_EQ(d->Caption, "Bestätigen");
    EXPECT_EQ(d->Text,
              "Sie verwenden derzeit Velmora Quindle 3.10.\rEs ist eine neue Version 3.2 vom 26.05.2016 "
              "erhältlich.\r\rMöchten Sie die neue Version herunterladen?");
    EXPECT_EQ(d->Buttons, kit::mbYes | kit::mbNo);
    EXPECT_EQ(hl::ShellOpened(), std::vector<std::string>{"https://www.velmora.de/quindle.zip"});
}

// The server's texts come from the network: a dialog shows their first line, without control
// characters, cut to a length a dialog holds. The comparison still uses the whole version.
TEST_F(UpdateCheckTest, ServerTextsAreShownShortAndClean) {
    const std::string longVersion = "3.2" + std::string(60, '0') + "1";
    struct Case {
        std::string name, version;
        const char* shownName;
        std::string shownVersion;
    };
    const std::string hundred(100, 'N');
    const Case cases[] = {
        {std::string(5000, 'N'), "3.2", nullptr, "3.2"},
        {"Velmora Quindle\r\nZweite Zeile", "3.2", "Velmora Quindle", "3.2"},
        {"Vel\x01mo\tra\x7F Quindle\xC2\x85!", "3.2", "Velmora Quindle!", "3.2"},
        {"Größe", longVersion, "Größe", longVersion.substr(0, 32) + "…"},
        {std::string(99, 'N') + "ü", "3.2", nullptr, "3.2"}, // exactly 100 characters: not cut
    };
    for (const auto& c : cases) {
        hl::Reset();
        hl::SetVersionString(kVersionKey, "3.10");
        hl::QueueDialogAnswer(kit::mrNo);
        const std::string pad = Pad(c.version);
        const std::string withName = pad.substr(0, pad.find("Velmora Quindle")) + c.name +
                                     pad.substr(pad.find("Velmora Quindle") + 15);
        const auto* d = Run(withName);
        ASSERT_NE(d, nullptr);
        ASSERT_EQ(d->Heading, "Neue Programmversion verfügbar") << "a newer version, however long";
        std::string shownName = c.shownName ? c.shownName : c.name.size() == 5000 ? hundred + "…" : c.name;
        EXPECT_EQ(d->Text, "Sie verwenden derzeit " + shownName + " 3.10.\rEs ist eine neue Version " +
                               c.shownVersion +
                               " vom 26.05.2016 erhältlich.\r\rMöchten Sie die neue Version herunterladen?");
    }
}

TEST_F(UpdateCheckTest, AnAddressLongerThanBrowsersTakeIsNotShownNorOpened) {
    hl::QueueDialogAnswer(kit::mrYes);
    hl::SetUrl(kUrl, Pad("4", "2016", "5", "26", "https://www.velmora.de/" + std::string(3000, 'x')));
    Check(kUrl, true);
    ASSERT_EQ(hl::Dialogs().size(), 2u);
    EXPECT_EQ(hl::Dialogs()[1].Text, "Die Download-Adresse ist zu lang und wird nicht geöffnet.");
    EXPECT_TRUE(hl::ShellOpened().empty());
}

TEST_F(UpdateCheckTest, AnsweringNoOpensNothing) {
    hl::QueueDialogAnswer(kit::mrNo);
    Run(Pad("4"));
    EXPECT_TRUE(hl::ShellOpened().empty());
}

TEST_F(UpdateCheckTest, EqualOrOlderIsUpToDate) {
    for (const char* v : {"3.10", "3.1", "3.05", "-4"}) {
        hl::Reset();
        hl::SetVersionString(kVersionKey, "3.10");
        const auto* d = Run(Pad(v));
        ASSERT_NE(d, nullptr) << v;
        EXPECT_EQ(d->Heading, "Keine neue Programmversion verfügbar");
        EXPECT_EQ(d->Caption, "Informationen");
        EXPECT_EQ(d->Text, "Sie verwenden bereits die aktuelle Programmversion.");
        EXPECT_EQ(d->Buttons, kit::mbOK);
    }
}

TEST_F(UpdateCheckTest, FailuresAreShownInAPlainBoxOnlyWithMessages) {
    struct Case {
        std::optional<std::string> pad; // nothing: the download fails
        const char* local;
        const char* message;
    };
    const Case cases[] = {
        {std::nullopt, "3.10", "Die Versionsinformationen konnten nicht geladen werden."},
        {std::string("<XML_DIZ_INFO><Program_Info>"), "3.10",
         "Die Versionsinformationen konnten nicht geladen werden."},
        {Pad("3,2"), "3.10", "Die aktuelle Version konnte nicht ermittelt werden."},
        {Pad("3.2.1"), "3.10", "Die aktuelle Version konnte nicht ermittelt werden."},
        {Pad("4.0"), nullptr, "Lokale Version konnte nicht ermittelt werden."},
        {Pad("4.0", "2016", "2", "31"), "3.10", "Ungültiges Argument zum Codieren des Datums"},
        {Pad("4.0", "2016", "13", "1"), "3.10", "Ungültiges Argument zum Codieren des Datums"},
        {std::string(
             "<XML_DIZ_INFO><Program_Info><Program_Name>Q</Program_Name></Program_Info></XML_DIZ_INFO>"),
         "3.10", "Die Versionsinformationen sind unvollständig: das Element \"Program_Version\" fehlt."},
        {Pad("4.0", "2016", "5", "26", "file:///C:/Windows/system32/calc.exe"), "3.10",
         "Die Download-Adresse \"file:///C:/Windows/system32/calc.exe\" ist keine http- oder https-Adresse "
         "und wird "
         "nicht geöffnet."},
    };
    for (bool show : {true, false}) {
        for (const auto& c : cases) {
            hl::Reset();
            if (c.local) hl::SetVersionString(kVersionKey, c.local);
            if (c.pad) hl::SetUrl(kUrl, *c.pad);
            hl::QueueDialogAnswer(kit::mrYes);
            Check(kUrl, show);
            EXPECT_EQ(kit::ScreenCursor(), kit::TCursor::Default);
            EXPECT_TRUE(hl::ShellOpened().empty());
            const auto& dialogs = hl::Dialogs();
            const hl::ShownDialog* plain = nullptr;
            for (const auto& d : dialogs)
                if (d.Heading.empty()) plain = &d;
            if (!show) {
                EXPECT_EQ(plain, nullptr) << c.message;
                continue;
            }
            ASSERT_NE(plain, nullptr) << c.message;
            EXPECT_EQ(plain->Text, c.message);
            EXPECT_EQ(plain->Caption, "Velmora Quindle");
            EXPECT_EQ(plain->Type, kit::TMsgDlgType::Custom) << "no icon";
        }
    }
}

TEST_F(UpdateCheckTest, NonNumbersInTheReleaseDateFallBack) {
    hl::QueueDialogAnswer(kit::mrNo);
    const auto* d = Run(Pad("9", "Jahr", "Mai", "x"));
    ASSERT_NE(d, nullptr);
    EXPECT_NE(d->Text.find("vom 01.01.1980 erhältlich"), std::string::npos) << d->Text;
    hl::Reset();
    hl::SetVersionString(kVersionKey, "3.10");
    hl::QueueDialogAnswer(kit::mrNo);
    d = Run(Pad("9", "$7E0", " 0x0C", "+24"));
    EXPECT_NE(d->Text.find("vom 24.12.2016 erhältlich"), std::string::npos) << d->Text;
}

TEST_F(UpdateCheckTest, UpToDateIsSilentWithoutMessages) {
    EXPECT_EQ(Run(Pad("3.10"), false), nullptr);
    hl::QueueDialogAnswer(kit::mrNo);
    EXPECT_NE(Run(Pad("3.11"), false), nullptr) << "a newer version is offered either way";
}

TEST(UpdateCheck, PadUrlIsOnTheMakersServer) {
    EXPECT_EQ(PadUrl().rfind("http://", 0), 0u);
    EXPECT_EQ(PadUrl().substr(PadUrl().size() - 16), "/pad/quindle.xml");
}

} // namespace
} // namespace quindle
