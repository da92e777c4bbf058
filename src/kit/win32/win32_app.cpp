// Application window, message loop, timers, clock, locale, screen, dialogs.
#include "win32.h"
#include "../application.h"
#include "../clock.h"
#include "../form.h"
#include "../locale.h"
#include "../system.h"
#include "../dialogs.h"
#include "../timer.h"
#include "../scope.h"
#include <algorithm>
#include <map>
#include <wtsapi32.h>
#include <vector>

namespace kit::win32 {

std::wstring Widen(const std::string& s) {
    if (s.empty()) return {};
    int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    std::wstring w(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), w.data(), n);
    return w;
}

std::string Narrow(const std::wstring& w) {
    if (w.empty()) return {};
    int n =
        WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), s.data(), n, nullptr, nullptr);
    return s;
}

HINSTANCE Instance() { return GetModuleHandleW(nullptr); }

namespace {

// SetDefaultDllDirectories and the LOAD_LIBRARY_SEARCH_* flags came with KB2533623 to Windows 7:
// where one is missing, so are the others.
using TSetDefaultDllDirectories = BOOL(WINAPI*)(DWORD);
TSetDefaultDllDirectories SetDefaultDllDirectoriesFunction() {
    static const auto fn = LibraryFunction<TSetDefaultDllDirectories>(GetModuleHandleW(L"kernel32.dll"),
                                                                      "SetDefaultDllDirectories");
    return fn;
}

} // namespace

void RestrictLibrarySearch() {
    if (auto setDefault = SetDefaultDllDirectoriesFunction();
        setDefault && setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32))
        return;
    // Without search flags: at least the current folder is no longer searched. The program's own
    // folder still is, which LoadSystemLibrary avoids by loading by full path.
    SetDllDirectoryW(L"");
}

HMODULE LoadSystemLibrary(const wchar_t* name) {
    if (SetDefaultDllDirectoriesFunction())
        return LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    return LoadSystemLibraryByPath(name);
}

HMODULE LoadSystemLibraryByPath(const wchar_t* name) {
    // A full path would pass the side-by-side store by: the common controls of version 6, which the
    // manifest asks for, are found by their name, which the activation context redirects first.
    ACTCTX_SECTION_KEYED_DATA redirected{};
    redirected.cbSize = sizeof(redirected);
    if (FindActCtxSectionStringW(0, nullptr, ACTIVATION_CONTEXT_SECTION_DLL_REDIRECTION, name, &redirected))
        return LoadLibraryW(name);
    wchar_t folder[MAX_PATH];
    const UINT n = GetSystemDirectoryW(folder, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return nullptr;
    return LoadLibraryW((std::wstring(folder, n) + L"\\" + name).c_str());
}

const TUxTheme& UxTheme() {
    static const TUxTheme api = [] {
        TUxTheme a;
        HMODULE m = LoadSystemLibrary(L"uxtheme.dll");
        a.EnableThemeDialogTexture =
            LibraryFunction<decltype(a.EnableThemeDialogTexture)>(m, "EnableThemeDialogTexture");
        a.DrawThemeParentBackground =
            LibraryFunction<decltype(a.DrawThemeParentBackground)>(m, "DrawThemeParentBackground");
        return a;
    }();
    return api;
}

namespace {

std::map<UINT_PTR, std::function<void()>*>& Timers() {
    static std::map<UINT_PTR, std::function<void()>*> timers;
    return timers;
}

// Set while WaitPumping waits.
bool gWaiting = false;

UINT TaskbarCreatedMessage() {
    static const UINT msg = RegisterWindowMessageW(L"TaskbarCreated");
    return msg;
}

// Sent by other programs (the setup) to the window of class VelmoraQuindleApp, title "Velmora
// Quindle": end as the menu's "Schließen" does.
UINT CloseRequestMessage() {
    static const UINT msg = RegisterWindowMessageW(L"Velmora.Quindle.Close");
    return msg;
}

LRESULT CALLBACK AppWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) noexcept {
#if defined(QUINDLE_COUNT_HANDLES)
    // A test build answers "Velmora.Quindle.Handles" with the handles it holds: GDI objects in
    // bits 0-19, USER objects in bits 20-39, the others from bit 40.
    static const UINT handlesMessage = RegisterWindowMessageW(L"Velmora.Quindle.Handles");
    if (msg == handlesMessage && msg != 0)
        return static_cast<LRESULT>(HeldHandles(THandleKind::Gdi)) |
               static_cast<LRESULT>(HeldHandles(THandleKind::User)) << 20 |
               static_cast<LRESULT>(HeldHandles(THandleKind::Other)) << 40;
#endif
    if (msg == TaskbarCreatedMessage() && msg != 0) {
        Application.Guard([] { BroadcastTaskbarCreated(); });
        return 0;
    }
    if (msg == CloseRequestMessage() && msg != 0) {
        Dispatch([] {
            if (Application.OnCloseRequest) Application.OnCloseRequest();
        });
        return 0;
    }
    switch (msg) {
    case WM_TIMER: {
        auto it = Timers().find(wp);
        if (it == Timers().end()) return 0;
        // The tick may destroy its own timer: nothing of the entry is touched after the call.
        // The kit's timer runs its handler behind the exception boundary.
        std::function<void()> tick = *it->second;
        tick();
        return 0;
    }
    case WM_TRAYNOTIFY:
        // A click on the icon during a wait waits too: back into the queue, which the wait leaves
        // alone (the shell may send the notification rather than post it).
        if (gWaiting) {
            PostMessageW(hwnd, msg, wp, lp);
            return 0;
        }
        DispatchTrayNotify(wp, lp); // the tray icon guards its handlers
        return 0;
    case WM_SETTINGCHANGE:
        if (lp && lstrcmpiW(reinterpret_cast<LPCWSTR>(lp), L"intl") == 0)
            Application.Guard([] { ReloadFormatSettings(); });
        // A new time zone comes as a settings change too.
        if (lp && lstrcmpiW(reinterpret_cast<LPCWSTR>(lp), L"TimeZone") == 0)
            Application.ClockEvent(TClockEvent::TimeChanged);
        if (wp == SPI_SETNONCLIENTMETRICS || wp == SPI_SETICONMETRICS)
            Application.Guard([] { RefreshTrayIcons(); });
        return 0;
    case WM_TIMECHANGE: Application.ClockEvent(TClockEvent::TimeChanged); return 0;
    case WM_POWERBROADCAST:
        if (wp == PBT_APMRESUMEAUTOMATIC || wp == PBT_APMRESUMESUSPEND)
            Application.ClockEvent(TClockEvent::Resumed);
        return TRUE;
    case WM_WTSSESSION_CHANGE:
        if (wp == WTS_SESSION_UNLOCK || wp == WTS_CONSOLE_CONNECT || wp == WTS_REMOTE_CONNECT)
            Application.ClockEvent(TClockEvent::SessionUnlocked);
        return 0;
    case WM_DISPLAYCHANGE:
    case WM_SYSCOLORCHANGE: Application.Guard([] { RefreshTrayIcons(); }); return 0;
    case WM_MEASUREITEM:
    case WM_DRAWITEM:
        if (MenuPictureMessage(msg, lp)) return TRUE;
        return DefWindowProcW(hwnd, msg, wp, lp);
    case WM_CLOSE:
        // Timers and the tray live on this window: a close request from outside must not destroy it.
        return 0;
    default: return DefWindowProcW(hwnd, msg, wp, lp);
    }
}

} // namespace

// Wine stamps the X input focus it sets with the time of the last message the thread took from
// its queue, and the X server ignores a focus change older than the last one. The shell's tray
// notifications are sent, not posted, and leave that time where it was, at times before the
// desktop process last took the focus (a click on the taskbar): the foreground then changes and
// the keys still go to the taskbar. A message posted to the window and taken at once brings the
// time up to now.
void TakeForeground(HWND hwnd) {
    constexpr UINT refreshTime = WM_APP + 2;
    if (RunsOnWine() && PostMessageW(hwnd, refreshTime, 0, 0)) {
        MSG msg;
        PeekMessageW(&msg, hwnd, refreshTime, refreshTime, PM_REMOVE);
    }
    SetForegroundWindow(hwnd);
}

HWND AppWindow() {
    static HWND hwnd = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = AppWndProc;
        wc.hInstance = Instance();
        wc.lpszClassName = L"VelmoraQuindleApp";
        RegisterClassW(&wc);
        // A top-level window (not message-only): only those hear broadcasts such as TaskbarCreated,
        // WM_TIMECHANGE and WM_POWERBROADCAST.
        HWND h = CreateWindowExW(WS_EX_TOOLWINDOW, wc.lpszClassName, L"Velmora Quindle", WS_POPUP, 0, 0, 0, 0,
                                 nullptr, nullptr, Instance(), nullptr);
        // Unlocking or reconnecting the session is told only to those who ask.
        using TRegister = BOOL(WINAPI*)(HWND, DWORD);
        if (auto reg = LibraryFunction<TRegister>(LoadSystemLibrary(L"wtsapi32.dll"),
                                                  "WTSRegisterSessionNotification"))
            reg(h, NOTIFY_FOR_THIS_SESSION);
        return h;
    }();
    return hwnd;
}

namespace {

// One message the wait handles: anything but keys, mouse and the tray icon's notifications, which
// keep their order in the queue. The ranges leave out also such messages posted rather than typed;
// messages sent from other threads and processes are handled inside PeekMessage whatever its filter.
bool PeekHandled(MSG& msg) {
    constexpr UINT kinds = PM_REMOVE | PM_QS_SENDMESSAGE | PM_QS_POSTMESSAGE | PM_QS_PAINT;
    constexpr std::pair<UINT, UINT> handled[] = {
        {0, WM_NCMOUSEMOVE - 1},
        {WM_NCXBUTTONDBLCLK + 1, WM_KEYFIRST - 1},
        {WM_KEYLAST + 1, WM_MOUSEFIRST - 1},
        {WM_MOUSELAST + 1, WM_TRAYNOTIFY - 1},
        {WM_TRAYNOTIFY + 1, 0xFFFFFFFF},
    };
    for (const auto& [first, last] : handled)
        if (PeekMessageW(&msg, nullptr, first, last, kinds)) return true;
    return false;
}

} // namespace

bool WaitPumping(HANDLE handle, ULONGLONG deadline) {
    const auto restore = ScopeExit([outer = gWaiting] { gWaiting = outer; });
    gWaiting = true;
    for (;;) {
        const ULONGLONG now = GetTickCount64();
        if (now >= deadline) return WaitForSingleObject(handle, 0) == WAIT_OBJECT_0;
        const DWORD slice = static_cast<DWORD>(std::min<ULONGLONG>(deadline - now, 0x7FFFFFFF));
        const DWORD woke = MsgWaitForMultipleObjectsEx(
            1, &handle, slice, QS_SENDMESSAGE | QS_POSTMESSAGE | QS_TIMER | QS_PAINT, 0);
        if (woke == WAIT_OBJECT_0) return true;
        if (woke != WAIT_OBJECT_0 + 1) continue; // the slice ran out: the deadline decides
        bool handled = false;
        MSG msg;
        while (PeekHandled(msg)) {
            if (msg.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(msg.wParam));
                return false;
            }
            handled = true;
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        // Woken for a message that stays queued (a held one): a short wait on the handle alone
        // keeps this loop from spinning.
        if (!handled && WaitForSingleObject(handle, 20) == WAIT_OBJECT_0) return true;
    }
}

UINT SystemDpi() {
    using Fn = UINT(WINAPI*)();
    static const Fn getDpiForSystem = reinterpret_cast<Fn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForSystem")));
    if (getDpiForSystem) return getDpiForSystem();
    unique_screen_dc dc(GetDC(nullptr));
    return static_cast<UINT>(GetDeviceCaps(dc.get(), LOGPIXELSY));
}

// The taskbar's own scale, asked afresh each time: the user may change the main screen's scale
// without signing out, and the process's system DPI stays as it was at the start.
UINT TaskbarDpi() {
    HWND taskbar = FindWindowW(L"Shell_TrayWnd", nullptr);
    return taskbar ? WindowDpi(taskbar) : SystemDpi();
}

int SystemMetricForDpi(int index, UINT dpi) {
    using Fn = int(WINAPI*)(int, UINT);
    static const Fn metricsForDpi =
        LibraryFunction<Fn>(GetModuleHandleW(L"user32.dll"), "GetSystemMetricsForDpi");
    if (metricsForDpi) return metricsForDpi(index, dpi);
    // Before Windows 10 1607: the system DPI's metric, scaled.
    return MulDiv(GetSystemMetrics(index), static_cast<int>(dpi), static_cast<int>(SystemDpi()));
}

int SmallIconSize() {
    const int size = SystemMetricForDpi(SM_CXSMICON, TaskbarDpi());
    return size > 0 ? size : 16;
}

} // namespace kit::win32

namespace kit {

using namespace kit::win32;

TColor ColorToRGB(TColor c) {
    if (!(c & clSystemColor)) return c;
    return static_cast<TColor>(GetSysColor(static_cast<int>(c & 0xFF)));
}

// The next local midnight as UTC, through the time zone's rules, so that a day of 23 or 25 hours
// (a daylight-saving change) still ends at midnight.
std::uint32_t MillisecondsToMidnight() {
    SYSTEMTIME local{};
    GetLocalTime(&local);
    FILETIME ft{};
    SystemTimeToFileTime(&local, &ft);
    ULARGE_INTEGER t{};
    t.LowPart = ft.dwLowDateTime;
    t.HighPart = ft.dwHighDateTime;
    t.QuadPart -= (local.wHour * 3600ull + local.wMinute * 60ull + local.wSecond) * 10000000ull +
                  local.wMilliseconds * 10000ull;
    t.QuadPart += 24ull * 3600 * 10000000; // tomorrow, 00:00 local
    ft.dwLowDateTime = t.LowPart;
    ft.dwHighDateTime = t.HighPart;
    SYSTEMTIME midnightLocal{}, midnightUtc{}, nowUtc{};
    FileTimeToSystemTime(&ft, &midnightLocal);
    GetSystemTime(&nowUtc);
    FILETIME a{}, b{};
    if (!TzSpecificLocalTimeToSystemTime(nullptr, &midnightLocal, &midnightUtc) ||
        !SystemTimeToFileTime(&midnightUtc, &a) || !SystemTimeToFileTime(&nowUtc, &b))
        return 60000;
    const long long diff = (static_cast<long long>(a.dwHighDateTime) << 32 | a.dwLowDateTime) -
                           (static_cast<long long>(b.dwHighDateTime) << 32 | b.dwLowDateTime);
    return static_cast<std::uint32_t>(std::clamp<long long>(diff / 10000, 1, 25ll * 3600 * 1000));
}

std::chrono::year_month_day Today() {
    SYSTEMTIME st;
    GetLocalTime(&st);
    return std::chrono::year{st.wYear} / std::chrono::month{st.wMonth} / std::chrono::day{st.wDay};
}

namespace {

std::string LocaleString(LCTYPE type) {
    wchar_t buf[256];
    // The user's regional settings, their own overrides included.
    int n = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, buf, 256);
    return n > 1 ? Narrow(std::wstring(buf, static_cast<std::size_t>(n - 1))) : std::string();
}

} // namespace

void ReloadFormatSettings() {
    TFormatSettings f;
    f.ShortDateFormat = LocaleString(LOCALE_SSHORTDATE);
    f.LongDateFormat = LocaleString(LOCALE_SLONGDATE);
    f.DateSeparator = LocaleString(LOCALE_SDATE);
    f.LongTimeFormat = LocaleString(LOCALE_STIMEFORMAT);
    f.ShortTimeFormat = LocaleString(LOCALE_SSHORTTIME);
    f.TimeSeparator = LocaleString(LOCALE_STIME);
    f.TimeAMString = LocaleString(LOCALE_S1159);
    f.TimePMString = LocaleString(LOCALE_S2359);
    for (int i = 0; i < 12; ++i) {
        f.LongMonthNames[static_cast<std::size_t>(i)] =
            LocaleString(LOCALE_SMONTHNAME1 + static_cast<LCTYPE>(i));
        f.ShortMonthNames[static_cast<std::size_t>(i)] =
            LocaleString(LOCALE_SABBREVMONTHNAME1 + static_cast<LCTYPE>(i));
    }
    // The system counts days from Monday; the format settings from Sunday.
    for (int i = 0; i < 7; ++i) {
        std::size_t slot = static_cast<std::size_t>((i + 1) % 7);
        f.LongDayNames[slot] = LocaleString(LOCALE_SDAYNAME1 + static_cast<LCTYPE>(i));
        f.ShortDayNames[slot] = LocaleString(LOCALE_SABBREVDAYNAME1 + static_cast<LCTYPE>(i));
    }
    SetFormatSettings(f);
}

namespace {

class Win32Timer : public TTimerPeer {
public:
    explicit Win32Timer(std::function<void()> tick) : FTick(std::move(tick)) {}
    ~Win32Timer() override { Stop(); }
    void Start(std::uint32_t ms) override {
        Stop();
        static UINT_PTR nextId = 1000;
        FId = nextId++;
        Timers()[FId] = &FTick;
        SetTimer(AppWindow(), FId, ms, nullptr);
    }
    void Stop() override {
        if (!FId) return;
        KillTimer(AppWindow(), FId);
        Timers().erase(FId);
        FId = 0;
    }

private:
    std::function<void()> FTick;
    UINT_PTR FId = 0;
};

} // namespace

std::unique_ptr<TTimerPeer> NewTimerPeer(std::function<void()> onTick) {
    return std::make_unique<Win32Timer>(std::move(onTick));
}

namespace {
class Win32Mutex : public TNamedMutexPeer {
public:
    explicit Win32Mutex(HANDLE h) : FHandle(h) {}

private:
    unique_handle FHandle;
};
} // namespace

std::unique_ptr<TNamedMutexPeer> CreateNamedMutex(const std::string& name, TMutexResult& result) {
    HANDLE h = CreateMutexW(nullptr, TRUE, Widen(name).c_str());
    DWORD err = GetLastError();
    if (!h) {
        result = TMutexResult::Failed;
        return nullptr;
    }
    result = err == ERROR_ALREADY_EXISTS ? TMutexResult::AlreadyExists : TMutexResult::Created;
    return std::make_unique<Win32Mutex>(h);
}

int ScreenWidth() { return GetSystemMetrics(SM_CXSCREEN); }
int ScreenHeight() { return GetSystemMetrics(SM_CYSCREEN); }

namespace {
TCursor gCursor = TCursor::Default;
}
void SetScreenCursor(TCursor c) {
    gCursor = c;
    SetCursor(LoadCursorW(nullptr, c == TCursor::HourGlass ? IDC_WAIT : IDC_ARROW));
}
TCursor ScreenCursor() { return gCursor; }

unsigned DoubleClickTime() { return GetDoubleClickTime(); }

bool HighContrast() {
    HIGHCONTRASTW hc{};
    hc.cbSize = sizeof(hc);
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(hc), &hc, 0) &&
           (hc.dwFlags & HCF_HIGHCONTRASTON);
}

std::string ExeFileName() {
    std::wstring buf(MAX_PATH, L'\0');
    while (true) {
        DWORD n = GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
        if (n < buf.size()) {
            buf.resize(n);
            return Narrow(buf);
        }
        buf.resize(buf.size() * 2);
    }
}

bool SetCurrentDir(const std::string& dir) { return SetCurrentDirectoryW(Widen(dir).c_str()) != 0; }

void QuitMessageLoop() { PostQuitMessage(0); }

void ExitProcessNow(int code) { ExitProcess(static_cast<UINT>(code)); }

} // namespace kit
