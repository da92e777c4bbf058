// The update check against a real HTTP server on 127.0.0.1 and the system's MSXML.
#include "kit/application.h"
#include "kit/dialogs.h"
#include "kit/system.h"
#include "kit/xml.h"
#include "kit/win32/win32.h"
#include "update/update_check.h"
#include <gtest/gtest.h>
#include <commctrl.h>
#include <winhttp.h>
#include <objbase.h>
#include <algorithm>
#include <atomic>
#include <limits>
#include <thread>
#include <vector>

namespace {

struct Shown {
    std::string heading, text, caption;
};

// Watches a window of this thread while a check waits: its timer ticks, a message sent from another
// thread is answered, and a key pressed and a click on the tray icon wait until the check is over.
class Responsiveness {
public:
    Responsiveness() {
        WNDCLASSW wc{};
        wc.lpfnWndProc = &Responsiveness::WndProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"QuindleResponsivenessProbe";
        RegisterClassW(&wc);
        FWindow = CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                  wc.hInstance, nullptr);
        SetWindowLongPtrW(FWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        SetTimer(FWindow, 1, 100, nullptr);
        FApp = kit::win32::AppWindow(); // made here, on this thread, if it is not yet
        FThread = std::thread([this] { Ask(); });
    }
    ~Responsiveness() {
        Stop();
        DestroyWindow(FWindow);
    }
    void Stop() {
        FStop = true;
        if (FThread.joinable()) FThread.join();
        KillTimer(FWindow, 1);
    }
    void ExpectAnsweredDuring(ULONGLONG waitedMs, const char* what) {
        EXPECT_GE(FTicks, static_cast<int>(waitedMs / 100 / 2)) << what << ": the timer ticked";
        EXPECT_GE(FAnswers, 10) << what;
        EXPECT_LT(FSlowestAnswerMs, 1000u) << what << ": sent messages were answered";
        EXPECT_EQ(FKeys, 0) << what << ": the key waited";
        MSG msg;
        EXPECT_TRUE(PeekMessageW(&msg, FApp, kit::win32::WM_TRAYNOTIFY, kit::win32::WM_TRAYNOTIFY, PM_REMOVE))
            << what << ": the tray icon's notification waits in the queue";
        while (PeekMessageW(&msg, FWindow, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        EXPECT_EQ(FKeys, 1) << what << ": and is handled after";
    }

private:
    static LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
        auto* self = reinterpret_cast<Responsiveness*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (self && msg == WM_TIMER) ++self->FTicks;
        if (self && msg == WM_KEYDOWN) ++self->FKeys;
        if (msg == WM_APP) return 42;
        return DefWindowProcW(hwnd, msg, wp, lp);
    }
    // On another thread: asks every 200 ms, presses a key and clicks the icon once.
    void Ask() {
        for (int i = 0; !FStop; ++i) {
            const ULONGLONG t0 = GetTickCount64();
            DWORD_PTR answer = 0;
            if (SendMessageTimeoutW(FWindow, WM_APP, 0, 0, SMTO_NORMAL, 5000, &answer) && answer == 42)
                ++FAnswers;
            FSlowestAnswerMs = std::max<ULONGLONG>(FSlowestAnswerMs, GetTickCount64() - t0);
            if (i == 2) {
                PostMessageW(FWindow, WM_KEYDOWN, VK_SPACE, 0);
                SendMessageTimeoutW(FApp, kit::win32::WM_TRAYNOTIFY, 1, WM_LBUTTONDBLCLK, SMTO_NORMAL, 5000,
                                    &answer);
            }
            Sleep(200);
        }
    }
    HWND FWindow = nullptr, FApp = nullptr;
    std::thread FThread;
    std::atomic<bool> FStop{false};
    std::atomic<int> FAnswers{0};
    std::atomic<ULONGLONG> FSlowestAnswerMs{0};
    int FTicks = 0, FKeys = 0;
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
    // A server that accepts and never answers, and one that answers a byte a second (which keeps
    // each of WinHTTP's own limits happy for two minutes): reported when the one deadline runs out,
    // not later, and the program answers all the while.
    ULONGLONG slow[2] = {};
    int i = 0;
    for (const char* path : {"/hang", "/drip"}) {
        Responsiveness probe;
        const ULONGLONG ms = slow[i++] = Check(path);
        probe.Stop();
        EXPECT_EQ(shown[0].text, "Die Versionsinformationen konnten nicht geladen werden.") << path;
        EXPECT_GE(ms, quindle::TvelUpdateCheck::LoadTimeoutMs - 100) << path;
        EXPECT_LT(ms, quindle::TvelUpdateCheck::LoadTimeoutMs + 1500) << path;
        probe.ExpectAnsweredDuring(ms, path);
    }
    printf("refused: %llu ms, hung: %llu ms, dripping: %llu ms\n", refused, slow[0], slow[1]);
}

// The program ends while a check waits (the setup asked it to, say): the check ends at once,
// without a word, and the quit reaches the message loop.
TEST_F(UpdateCheckWin32, AQuitDuringTheWaitEndsTheCheckSilently) {
    shown.clear();
    const UINT_PTR timer = SetTimer(nullptr, 0, 1000, [](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        kit::Application.Terminate();
    });
    const ULONGLONG t0 = GetTickCount64();
    kit::Application.Guard([&] { quindle::TvelUpdateCheck::Check(base + "/hang", true); });
    const ULONGLONG ms = GetTickCount64() - t0;
    KillTimer(nullptr, timer);
    EXPECT_TRUE(shown.empty()) << shown.size()
                               << " dialogs, the first: " << (shown.empty() ? "" : shown[0].text);
    EXPECT_LT(ms, 3000u);
    MSG msg;
    EXPECT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the quit stays for the loop";
    kit::Application.Terminated = false;
}

// Windows ends the session while a check waits: the main window answers WM_QUERYENDSESSION at once
// with the settings saved, and WM_ENDSESSION ends the process in order. session_child.exe is such a
// program: its main window, the program's settings, an update check against /hang.
TEST_F(UpdateCheckWin32, TheSessionEndsWhileACheckWaits) {
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Velmora\\Quindle");
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring child = self;
    child = child.substr(0, child.rfind(L'\\') + 1) + L"session_child.exe";
    std::wstring command = L"\"" + child + L"\" " + kit::win32::Widen(base + "/hang");
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi{};
    ASSERT_TRUE(
        CreateProcessW(child.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        << kit::win32::Narrow(child);
    kit::win32::unique_handle process(pi.hProcess), thread(pi.hThread);
    HWND main = nullptr;
    for (int i = 0; i < 100 && !main; ++i, Sleep(50)) main = FindWindowW(nullptr, L"Quindle Session Child");
    ASSERT_NE(main, nullptr);
    Sleep(1500); // the check is waiting now
    ASSERT_EQ(WaitForSingleObject(process.get(), 0), static_cast<DWORD>(WAIT_TIMEOUT));
    DWORD_PTR answer = 0;
    const ULONGLONG t0 = GetTickCount64();
    ASSERT_TRUE(SendMessageTimeoutW(main, WM_QUERYENDSESSION, 0, ENDSESSION_CLOSEAPP, SMTO_ABORTIFHUNG, 5000,
                                    &answer));
    const ULONGLONG answeredMs = GetTickCount64() - t0;
    EXPECT_EQ(answer, static_cast<DWORD_PTR>(TRUE));
    EXPECT_LT(answeredMs, 1000u) << "not after the download's deadline";
    HKEY key = nullptr;
    DWORD values = 0;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Velmora\\Quindle", 0, KEY_READ, &key),
              ERROR_SUCCESS)
        << "the settings were saved";
    RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr, nullptr,
                     nullptr, nullptr);
    RegCloseKey(key);
    EXPECT_EQ(values, 14u);
    SendMessageTimeoutW(main, WM_ENDSESSION, TRUE, ENDSESSION_CLOSEAPP, SMTO_ABORTIFHUNG, 5000, &answer);
    ASSERT_EQ(WaitForSingleObject(process.get(), 5000), static_cast<DWORD>(WAIT_OBJECT_0)) << "it ended";
    DWORD code = 99;
    GetExitCodeProcess(process.get(), &code);
    EXPECT_EQ(code, 0u) << "ended by the session's end, in order (3: the check came back first)";
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Velmora\\Quindle");
}

// The proxy settings as Internet Options keeps them: the binary value Windows and Wine read for
// WinHttpGetIEProxyConfigForCurrentUser. flags: 1 direct, 2 a fixed proxy, 4 a script.
void SetUserProxy(DWORD flags, const std::string& proxy, const std::string& bypass,
                  const std::string& script) {
    std::string blob;
    auto dword = [&](DWORD v) { blob.append(reinterpret_cast<const char*>(&v), 4); };
    auto text = [&](const std::string& t) {
        dword(static_cast<DWORD>(t.size()));
        blob += t;
    };
    dword(0x46);
    dword(0);
    dword(flags);
    text(proxy);
    text(bypass);
    text(script);
    blob.append(32, '\0');
    HKEY key = nullptr;
    RegCreateKeyExW(HKEY_CURRENT_USER,
                    L"Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\Connections", 0,
                    nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr);
    RegSetValueExW(key, L"DefaultConnectionSettings", 0, REG_BINARY,
                   reinterpret_cast<const BYTE*>(blob.data()), static_cast<DWORD>(blob.size()));
    RegCloseKey(key);
}

// Where the system cannot apply the user's proxy settings itself (before 8.1), the download applies
// them: a host that resolves nowhere is reached through the proxy they name, the fixed one or the
// one a configuration script gives. (Wine takes the automatic access type, and ignores the settings
// with it: these go the older systems' way on purpose.)
TEST_F(UpdateCheckWin32, TheUsersProxyIsTakenWhereTheSystemDoesNotApplyIt) {
    const std::string nowhere = "http://quindle.invalid/pad/newer.xml";
    const std::string self = base.substr(std::string("http://").size());
    struct Case {
        const char* what;
        DWORD flags;
        std::string proxy, bypass, script;
        bool reached;
    } cases[] = {
        {"no proxy", 1, "", "", "", false},
        {"a fixed proxy", 3, self, "", "", true},
        {"a fixed proxy, per scheme", 3, "http=" + self, "", "", true},
        {"a fixed proxy the host bypasses", 3, self, "*.invalid;<local>", "", false},
        {"a configuration script", 5, "", "", base + "/proxy.pac", true},
        {"a script that is not there, and the fixed proxy", 7, self, "", base + "/nothing.pac", true},
    };
    for (const Case& c : cases) {
        SetUserProxy(c.flags, c.proxy, c.bypass, c.script);
        const auto body = kit::win32::Download(nowhere, 5000, kit::win32::TProxyMode::UserSettings);
        EXPECT_EQ(body.has_value(), c.reached) << c.what;
        if (body) {
            EXPECT_NE(body->find("<Program_Version>3.2</Program_Version>"), std::string::npos) << c.what;
        }
    }
    SetUserProxy(1, "", "", "");
    // The automatic way, which the program takes first, opens and loads wherever the system has it.
    EXPECT_TRUE(kit::win32::Download(base + "/pad/newer.xml", 5000).has_value());
}

TEST(ProxyPlan, TheUsersSettingsDecideWhatIsAsked) {
    using kit::win32::TUserProxy;
    struct Case {
        TUserProxy user;
        DWORD scriptFlags, detectFlags;
        std::wstring scriptUrl, proxy, bypass;
        bool secure = false;
    } cases[] = {
        {{false, L"", L"", L""}, 0, 0, L"", L"", L""},
        {{true, L"", L"", L""},
         WINHTTP_AUTOPROXY_AUTO_DETECT,
         WINHTTP_AUTO_DETECT_TYPE_DHCP | WINHTTP_AUTO_DETECT_TYPE_DNS_A,
         L"",
         L"",
         L""},
        {{false, L"http://wpad/p.pac", L"", L""},
         WINHTTP_AUTOPROXY_CONFIG_URL,
         0,
         L"http://wpad/p.pac",
         L"",
         L""},
        {{true, L"http://wpad/p.pac", L"proxy:8080", L"<local>"},
         WINHTTP_AUTOPROXY_AUTO_DETECT | WINHTTP_AUTOPROXY_CONFIG_URL,
         WINHTTP_AUTO_DETECT_TYPE_DHCP | WINHTTP_AUTO_DETECT_TYPE_DNS_A,
         L"http://wpad/p.pac",
         L"proxy:8080",
         L"<local>"},
        {{false, L"", L"proxy:8080", L"*.intern;<local>"}, 0, 0, L"", L"proxy:8080", L"*.intern;<local>"},
        // A bypass list without a proxy bypasses nothing.
        {{false, L"", L"", L"<local>"}, 0, 0, L"", L"", L""},
        // A proxy per scheme: the one for the address's, else the one for all, else none.
        {{false, L"", L"http=a:80;https=b:443", L""}, 0, 0, L"", L"a:80", L""},
        {{false, L"", L"http=a:80;https=b:443", L""}, 0, 0, L"", L"b:443", L"", true},
        {{false, L"", L"ftp=c:21 HTTP=a:80", L""}, 0, 0, L"", L"a:80", L""},
        {{false, L"", L"ftp=c:21;d:8080", L"<local>"}, 0, 0, L"", L"d:8080", L"<local>", true},
        {{false, L"", L"ftp=c:21", L"<local>"}, 0, 0, L"", L"", L""},
    };
    for (const Case& c : cases) {
        const kit::win32::TProxyPlan plan = kit::win32::PlanUserProxy(c.user, c.secure);
        const std::string what =
            kit::win32::Narrow(c.user.ScriptUrl + L"|" + c.user.Proxy + L"|" + c.user.Bypass) +
            (c.user.AutoDetect ? " detect" : "");
        EXPECT_EQ(plan.ScriptFlags, c.scriptFlags) << what;
        EXPECT_EQ(plan.DetectFlags, c.detectFlags) << what;
        EXPECT_EQ(plan.ScriptUrl, c.scriptUrl) << what;
        EXPECT_EQ(plan.Proxy, c.proxy) << what;
        EXPECT_EQ(plan.Bypass, c.bypass) << what;
    }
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
