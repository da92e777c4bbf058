// Forms: top-level windows, their modal loop, and the application's message loop.
#include "win32.h"
#include "../application.h"
#include "../form.h"
#include "../placement.h"
#include "../system.h"
#include <commctrl.h>
#include <map>
#include <tuple>
#include <vector>

namespace kit::win32 {

UINT WindowDpi(HWND hwnd) {
    using Fn = UINT(WINAPI*)(HWND);
    static const Fn getDpiForWindow = LibraryFunction<Fn>(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow");
    UINT dpi = hwnd && getDpiForWindow ? getDpiForWindow(hwnd) : 0;
    // Windows 8.1 knows the DPI of each monitor but has no GetDpiForWindow (10 1607 brought it).
    if (!dpi && hwnd && !getDpiForWindow) dpi = MonitorDpi(MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST));
    return dpi ? dpi : SystemDpi();
}

UINT MonitorDpi(HMONITOR monitor) {
    using Fn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
    static const Fn getDpiForMonitor =
        LibraryFunction<Fn>(LoadSystemLibrary(L"shcore.dll"), "GetDpiForMonitor");
    constexpr int kEffectiveDpi = 0; // MDT_EFFECTIVE_DPI
    UINT x = 0, y = 0;
    if (!getDpiForMonitor || FAILED(getDpiForMonitor(monitor, kEffectiveDpi, &x, &y))) return 0;
    return y;
}

Win32ControlPeer* Win32ControlPeer::From(HWND hwnd) {
    return hwnd ? reinterpret_cast<Win32ControlPeer*>(GetPropW(hwnd, L"VelmoraQuindlePeer")) : nullptr;
}

// A property rather than GWLP_USERDATA: the system's control classes are free to use the latter.
void Win32ControlPeer::Attach(HWND hwnd) { SetPropW(hwnd, L"VelmoraQuindlePeer", this); }

bool RouteToChild(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    switch (msg) {
    case WM_COMMAND:
        if (Win32ControlPeer* peer = Win32ControlPeer::From(reinterpret_cast<HWND>(lp))) {
            Dispatch([&] { peer->Command(HIWORD(wp)); });
            result = 0;
            return true;
        }
        return false;
    case WM_NOTIFY: {
        auto* hdr = reinterpret_cast<NMHDR*>(lp);
        if (Win32ControlPeer* peer = Win32ControlPeer::From(hdr->hwndFrom)) {
            result = 0;
            Dispatch([&] { result = peer->Notify(hdr); });
            return true;
        }
        return false;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
        if (Win32ControlPeer* peer = Win32ControlPeer::From(reinterpret_cast<HWND>(lp))) {
            HBRUSH brush = peer->CtlColor(reinterpret_cast<HDC>(wp), reinterpret_cast<HWND>(lp));
            if (!brush) return false;
            result = reinterpret_cast<LRESULT>(brush);
            return true;
        }
        return false;
    default: return false;
    }
}

HICON LoadProgramIcon(int size) {
    // comctl32's (version 6) scales a larger picture down smoothly; LoadImage would stretch the
    // nearest one. The common controls are loaded by then: every shown form has controls.
    using Fn = HRESULT(WINAPI*)(HINSTANCE, PCWSTR, int, int, HICON*);
    static const Fn scaleDown =
        LibraryFunction<Fn>(LoadSystemLibrary(L"comctl32.dll"), "LoadIconWithScaleDown");
    HICON icon = nullptr;
    if (scaleDown && SUCCEEDED(scaleDown(Instance(), MAKEINTRESOURCEW(1), size, size, &icon)) && icon)
        return icon;
    return static_cast<HICON>(
        LoadImageW(Instance(), MAKEINTRESOURCEW(1), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
}

namespace {

BOOL AdjustForDpi(RECT* r, DWORD style, DWORD exStyle, UINT dpi) {
    using Fn = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
    static const Fn adjust = reinterpret_cast<Fn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "AdjustWindowRectExForDpi")));
    return adjust ? adjust(r, style, FALSE, exStyle, dpi) : AdjustWindowRectEx(r, style, FALSE, exStyle);
}

// The frame DWM draws for a window (Vista and later with composition, 8 and later always);
// nothing where it gives none.
std::optional<RECT> DrawnFrame(HWND hwnd) {
    using Fn = HRESULT(WINAPI*)(HWND, DWORD, void*, DWORD);
    static const Fn getAttribute =
        LibraryFunction<Fn>(LoadSystemLibrary(L"dwmapi.dll"), "DwmGetWindowAttribute");
    constexpr DWORD kExtendedFrameBounds = 9; // DWMWA_EXTENDED_FRAME_BOUNDS
    RECT r{};
    if (!getAttribute || FAILED(getAttribute(hwnd, kExtendedFrameBounds, &r, sizeof(r)))) return std::nullopt;
    return r;
}

TRect ToRect(const RECT& r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }

// The invisible frame as last measured for a kind of window (styles and DPI): a window that has not
// shown yet has none DWM could measure.
std::map<std::tuple<DWORD, DWORD, UINT>, TFrameMargins>& KnownMargins() {
    static std::map<std::tuple<DWORD, DWORD, UINT>, TFrameMargins> known;
    return known;
}

// The model of the control whose window has the focus, or of its nearest ancestor window we made.
TControl* FocusedModel(HWND focus) {
    for (HWND h = focus; h; h = GetParent(h))
        if (Win32ControlPeer* peer = Win32ControlPeer::From(h)) return &peer->Model();
    return nullptr;
}

class Win32Form : public TFormPeer {
public:
    Win32Form(TForm& form, const TCreateParams& p) : FForm(form) {
        // The class style is a property of the window class: one class per style.
        std::wstring cls = L"VelmoraQuindleForm" + Widen(std::to_string(p.ClassStyle));
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        if (!GetClassInfoExW(Instance(), cls.c_str(), &wc)) {
            wc = {};
            wc.cbSize = sizeof(wc);
            wc.style = p.ClassStyle;
            wc.lpfnWndProc = Win32Form::WndProc;
            wc.hInstance = Instance();
            wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
            wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
            // The class's icon until a window shows and takes its own at its monitor's DPI.
            wc.hIcon = LoadIconW(Instance(), MAKEINTRESOURCEW(1));
            wc.lpszClassName = cls.c_str();
            RegisterClassExW(&wc);
        }
        FStyle = p.Style | WS_CAPTION;
        if (form.BorderIcons & biSystemMenu) FStyle |= WS_SYSMENU;
        if (form.BorderStyle == TBorderStyle::Sizeable) {
            FStyle |= WS_THICKFRAME;
            if (form.BorderIcons & biMinimize) FStyle |= WS_MINIMIZEBOX;
            if (form.BorderIcons & biMaximize) FStyle |= WS_MAXIMIZEBOX;
        }
        FExStyle = p.ExStyle | WS_EX_CONTROLPARENT;
        if (form.BorderStyle == TBorderStyle::Dialog) FExStyle |= WS_EX_DLGMODALFRAME;
        if (form.FormStyle == TFormStyle::StayOnTop) FExStyle |= WS_EX_TOPMOST;
        // The main form is an unowned window with its own taskbar button: hiding it hides the
        // button. Other forms belong to it and have none.
        HWND owner = nullptr;
        if (Application.MainForm && Application.MainForm != &form) {
            owner = static_cast<HWND>(Application.MainForm->NativeHandle());
        } else {
            FExStyle |= WS_EX_APPWINDOW;
        }
        HWND hwnd = CreateWindowExW(FExStyle, cls.c_str(), Widen(form.Caption()).c_str(), FStyle,
                                    CW_USEDEFAULT, CW_USEDEFAULT, 100, 100, owner, nullptr, Instance(), this);
        FHwnd.reset(hwnd);
        FDpi = WindowDpi(hwnd);
        ApplyDesignSize();
    }
    ~Win32Form() override {
        if (FHwnd && FHwnd.get() == HelpOwner()) CloseHelpWindows();
        if (FHwnd) SetWindowLongPtrW(FHwnd.get(), GWLP_USERDATA, 0);
    }

    void Changed() override { SetWindowTextW(FHwnd.get(), Widen(FForm.Caption()).c_str()); }
    void Invalidate() override { InvalidateRect(FHwnd.get(), nullptr, TRUE); }
    void SetFocus() override { ::SetFocus(FHwnd.get()); }
    bool Focused() override { return GetFocus() == FHwnd.get(); }
    void* Handle() override { return FHwnd.get(); }

    void SetVisible(bool v) override {
        if (!v) {
            ShowWindow(FHwnd.get(), SW_HIDE);
            return;
        }
        if (IsWindowVisible(FHwnd.get())) return;
        // A state set while the window was hidden takes effect as it shows.
        int cmd = SW_SHOW;
        if (!FShownOnce || FStatePending)
            cmd = FPending == TWindowState::Maximized   ? SW_SHOWMAXIMIZED
                  : FPending == TWindowState::Minimized ? SW_SHOWMINIMIZED
                  : FShownOnce                          ? SW_SHOWNORMAL
                                                        : SW_SHOW;
        FShownOnce = true;
        FStatePending = false;
        if (!FIconBig) ApplyIcons();
        ShowWindow(FHwnd.get(), cmd);
        PlaceAgainAsDrawn();
        if (!FFocusSet) {
            FFocusSet = true;
            FocusFirstControl();
        }
    }
    bool Visible() override { return IsWindowVisible(FHwnd.get()) != FALSE; }
    // A form's bounds are its drawn frame: the rectangle less the borders Windows 10 and 11 keep
    // invisible, so that "touching the bottom right" touches it to the eye.
    TRect Bounds() override {
        RECT r{};
        GetWindowRect(FHwnd.get(), &r);
        return FrameOfWindow(ToRect(r), Margins());
    }
    TRect NormalBounds() override {
        if (!IsZoomed(FHwnd.get()) && !IsIconic(FHwnd.get())) return Bounds();
        WINDOWPLACEMENT wp{};
        wp.length = sizeof(wp);
        GetWindowPlacement(FHwnd.get(), &wp);
        const POINT off = WorkspaceOffset();
        const RECT& r = wp.rcNormalPosition;
        return FrameOfWindow({r.left + off.x, r.top + off.y, r.right - r.left, r.bottom - r.top}, Margins());
    }
    void SetBounds(const TRect& frame) override {
        const TFrameMargins margins = Margins();
        const TRect r = WindowForFrame(frame, margins);
        FPlacedHidden.reset();
        if (IsZoomed(FHwnd.get()) || IsIconic(FHwnd.get())) {
            // Where the window returns to when it is restored.
            WINDOWPLACEMENT wp{};
            wp.length = sizeof(wp);
            GetWindowPlacement(FHwnd.get(), &wp);
            const POINT off = WorkspaceOffset();
            wp.rcNormalPosition = {r.Left - off.x, r.Top - off.y, r.Left - off.x + r.Width,
                                   r.Top - off.y + r.Height};
            wp.flags = 0;
            wp.showCmd = IsZoomed(FHwnd.get()) ? SW_SHOWMAXIMIZED : SW_SHOWMINIMIZED;
            SetWindowPlacement(FHwnd.get(), &wp);
            return;
        }
        if (!IsWindowVisible(FHwnd.get())) FPlacedHidden = std::make_pair(frame, margins);
        SetWindowPos(FHwnd.get(), nullptr, r.Left, r.Top, r.Width, r.Height, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    TPoint ClientSize() override {
        RECT r{};
        GetClientRect(FHwnd.get(), &r);
        return {r.right, r.bottom};
    }
    void CenterOnScreen() override {
        TRect r = Bounds();
        r.Left = (GetSystemMetrics(SM_CXSCREEN) - r.Width) / 2;
        r.Top = (GetSystemMetrics(SM_CYSCREEN) - r.Height) / 2;
        SetBounds(r);
    }
    void BringToFront() override {
        TakeForeground(FHwnd.get());
        BringWindowToTop(FHwnd.get());
    }
    TWindowState WindowState() override {
        // Until the first show the state is the one asked for; later the window's, hidden or not.
        if (!FShownOnce || FStatePending) return FPending;
        if (IsIconic(FHwnd.get())) return TWindowState::Minimized;
        if (IsZoomed(FHwnd.get())) return TWindowState::Maximized;
        return TWindowState::Normal;
    }
    void SetWindowState(TWindowState s) override {
        FPending = s;
        // A hidden window takes the state when it is next shown.
        FStatePending = !IsWindowVisible(FHwnd.get());
        if (FStatePending) return;
        ShowWindow(FHwnd.get(), s == TWindowState::Minimized   ? SW_MINIMIZE
                                : s == TWindowState::Maximized ? SW_MAXIMIZE
                                                               : SW_RESTORE);
    }
    int Dpi() override { return static_cast<int>(FDpi); }
    TPoint ClientToScreen(TPoint p) override {
        POINT pt{Scale(p.X, FDpi), Scale(p.Y, FDpi)};
        ::ClientToScreen(FHwnd.get(), &pt);
        return {pt.x, pt.y};
    }

    void RunModal() override {
        // The other windows of the program wait; the tray icon (on the application window) does not.
        std::pair<HWND, std::vector<HWND>> others{FHwnd.get(), {}};
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND h, LPARAM lp) -> BOOL {
                auto* self = reinterpret_cast<std::pair<HWND, std::vector<HWND>>*>(lp);
                if (h != self->first && h != AppWindow() && IsWindowVisible(h) && IsWindowEnabled(h)) {
                    EnableWindow(h, FALSE);
                    self->second.push_back(h);
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&others));
        const std::vector<HWND>& disabled = others.second;
        TakeForeground(FHwnd.get());
        MSG msg;
        while (FForm.Modal() && !Application.Terminated) {
            const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
            if (got <= 0) {
                // The quit belongs to the outer loop.
                PostQuitMessage(static_cast<int>(msg.wParam));
                break;
            }
            if (!PreTranslate(msg)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        }
        for (HWND h : disabled)
            if (IsWindow(h)) EnableWindow(h, TRUE);
    }

    // The modal loop waits in GetMessage, which handles sent messages (a tray click, say) without
    // returning: a posted one lets it see that the state ended.
    void ModalEnded() override { PostMessageW(FHwnd.get(), WM_NULL, 0, 0); }

    // Keyboard handling of the active form before the focused control sees the message.
    static bool PreTranslate(MSG& msg) {
        HWND active = GetActiveWindow();
        auto* form =
            active ? reinterpret_cast<Win32Form*>(GetWindowLongPtrW(active, GWLP_USERDATA)) : nullptr;
        if (!form ||
            GetClassLongPtrW(active, GCLP_WNDPROC) != reinterpret_cast<ULONG_PTR>(Win32Form::WndProc))
            return false;
        // Ctrl+Tab and the like at the key; Alt with a letter at its character, so that the window
        // still sees the key go down and does not take the Alt key's release for a menu request.
        const bool key = msg.message == WM_KEYDOWN, altChar = msg.message == WM_SYSCHAR;
        if (key || altChar) {
            TShiftState shift = KeyShift();
            shift.Alt = altChar;
            const int code = key ? static_cast<int>(msg.wParam)
                                 : static_cast<int>(reinterpret_cast<UINT_PTR>(
                                       CharUpperW(reinterpret_cast<LPWSTR>(msg.wParam))));
            bool used = false;
            Dispatch([&] { used = form->FForm.ShortCut(code, shift); });
            if (used) return true;
        }
        return IsDialogMessageW(active, &msg) != FALSE;
    }

private:
    // Placement rectangles count from the work area's corner, not the screen's.
    POINT WorkspaceOffset() {
        if (FExStyle & WS_EX_TOOLWINDOW) return {0, 0};
        MONITORINFO mi{};
        mi.cbSize = sizeof(mi);
        GetMonitorInfoW(MonitorFromWindow(FHwnd.get(), MONITOR_DEFAULTTONEAREST), &mi);
        return {mi.rcWork.left - mi.rcMonitor.left, mi.rcWork.top - mi.rcMonitor.top};
    }

    // The invisible part of the frame: measured while the window shows in its normal state, else as
    // last measured for a window of its kind at its DPI; none where DWM draws no frame.
    TFrameMargins Margins() {
        HWND h = FHwnd.get();
        const auto kind = std::make_tuple(FStyle, FExStyle, FDpi);
        if (IsWindowVisible(h) && !IsIconic(h) && !IsZoomed(h)) {
            RECT window{};
            GetWindowRect(h, &window);
            const std::optional<RECT> frame = DrawnFrame(h);
            if (!frame) return {};
            return KnownMargins()[kind] = InvisibleFrame(ToRect(window), ToRect(*frame));
        }
        const auto known = KnownMargins().find(kind);
        return known == KnownMargins().end() ? TFrameMargins{} : known->second;
    }

    // A window placed before it first showed was placed with the margins of an earlier window of
    // its kind, or none: now that DWM draws it, its frame goes where it was meant to be.
    void PlaceAgainAsDrawn() {
        if (!FPlacedHidden || IsZoomed(FHwnd.get()) || IsIconic(FHwnd.get())) return;
        const auto [frame, assumed] = *FPlacedHidden;
        FPlacedHidden.reset();
        const TFrameMargins margins = Margins();
        if (margins == assumed) return;
        const TRect r = WindowForFrame(frame, margins);
        SetWindowPos(FHwnd.get(), nullptr, r.Left, r.Top, r.Width, r.Height, SWP_NOZORDER | SWP_NOACTIVATE);
    }

    // Client width and outer (or client) height are given at 96 DPI; the frame is the system's.
    void ApplyDesignSize() {
        const int clientH = FForm.DesignClientHeight ? Scale(FForm.DesignClientHeight, FDpi) : 100;
        RECT r{0, 0, Scale(FForm.DesignClientWidth, FDpi), clientH};
        AdjustForDpi(&r, FStyle, FExStyle, FDpi);
        const int outerH = FForm.DesignClientHeight ? r.bottom - r.top : Scale(FForm.DesignHeight, FDpi);
        SetWindowPos(FHwnd.get(), nullptr, 0, 0, r.right - r.left, outerH,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    // The title bar's and the taskbar's icons at the window's DPI, from the pictures of that size
    // (or scaled down from larger ones). Set when the window first shows, not when it is made: the
    // main window exists all day in the tray, and the common controls are not loaded for it.
    void ApplyIcons() {
        unique_hicon big(LoadProgramIcon(SystemMetricForDpi(SM_CXICON, FDpi)));
        unique_hicon small(LoadProgramIcon(SystemMetricForDpi(SM_CXSMICON, FDpi)));
        // The window uses the icons it is given: the old ones go only once it has the new.
        SendMessageW(FHwnd.get(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big.get()));
        SendMessageW(FHwnd.get(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small.get()));
        FIconBig = std::move(big);
        FIconSmall = std::move(small);
    }

    void FocusFirstControl() {
        HWND first = GetNextDlgTabItem(FHwnd.get(), nullptr, FALSE);
        if (first) ::SetFocus(first);
    }

    static constexpr WNDPROC WndProc = &ObjectWndProc<Win32Form>;
    friend LRESULT CALLBACK ObjectWndProc<Win32Form>(HWND, UINT, WPARAM, LPARAM) noexcept;

    LRESULT HandleMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) noexcept {
        LRESULT routed = 0;
        if (RouteToChild(msg, wp, lp, routed)) return routed;
        switch (msg) {
        case WM_CLOSE: Dispatch([this] { FForm.Close(); }); return 0;
        case WM_MEASUREITEM:
        case WM_DRAWITEM:
            if (MenuPictureMessage(msg, lp)) return TRUE;
            break;
        case WM_COMMAND:
            // Esc in a form (from IsDialogMessage) is its close box.
            if (LOWORD(wp) == IDCANCEL && lp == 0) {
                Dispatch([this] { FForm.Close(); });
                return 0;
            }
            break;
        case WM_SYSCOLORCHANGE:
        case WM_SETTINGCHANGE:
            // New system colours or high contrast on or off: the common controls hear of it from
            // their top-level window, and everything is painted again in the new colours.
            if (msg == WM_SYSCOLORCHANGE || wp == SPI_SETHIGHCONTRAST) {
                if (msg == WM_SYSCOLORCHANGE)
                    EnumChildWindows(
                        hwnd,
                        [](HWND child, LPARAM) -> BOOL {
                            SendMessageW(child, WM_SYSCOLORCHANGE, 0, 0);
                            return TRUE;
                        },
                        0);
                RedrawWindow(hwnd, nullptr, nullptr,
                             RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
            }
            break;
        case WM_ACTIVATE:
            if (LOWORD(wp) == WA_INACTIVE) {
                FLastFocus = GetFocus();
            } else {
                Dispatch([this] { FForm.Activate(); });
                // Back to the control that had the focus, as a dialog does.
                if (FLastFocus && IsWindow(FLastFocus) && IsChild(hwnd, FLastFocus)) {
                    ::SetFocus(FLastFocus);
                    return 0;
                }
            }
            break;
        case WM_SIZE:
            if (wp != SIZE_MINIMIZED) {
                const int w = LOWORD(lp), h = HIWORD(lp);
                Dispatch([&] { FForm.ClientResized(Unscale(w, FDpi), Unscale(h, FDpi)); });
            }
            break;
        case WM_GETMINMAXINFO: {
            auto* mmi = reinterpret_cast<MINMAXINFO*>(lp);
            if (FForm.MinWidth) mmi->ptMinTrackSize.x = Scale(FForm.MinWidth, FDpi);
            if (FForm.MinHeight) mmi->ptMinTrackSize.y = Scale(FForm.MinHeight, FDpi);
            return 0;
        }
        case WM_HELP: {
            auto* info = reinterpret_cast<HELPINFO*>(lp);
            TControl* focused = info->iContextType == HELPINFO_WINDOW
                                    ? FocusedModel(static_cast<HWND>(info->hItemHandle))
                                    : nullptr;
            Dispatch([&] { FForm.ShowHelpFor(focused); });
            return TRUE;
        }
        case WM_CONTEXTMENU:
            if (reinterpret_cast<HWND>(wp) == hwnd) {
                const bool keyboard = lp == -1;
                // A right click on the title bar or the frame asks for the window menu: the
                // system's to show.
                if (!keyboard && SendMessageW(hwnd, WM_NCHITTEST, 0, lp) != HTCLIENT) break;
                POINT pt{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
                ScreenToClient(hwnd, &pt);
                Dispatch([&] { FForm.ContextPopup(Unscale(pt.x, FDpi), Unscale(pt.y, FDpi), keyboard); });
                return 0;
            }
            break;
        case WM_QUERYENDSESSION: {
            bool answer = true;
            Dispatch([&] { answer = FForm.QueryEndSession(); });
            return answer ? TRUE : FALSE;
        }
        case WM_ENDSESSION:
            if (wp) CloseHelpWindows();
            // Windows ends the session: end in order now; the process does not come back here.
            if (wp && &FForm == Application.MainForm) Dispatch([] { EndSession(); });
            return 0;
        case WM_SETCURSOR:
            if (ScreenCursor() == TCursor::HourGlass) {
                SetCursor(LoadCursorW(nullptr, IDC_WAIT));
                return TRUE;
            }
            break;
        case WM_DPICHANGED: {
            FDpi = HIWORD(wp);
            const RECT* r = reinterpret_cast<const RECT*>(lp);
            SetWindowPos(hwnd, nullptr, r->left, r->top, r->right - r->left, r->bottom - r->top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            // Every control takes its place and font again at the new scale.
            Dispatch([this] { Relayout(FForm); });
            if (FIconBig) ApplyIcons();
            return 0;
        }
        default: break;
        }
        return DefWindowProcW(hwnd, msg, wp, lp);
    }

    static void Relayout(TWinControl& parent) {
        for (TControl* c : parent.Controls()) {
            c->Rescaled();
            if (c->Peer()) c->Peer()->Changed();
            c->Invalidate();
            if (auto* w = dynamic_cast<TWinControl*>(c)) Relayout(*w);
        }
    }

    TForm& FForm;
    // Before the window in the list, so that they go after it.
    unique_hicon FIconBig, FIconSmall;
    unique_hwnd FHwnd;
    UINT FDpi = 96;
    DWORD FStyle = 0, FExStyle = 0;
    TWindowState FPending = TWindowState::Normal;
    HWND FLastFocus = nullptr;
    bool FFocusSet = false;
    bool FShownOnce = false;
    bool FStatePending = false;
    // The frame asked for while the window was hidden, and the invisible margins assumed then.
    std::optional<std::pair<TRect, TFrameMargins>> FPlacedHidden;
};

} // namespace

bool PreTranslateFormMessage(MSG& msg) { return Win32Form::PreTranslate(msg); }

} // namespace kit::win32

namespace kit {

using namespace kit::win32;

std::unique_ptr<TFormPeer> NewFormPeer(TForm& form, const TCreateParams& params) {
    return std::make_unique<Win32Form>(form, params);
}

TRect WorkArea() {
    RECT r{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0);
    // A process that started together with the shell may be told the work area from before the
    // taskbar existed (Wine's desktop does that): a taskbar along an edge still counts.
    RECT bar{};
    HWND taskbar = FindWindowW(L"Shell_TrayWnd", nullptr);
    if (taskbar && IsWindowVisible(taskbar) && GetWindowRect(taskbar, &bar)) {
        const bool wide = bar.left <= r.left && bar.right >= r.right,
                   tall = bar.top <= r.top && bar.bottom >= r.bottom;
        if (wide && bar.top > r.top && bar.top < r.bottom) r.bottom = bar.top;
        else if (wide && bar.bottom < r.bottom && bar.bottom > r.top) r.top = bar.bottom;
        else if (tall && bar.left > r.left && bar.left < r.right) r.right = bar.left;
        else if (tall && bar.right < r.right && bar.right > r.left) r.left = bar.right;
    }
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

void RunMessageLoop() {
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (PreTranslateFormMessage(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

} // namespace kit
