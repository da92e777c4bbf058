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
#include <windows.h>
#include <oleacc.h>
#include <psapi.h>
#include <tlhelp32.h>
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
