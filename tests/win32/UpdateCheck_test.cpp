// The update check against a real HTTP server on 127.0.0.1 and the system's MSXML.
#include "kit/application.h"
#include "kit/dialogs.h"
#include "kit/system.h"
#include "kit/xml.h"
#include "kit/win32/win32.h"
#include "update/update_check.h"
#include <gtest/gtest.h>
#include <commctrl.h>
#include <objbase.h>
#include <limits>
#include <vector>

namespace {

struct Shown {
    std::string heading, text, caption;
};

class UpdateCheckWin32 : public ::testing::Test {
protected:
    void SetUp() override {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        kit::Application.Title = "Velmora Quindle";
        const char* port = getenv("QUINDLE_PAD_PORT");
        if (!port) GTEST_SKIP() << "QUINDLE_PAD_PORT not set: the test script starts the PAD server";
        base = std::string("http://127.0.0.1:") + port;
        kit::win32::SetDialogHook([this](const std::string& h, const std::string& t, const std::string& c) {
            shown.push_back({h, t, c});
            return answer;
        });
        kit::win32::SetShellOpenHook([this](const std::string& url) { opened.push_back(url); });
    }
    void TearDown() override {
        kit::win32::SetDialogHook({});
        kit::win32::SetShellOpenHook({});
        CoUninitialize();
    }
    // Runs one check; returns its milliseconds. Exactly one dialog is expected.
    ULONGLONG Check(const std::string& path) {
        shown.clear();
        const ULONGLONG t0 = GetTickCount64();
        kit::Application.Guard([&] { quindle::TvelUpdateCheck::Check(base + path, true); });
        const ULONGLONG ms = GetTickCount64() - t0;
        EXPECT_EQ(shown.size(), 1u) << path;
        EXPECT_EQ(kit::ScreenCursor(), kit::TCursor::Default) << path;
        if (shown.empty()) shown.push_back({});
        return ms;
    }
    std::string base;
    int answer = kit::mrYes;
    std::vector<Shown> shown;
    std::vector<std::string> opened;
};

// The test program carries the program's version resource: ProductVersion 1.0.
TEST_F(UpdateCheckWin32, NewerEqualAndBadPadFiles) {
    Check("/pad/newer.xml");
    EXPECT_EQ(shown[0].heading, "Neue Programmversion verfügbar");
    EXPECT_EQ(shown[0].caption, "Bestätigen");
    EXPECT_EQ(shown[0].text, "Sie verwenden derzeit Velmora Quindle 1.0.\rEs ist eine neue Version 3.2 vom "
                             "26.05.2016 erhältlich.\r\rMöchten Sie die neue Version herunterladen?");
    EXPECT_EQ(opened, std::vector<std::string>{"https://www.velmora.de/quindle.zip"});
    Check("/pad/equal.xml");
    EXPECT_EQ(shown[0].heading, "Keine neue Programmversion verfügbar");
    EXPECT_EQ(shown[0].caption, "Informationen");
    Check("/pad/feb31.xml");
    EXPECT_EQ(shown[0].text, "Ungültiges Argument zum Codieren des Datums");
    EXPECT_EQ(shown[0].caption, "Velmora Quindle");
    // A download address that is a program: the user says yes, the shell gets nothing.
    opened.clear();
    shown.clear();
    kit::Application.Guard([&] { quindle::TvelUpdateCheck::Check(base + "/pad/exe.xml", true); });
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].heading, "Neue Programmversion verfügbar");
    EXPECT_NE(shown[1].text.find("wird nicht geöffnet"), std::string::npos) << shown[1].text;
    EXPECT_TRUE(opened.empty());
}

TEST_F(UpdateCheckWin32, LoadingFailuresAndTheirTimes) {
    struct Case {
        const char* path;
        unsigned long limitMs;
    };
    for (const Case& c : {Case{"/pad/missing.xml", 5000}, Case{"/pad/malformed.xml", 5000}}) {
        Check(c.path);
        EXPECT_EQ(shown[0].text, "Die Versionsinformationen konnten nicht geladen werden.") << c.path;
    }
    // Nothing listens on port 9 (discard) here: the connection is refused.
    shown.clear();
    const ULONGLONG t0 = GetTickCount64();
    kit::Application.Guard(
        [&] { quindle::TvelUpdateCheck::Check("http://127.0.0.1:9/pad/quindle.xml", true); });
    const ULONGLONG refused = GetTickCount64() - t0;
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Die Versionsinformationen konnten nicht geladen werden.");
    EXPECT_LT(refused, 5000u);
    // A server that accepts and never answers: reported when the bound runs out, not later.
    const ULONGLONG hung = Check("/hang");
    EXPECT_EQ(shown[0].text, "Die Versionsinformationen konnten nicht geladen werden.");
    EXPECT_GE(hung, quindle::TvelUpdateCheck::LoadTimeoutMs - 1000);
    EXPECT_LT(hung, quindle::TvelUpdateCheck::LoadTimeoutMs * 2 + 2000u);
    printf("refused: %llu ms, hung: %llu ms\n", refused, hung);
}

// Looks at the real task dialog while it is open: it and its two buttons lie inside the work area.
struct DialogCheck {
    RECT work{}, dialog{};
    std::vector<RECT> buttons;
    bool found = false;
};
DialogCheck* gCheck = nullptr;

void CALLBACK InspectAndAnswerNo(HWND, UINT, UINT_PTR id, DWORD) {
    HWND dlg = FindWindowW(L"#32770", L"Bestätigen");
    if (!dlg) return;
    KillTimer(nullptr, id);
    gCheck->found = true;
    GetWindowRect(dlg, &gCheck->dialog);
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    GetMonitorInfoW(MonitorFromWindow(dlg, MONITOR_DEFAULTTONEAREST), &mi);
    gCheck->work = mi.rcWork;
    EnumChildWindows(
        dlg,
        [](HWND child, LPARAM) -> BOOL {
            wchar_t cls[32] = {}, text[32] = {};
            GetClassNameW(child, cls, 32);
            GetWindowTextW(child, text, 32);
            if (lstrcmpiW(cls, L"Button") == 0 && IsWindowVisible(child) &&
                (lstrcmpW(text, L"&Ja") == 0 || lstrcmpW(text, L"&Nein") == 0 || lstrcmpW(text, L"Ja") == 0 ||
                 lstrcmpW(text, L"Nein") == 0 || lstrcmpW(text, L"&Yes") == 0 ||
                 lstrcmpW(text, L"&No") == 0)) {
                RECT r{};
                GetWindowRect(child, &r);
                gCheck->buttons.push_back(r);
            }
            return TRUE;
        },
        0);
    SendMessageW(dlg, TDM_CLICK_BUTTON, IDNO, 0);
}

bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// A PAD file whose program name runs to 5 000 characters: the question still fits the desktop,
// with both of its buttons where the mouse can reach them.
TEST_F(UpdateCheckWin32, TheDownloadQuestionFitsTheScreenWhateverTheServerSends) {
    kit::win32::SetDialogHook({});
    DialogCheck check;
    gCheck = &check;
    SetTimer(nullptr, 0, 500, InspectAndAnswerNo);
    kit::Application.Guard([&] { quindle::TvelUpdateCheck::Check(base + "/pad/longname.xml", true); });
    ASSERT_TRUE(check.found) << "a dialog captioned \"Bestätigen\"";
    EXPECT_TRUE(Inside(check.dialog, check.work)) << check.dialog.left << "," << check.dialog.top << " - "
                                                  << check.dialog.right << "," << check.dialog.bottom;
    EXPECT_LT(check.dialog.bottom - check.dialog.top, 400) << "a 100-character name, not 5 000";
    ASSERT_EQ(check.buttons.size(), 2u) << "Ja and Nein";
    for (const RECT& b : check.buttons) {
        EXPECT_TRUE(Inside(b, check.dialog));
        EXPECT_TRUE(Inside(b, check.work));
    }
    EXPECT_TRUE(opened.empty());
}

TEST_F(UpdateCheckWin32, TheXmlLoaderSelectsElementsAndHonoursTheEncoding) {
    auto doc = kit::NewXmlDocument();
    ASSERT_TRUE(doc->Load(base + "/pad/umlaut.xml", 5000));
    EXPECT_EQ(doc->SelectSingleNodeText("/XML_DIZ_INFO/Program_Info/Program_Version"), "2.0");
    EXPECT_EQ(doc->SelectSingleNodeText("/XML_DIZ_INFO/Web_Info/Download_URLs/Primary_Download_URL"),
              "https://www.velmora.de/über.zip")
        << "the declared Windows-1252 encoding is honoured";
    EXPECT_FALSE(doc->SelectSingleNodeText("/XML_DIZ_INFO/Program_Info/Nothing").has_value());
    EXPECT_FALSE(doc->SelectSingleNodeText("/Other/Program_Info").has_value());
    EXPECT_FALSE(doc->Load(base + "/pad/malformed.xml", 5000));
    EXPECT_FALSE(doc->Load(base + "/nothing-here", 5000)) << "404";
}

// The C library of Windows converts the versions: the same numbers as the native tests expect.
TEST(UpdateNumbersWin32, TheRuntimeReadsVersionsAsTheNativeTestsDo) {
    const double inf = std::numeric_limits<double>::infinity();
    const std::pair<const char*, double> numbers[] = {
        {"3.10", 3.1}, {"3.2", 3.2},   {"+3.", 3},       {"-.5", -0.5},    {"2.5E-1", 0.25},
        {"1e-400", 0}, {"1e400", inf}, {"-1e400", -inf}, {"0.000e999", 0}, {"12345678901234567890e300", inf},
    };
    for (const auto& [text, expected] : numbers) {
        double v = -1;
        EXPECT_TRUE(quindle::ReadDecimalNumber(text, v)) << text;
        EXPECT_DOUBLE_EQ(v, expected) << text;
    }
    double a = 0, b = 0;
    ASSERT_TRUE(quindle::ReadDecimalNumber("3.10", a) && quindle::ReadDecimalNumber("3.1", b));
    EXPECT_EQ(a, b) << "equal versions compare equal";
}

} // namespace
