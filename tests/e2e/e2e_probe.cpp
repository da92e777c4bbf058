// A small Win32 helper for the end-to-end tests and the benchmark, run under Wine beside the program:
//   windows                 visible top-level windows: class, title, rect
//   tooltip                 the text of the visible tooltip windows
//   wait-window TITLE MS    waits until a visible window with that title exists (exit 0) or times out (1)
//   wait-gone TITLE MS      waits until no window with that title exists
//   mem EXE                 private bytes of the running process with that file name
//   intl                    broadcasts WM_SETTINGCHANGE "intl"
//   timechange              broadcasts WM_TIMECHANGE, as after setting the clock
//   close TITLE             sends WM_CLOSE to a visible window with that title
//   tray-children           the child windows of the taskbar: class, visible, rect
//   workarea                the work area of the primary monitor: left,top,width,height
//   clipboard               the clipboard's Unicode text
//   resize TITLE W H        gives a visible window with that title the outer size W x H, keeping
//                           its bottom right corner where it is
//   find CLASS TITLE        exit 0 when a window of that class and title exists (hidden ones too)
//   hold CLASS TITLE MS     makes a hidden window of that class and title that answers nothing of
//                           its own (a copy that does not end when asked) and keeps it for MS
//                           milliseconds or until it gets WM_CLOSE
//   close-class CLASS TITLE posts WM_CLOSE to the window of that class and title (hidden ones too)
//   focus                   the window with the keyboard focus: class, accessible name and value
//   set-clipboard TEXT      puts TEXT on the clipboard as Unicode text
//   settext-focus TEXT      sends WM_SETTEXT with TEXT to the window with the focus (from this
//                           process, as another program would) and prints its answer
//   acc TITLE               what a screen reader reads in the visible window with that title: for
//                           each child window, its accessible object and that object's parts, one
//                           line each: window-number, child id, role, state, name, value,
//                           description, screen rectangle x,y,w,h (tab-separated); "focus" lines
//                           name the focused part
//   tooltip-rect            each visible tooltip: its rectangle x,y,w,h, a tab, its text with
//                           each line break as "|"
//   private                 the running program's private bytes: its committed private memory, summed
//                           over its address space with VirtualQueryEx (what Windows counts as its
//                           private bytes; Wine's GetProcessMemoryInfo gives no figure for another
//                           process), then GetProcessMemoryInfo's PrivateUsage
//   handles                 the handles the running program holds by its own count (a build with
//                           QUINDLE_COUNT_HANDLES): "gdi user other", then what GetGuiResources says
//                           of its process, "gdi user" (Wine counts nothing: 0 0)
// The soak test's rounds, driven as the user's clicks drive the program: by the messages they post
// to its application window (the tray icon's notifications) and to its windows and menus. Each
// prints "N rounds in MS ms" and fails (exit 1) at the first round that does not come through.
//   soak-calendar N         the tray icon's double click opens the calendar, WM_CLOSE closes it
//   soak-info N             a right click on the icon and Down, Return in the menu open the
//                           Info/Settings window, WM_CLOSE hides it
//   soak-menu N             a right click opens the tray menu, Escape dismisses it
//   soak-clock N FILE DAY   the faked clock (a libfaketime timestamp file, Windows path) across
//                           midnight N times: DAY 23:59:59, then the next day 00:00:01, and so on,
//                           each time with WM_TIMECHANGE
//   soak-date N FILE DAY    N date checks and icon refreshes: the clock on DAY and on the day after
//                           by turns, each time WM_TIMECHANGE, TaskbarCreated and WM_SETTINGCHANGE "intl"
#include <windows.h>
#include <oleacc.h>
#include <psapi.h>
#include <tlhelp32.h>
#include <chrono>
#include <cstdio>
#include <string>

namespace {

void Print(const std::wstring& w) {
    int n =
        WideCharToMultiByte(CP_UTF8, 0, w.c_str(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.c_str(), static_cast<int>(w.size()), s.data(), n, nullptr, nullptr);
    fwrite(s.data(), 1, s.size(), stdout);
}

std::wstring Text(HWND h) {
    static wchar_t buf[4096];
    buf[0] = 0;
    SendMessageTimeoutW(h, WM_GETTEXT, 4096, reinterpret_cast<LPARAM>(buf), SMTO_ABORTIFHUNG, 1000, nullptr);
    buf[4095] = 0;
    return buf;
}

BOOL CALLBACK ListWindows(HWND h, LPARAM) {
    if (!IsWindowVisible(h)) return TRUE;
    wchar_t cls[256];
    GetClassNameW(h, cls, 256);
    RECT r;
    GetWindowRect(h, &r);
    Print(std::wstring(cls) + L"\t" + Text(h));
    printf("\t%ld,%ld,%ld,%ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
    return TRUE;
}

BOOL CALLBACK ListTooltipRects(HWND h, LPARAM) {
    wchar_t cls[256];
    GetClassNameW(h, cls, 256);
    if (!IsWindowVisible(h) || lstrcmpiW(cls, L"tooltips_class32") != 0) return TRUE;
    std::wstring text;
    for (wchar_t c : Text(h)) {
        if (c == L'\r') text += L'|';
        else if (c != L'\n') text += c;
    }
    RECT r;
    GetWindowRect(h, &r);
    printf("%ld,%ld,%ld,%ld\t", r.left, r.top, r.right - r.left, r.bottom - r.top);
    Print(text + L"\n");
    return TRUE;
}

BOOL CALLBACK ListTooltips(HWND h, LPARAM) {
    wchar_t cls[256];
    GetClassNameW(h, cls, 256);
    if (IsWindowVisible(h) && lstrcmpiW(cls, L"tooltips_class32") == 0) {
        std::wstring t = Text(h);
        if (!t.empty()) {
            for (auto& c : t)
                if (c == L'\r') c = L'|';
            Print(t);
            printf("\n");
        }
    }
    return TRUE;
}

struct Find {
    std::wstring title;
    HWND found = nullptr;
    bool visibleOnly = true;
};
BOOL CALLBACK FindTitle(HWND h, LPARAM lp) {
    auto* f = reinterpret_cast<Find*>(lp);
    if (f->visibleOnly && !IsWindowVisible(h)) return TRUE;
    if (Text(h) == f->title) {
        f->found = h;
        return FALSE;
    }
    return TRUE;
}
HWND FindByTitle(const std::wstring& title, bool visibleOnly) {
    Find f{title, nullptr, visibleOnly};
    EnumWindows(FindTitle, reinterpret_cast<LPARAM>(&f));
    return f.found;
}

std::wstring AccText(IAccessible* acc, LONG id,
                     HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*)) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    BSTR b = nullptr;
    if ((acc->*get)(v, &b) != S_OK || !b) return L"";
    std::wstring s(b, SysStringLen(b));
    SysFreeString(b);
    return s;
}

LONG AccLong(IAccessible* acc, LONG id, HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, VARIANT*)) {
    VARIANT v, out;
    VariantInit(&v);
    VariantInit(&out);
    v.vt = VT_I4;
    v.lVal = id;
    if ((acc->*get)(v, &out) != S_OK || out.vt != VT_I4) return -1;
    return out.lVal;
}

std::wstring AccPlace(IAccessible* acc, LONG id) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    LONG x = 0, y = 0, w = 0, h = 0;
    if (acc->accLocation(&x, &y, &w, &h, v) != S_OK) return L"";
    return std::to_wstring(x) + L"," + std::to_wstring(y) + L"," + std::to_wstring(w) + L"," +
           std::to_wstring(h);
}

BOOL CALLBACK DumpAccessible(HWND h, LPARAM counter) {
    const int number = (*reinterpret_cast<int*>(counter))++;
    IAccessible* acc = nullptr;
    if (AccessibleObjectFromWindow(h, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                   reinterpret_cast<void**>(&acc)) != S_OK ||
        !acc)
        return TRUE;
    LONG count = 0;
    if (acc->get_accChildCount(&count) != S_OK) count = 0;
    // Windows of controls the system draws list their child windows as children: read only parts
    // that are no objects of their own.
    for (LONG id = 0; id <= count; ++id) {
        VARIANT v;
        VariantInit(&v);
        v.vt = VT_I4;
        v.lVal = id;
        IDispatch* own = nullptr;
        if (id > 0 && acc->get_accChild(v, &own) == S_OK && own) {
            own->Release();
            continue;
        }
        const std::wstring line = std::to_wstring(number) + L"\t" + std::to_wstring(id) + L"\t" +
                                  std::to_wstring(AccLong(acc, id, &IAccessible::get_accRole)) + L"\t" +
                                  std::to_wstring(AccLong(acc, id, &IAccessible::get_accState)) + L"\t" +
                                  AccText(acc, id, &IAccessible::get_accName) + L"\t" +
                                  AccText(acc, id, &IAccessible::get_accValue) + L"\t" +
                                  AccText(acc, id, &IAccessible::get_accDescription) + L"\t" +
                                  AccPlace(acc, id) + L"\n";
        Print(line);
    }
    VARIANT focus;
    VariantInit(&focus);
    if (acc->get_accFocus(&focus) == S_OK && focus.vt == VT_I4)
        Print(L"focus\t" + std::to_wstring(number) + L"\t" + std::to_wstring(focus.lVal) + L"\t" +
              AccText(acc, focus.lVal, &IAccessible::get_accName) + L"\t" +
              AccText(acc, focus.lVal, &IAccessible::get_accDescription) + L"\n");
    acc->Release();
    return TRUE;
}

HWND AppWindow() { return FindWindowW(L"VelmoraQuindleApp", L"Velmora Quindle"); }

// Waits until test() holds, polling every 2 ms, for at most ms milliseconds.
template <class F> bool WaitFor(F test, DWORD ms = 10000) {
    const DWORD start = GetTickCount();
    while (!test()) {
        if (GetTickCount() - start > ms) return false;
        Sleep(2);
    }
    return true;
}

bool Shown(HWND h) { return h && IsWindowVisible(h); }

// A window shown and closed at once would never be painted (a paint waits until nothing else is
// queued): its painting is asked for and waited for, as if the user had looked at it.
void PaintNow(HWND h) { RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN); }

// The tray icon's notification as the shell posts it to an icon of interface version 4 (the
// program's first and only icon, id 1): the event and the icon's id, the icon's place as the anchor.
void TrayMouse(HWND app, UINT mouse) {
    PostMessageW(app, WM_APP + 1, MAKEWPARAM(1014, 758), MAKELPARAM(mouse, 1));
}

void Key(HWND to, WPARAM vk) {
    PostMessageW(to, WM_KEYDOWN, vk, 1);
    PostMessageW(to, WM_KEYUP, vk, 0xC0000001);
}

bool CalendarRound(HWND app) {
    TrayMouse(app, WM_LBUTTONUP);
    TrayMouse(app, WM_LBUTTONDBLCLK);
    TrayMouse(app, WM_LBUTTONUP);
    HWND cal = nullptr;
    if (!WaitFor([&] { return Shown(cal = FindWindowW(nullptr, L"Kalender")); })) return false;
    PaintNow(cal);
    PostMessageW(cal, WM_CLOSE, 0, 0);
    // The closed window goes once the program's thread gets a posted message.
    return WaitFor([&] {
        PostMessageW(app, WM_NULL, 0, 0);
        return !IsWindow(cal);
    });
}

HWND OpenTrayMenu(HWND app) {
    TrayMouse(app, WM_RBUTTONDOWN);
    HWND menu = nullptr;
    WaitFor([&] { return Shown(menu = FindWindowW(L"#32768", nullptr)); });
    return Shown(menu) ? menu : nullptr;
}

bool MenuGone() { return !Shown(FindWindowW(L"#32768", nullptr)); }

bool MenuRound(HWND app) {
    HWND menu = OpenTrayMenu(app);
    if (!menu) return false;
    Key(menu, VK_ESCAPE);
    return WaitFor(MenuGone);
}

bool InfoRound(HWND app) {
    HWND menu = OpenTrayMenu(app);
    if (!menu) return false;
    Key(menu, VK_DOWN);
    Key(menu, VK_RETURN);
    HWND info = nullptr;
    if (!WaitFor([&] { return Shown(info = FindWindowW(nullptr, L"Velmora Quindle - Info/Einstellungen")); }))
        return false;
    if (!WaitFor(MenuGone)) return false;
    PaintNow(info);
    PostMessageW(info, WM_CLOSE, 0, 0);
    return WaitFor([&] { return !Shown(info); });
}

// "@YYYY-MM-DD hh:mm:ss" into the timestamp file libfaketime reads at every clock call.
bool SetFakedClock(const wchar_t* file, std::chrono::sys_days day, const char* time) {
    const std::chrono::year_month_day d{day};
    FILE* f = _wfopen(file, L"wb");
    if (!f) return false;
    fprintf(f, "@%04d-%02u-%02u %s\n", static_cast<int>(d.year()), static_cast<unsigned>(d.month()),
            static_cast<unsigned>(d.day()), time);
    fclose(f);
    return true;
}

bool Send(HWND app, UINT msg, WPARAM wp = 0, LPARAM lp = 0) {
    DWORD_PTR r = 0;
    return SendMessageTimeoutW(app, msg, wp, lp, SMTO_ABORTIFHUNG, 5000, &r) != 0;
}

std::chrono::sys_days ReadDay(const wchar_t* text) {
    int y = 0, m = 0, d = 0;
    swscanf(text, L"%d-%d-%d", &y, &m, &d);
    return std::chrono::sys_days{std::chrono::year{y} / m / d};
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) return 2;
    std::wstring cmd = argv[1];
    if (cmd == L"windows") {
        EnumWindows(ListWindows, 0);
        return 0;
    }
    if (cmd == L"tooltip-rect") {
        EnumWindows(ListTooltipRects, 0);
        return 0;
    }
    if (cmd == L"tooltip") {
        EnumWindows(ListTooltips, 0);
        return 0;
    }
    if ((cmd == L"wait-window" || cmd == L"wait-gone") && argc >= 4) {
        DWORD limit = static_cast<DWORD>(_wtoi(argv[3]));
        DWORD start = GetTickCount();
        bool wantGone = cmd == L"wait-gone";
        while (GetTickCount() - start < limit) {
            bool there = FindByTitle(argv[2], !wantGone) != nullptr;
            if (there != wantGone) return 0;
            Sleep(50);
        }
        return 1;
    }
    if (cmd == L"close" && argc >= 3) {
        HWND h = FindByTitle(argv[2], true);
        if (!h) return 1;
        PostMessageW(h, WM_CLOSE, 0, 0);
        return 0;
    }
    if (cmd == L"tray-children") {
        HWND tray = FindWindowW(L"Shell_TrayWnd", nullptr);
        if (!tray) return 1;
        EnumChildWindows(
            tray,
            [](HWND h, LPARAM) -> BOOL {
                wchar_t cls[256];
                GetClassNameW(h, cls, 256);
                RECT r;
                GetWindowRect(h, &r);
                Print(cls);
                printf("\t%d\t%ld,%ld,%ld,%ld\n", IsWindowVisible(h) ? 1 : 0, r.left, r.top, r.right - r.left,
                       r.bottom - r.top);
                return TRUE;
            },
            0);
        return 0;
    }
    if (cmd == L"workarea") {
        RECT r{};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0);
        printf("%ld,%ld,%ld,%ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
        return 0;
    }
    if (cmd == L"set-clipboard" && argc >= 3) {
        const std::wstring text = argv[2];
        if (!OpenClipboard(nullptr)) return 1;
        EmptyClipboard();
        HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
        if (mem) {
            memcpy(GlobalLock(mem), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
            GlobalUnlock(mem);
            if (!SetClipboardData(CF_UNICODETEXT, mem)) GlobalFree(mem);
        }
        CloseClipboard();
        return mem ? 0 : 1;
    }
    if (cmd == L"settext-focus" && argc >= 3) {
        GUITHREADINFO gui{};
        gui.cbSize = sizeof(gui);
        if (!GetGUIThreadInfo(0, &gui) || !gui.hwndFocus) return 1;
        DWORD_PTR answer = 0;
        SendMessageTimeoutW(gui.hwndFocus, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(argv[2]), SMTO_ABORTIFHUNG,
                            2000, &answer);
        printf("%d\n", static_cast<int>(answer));
        return 0;
    }
    if (cmd == L"clipboard") {
        if (!OpenClipboard(nullptr)) return 1;
        HANDLE h = GetClipboardData(CF_UNICODETEXT);
        const wchar_t* text = h ? static_cast<const wchar_t*>(GlobalLock(h)) : nullptr;
        if (text) {
            Print(text);
            GlobalUnlock(h);
        }
        CloseClipboard();
        printf("\n");
        return text ? 0 : 1;
    }
    if (cmd == L"resize" && argc >= 5) {
        HWND h = FindByTitle(argv[2], true);
        if (!h) return 1;
        RECT r{};
        GetWindowRect(h, &r);
        const int w = _wtoi(argv[3]), hgt = _wtoi(argv[4]);
        SetWindowPos(h, nullptr, r.right - w, r.bottom - hgt, w, hgt, SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    if (cmd == L"find" && argc >= 4) return FindWindowW(argv[2], argv[3]) ? 0 : 1;
    if (cmd == L"close-class" && argc >= 4) {
        HWND h = FindWindowW(argv[2], argv[3]);
        return h && PostMessageW(h, WM_CLOSE, 0, 0) ? 0 : 1;
    }
    if (cmd == L"hold" && argc >= 5) {
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = argv[2];
        if (!RegisterClassW(&wc)) return 1;
        HWND h = CreateWindowExW(WS_EX_TOOLWINDOW, argv[2], argv[3], WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                 wc.hInstance, nullptr);
        if (!h) return 1;
        const DWORD limit = static_cast<DWORD>(_wtoi(argv[4])), start = GetTickCount();
        MSG m;
        while (GetTickCount() - start < limit && IsWindow(h)) {
            while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        }
        if (IsWindow(h)) DestroyWindow(h);
        return 0;
    }
    if (cmd == L"timechange") {
        DWORD_PTR r;
        SendMessageTimeoutW(HWND_BROADCAST, WM_TIMECHANGE, 0, 0, SMTO_ABORTIFHUNG, 2000, &r);
        return 0;
    }
    if (cmd == L"intl") {
        DWORD_PTR r;
        SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"),
                            SMTO_ABORTIFHUNG, 2000, &r);
        return 0;
    }
    if (cmd == L"foreground") {
        // For a failure's report: the foreground window, and whether its thread is in a menu.
        auto name = [](HWND h) {
            wchar_t cls[128] = L"", title[128] = L"";
            DWORD pid = 0;
            if (h) {
                GetClassNameW(h, cls, 128);
                GetWindowTextW(h, title, 128);
                GetWindowThreadProcessId(h, &pid);
            }
            return std::wstring(cls) + L"|" + title + L"|" + std::to_wstring(pid);
        };
        GUITHREADINFO gui{};
        gui.cbSize = sizeof(gui);
        GetGUIThreadInfo(0, &gui);
        Print(L"foreground " + name(GetForegroundWindow()) + L", focus " + name(gui.hwndFocus) +
              L", menu owner " + name(gui.hwndMenuOwner) + L", in menu " +
              std::to_wstring((gui.flags & GUI_INMENUMODE) != 0) + L"\n");
        return 0;
    }
    if (cmd == L"focus") {
        GUITHREADINFO gui{};
        gui.cbSize = sizeof(gui);
        if (!GetGUIThreadInfo(0, &gui) || !gui.hwndFocus) return 1;
        wchar_t cls[256];
        GetClassNameW(gui.hwndFocus, cls, 256);
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        std::wstring name, value;
        IAccessible* acc = nullptr;
        if (AccessibleObjectFromWindow(gui.hwndFocus, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                       reinterpret_cast<void**>(&acc)) == S_OK &&
            acc) {
            name = AccText(acc, CHILDID_SELF, &IAccessible::get_accName);
            value = AccText(acc, CHILDID_SELF, &IAccessible::get_accValue);
            acc->Release();
        }
        CoUninitialize();
        Print(std::wstring(cls) + L"\t" + name + L"\t" + value + L"\n");
        return 0;
    }
    if (cmd == L"acc" && argc >= 3) {
        HWND top = FindByTitle(argv[2], true);
        if (!top) return 1;
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        int counter = 0;
        EnumChildWindows(top, DumpAccessible, reinterpret_cast<LPARAM>(&counter));
        CoUninitialize();
        return 0;
    }
    if (cmd.rfind(L"soak-", 0) == 0 && argc >= 3) {
        HWND app = AppWindow();
        if (!app) return 1;
        const int rounds = _wtoi(argv[2]);
        const DWORD start = GetTickCount();
        int done = 0, again = 0;
        for (; done < rounds; ++done) {
            bool ok = false;
            // A window's round that did not come through (a posted key that the menu did not see
            // yet, say) is tidied up and tried once more; a second failure in a row stops.
            auto window = [&](bool (*round)(HWND)) {
                if (round(app)) return true;
                ++again;
                if (HWND menu = FindWindowW(L"#32768", nullptr); Shown(menu)) Key(menu, VK_ESCAPE);
                for (const wchar_t* title : {L"Kalender", L"Velmora Quindle - Info/Einstellungen"})
                    if (HWND h = FindWindowW(nullptr, title); Shown(h)) PostMessageW(h, WM_CLOSE, 0, 0);
                WaitFor([] { return MenuGone() && !Shown(FindWindowW(nullptr, L"Kalender")); }, 3000);
                return round(app);
            };
            if (cmd == L"soak-calendar") ok = window(CalendarRound);
            else if (cmd == L"soak-info") ok = window(InfoRound);
            else if (cmd == L"soak-menu") ok = window(MenuRound);
            else if ((cmd == L"soak-clock" || cmd == L"soak-date") && argc >= 5) {
                const std::chrono::sys_days day = ReadDay(argv[4]);
                if (cmd == L"soak-clock") {
                    ok = SetFakedClock(argv[3], day + std::chrono::days{done}, "23:59:59") &&
                         Send(app, WM_TIMECHANGE) &&
                         SetFakedClock(argv[3], day + std::chrono::days{done + 1}, "00:00:01") &&
                         Send(app, WM_TIMECHANGE);
                } else {
                    static const UINT taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
                    ok = SetFakedClock(argv[3], day + std::chrono::days{done % 2}, "10:00:00") &&
                         Send(app, WM_TIMECHANGE) && Send(app, taskbarCreated) &&
                         Send(app, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
                }
            }
            if (!ok) break;
        }
        printf("%d rounds in %lu ms%s\n", done, static_cast<unsigned long>(GetTickCount() - start),
               again ? (" (" + std::to_string(again) + " tried again)").c_str() : "");
        return done == rounds ? 0 : 1;
    }
    if (cmd == L"private") {
        HWND app = AppWindow();
        if (!app) return 1;
        DWORD pid = 0;
        GetWindowThreadProcessId(app, &pid);
        HANDLE p = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid);
        if (!p) return 1;
        unsigned long long committed = 0;
        MEMORY_BASIC_INFORMATION mbi{};
        for (const char* at = nullptr; VirtualQueryEx(p, at, &mbi, sizeof mbi) == sizeof mbi;) {
            if (mbi.State == MEM_COMMIT && mbi.Type == MEM_PRIVATE) committed += mbi.RegionSize;
            const char* next = static_cast<const char*>(mbi.BaseAddress) + mbi.RegionSize;
            if (next <= at) break;
            at = next;
        }
        PROCESS_MEMORY_COUNTERS_EX pmc{};
        pmc.cb = sizeof(pmc);
        GetProcessMemoryInfo(p, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&pmc), sizeof(pmc));
        CloseHandle(p);
        printf("%llu %llu\n", committed, static_cast<unsigned long long>(pmc.PrivateUsage));
        return 0;
    }
    if (cmd == L"handles") {
        HWND app = AppWindow();
        if (!app) return 1;
        static const UINT handles = RegisterWindowMessageW(L"Velmora.Quindle.Handles");
        DWORD_PTR counts = 0;
        if (!SendMessageTimeoutW(app, handles, 0, 0, SMTO_ABORTIFHUNG, 5000, &counts)) return 1;
        DWORD pid = 0;
        GetWindowThreadProcessId(app, &pid);
        HANDLE p = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, pid);
        const DWORD gdi = p ? GetGuiResources(p, GR_GDIOBJECTS) : 0,
                    user = p ? GetGuiResources(p, GR_USEROBJECTS) : 0;
        if (p) CloseHandle(p);
        printf("%llu %llu %llu %lu %lu\n", static_cast<unsigned long long>(counts & 0xFFFFF),
               static_cast<unsigned long long>((counts >> 20) & 0xFFFFF),
               static_cast<unsigned long long>(counts >> 40), gdi, user);
        return 0;
    }
    if (cmd == L"mem" && argc >= 3) {
        HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
        PROCESSENTRY32W pe{};
        pe.dwSize = sizeof(pe);
        int rc = 1;
        for (BOOL ok = Process32FirstW(snap, &pe); ok; ok = Process32NextW(snap, &pe)) {
            if (lstrcmpiW(pe.szExeFile, argv[2]) != 0) continue;
            HANDLE p = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pe.th32ProcessID);
            PROCESS_MEMORY_COUNTERS_EX pmc{};
            pmc.cb = sizeof(pmc);
            if (p && GetProcessMemoryInfo(p, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&pmc), sizeof(pmc))) {
                printf("%llu %llu\n", static_cast<unsigned long long>(pmc.PrivateUsage),
                       static_cast<unsigned long long>(pmc.WorkingSetSize));
                rc = 0;
            }
            if (p) CloseHandle(p);
            break;
        }
        CloseHandle(snap);
        return rc;
    }
    return 2;
}
