// Child controls: the painted control's window class and the system's static text.
#include "win32.h"
#include "../canvas.h"
#include "../control.h"
#include "../form.h"
#include "../hint_layout.h"
#include "../stdctrls.h"
#include "../system.h"
#include <algorithm>
#include <commctrl.h>
#include <uxtheme.h>
#include <vector>
#include <windowsx.h>

namespace kit::win32 {

namespace {

// A child window's place in its native parent, every edge scaled on its own.
RECT ChildRect(const TControl& control, HWND& parent) {
    int dx = 0, dy = 0;
    TWinControl* holder = TWinControl::NativeParent(control, dx, dy);
    parent = holder && holder->Peer() ? static_cast<HWND>(holder->Peer()->Handle()) : nullptr;
    const UINT dpi = static_cast<UINT>(control.Dpi());
    const TRect& b = control.BoundsRect();
    return {Scale(dx, dpi), Scale(dy, dpi), Scale(dx + b.Width, dpi), Scale(dy + b.Height, dpi)};
}

// The common controls (tabs, up-down, tooltips) of version 6, loaded with the first control that
// needs a window: the program idles in the tray without them.
void EnsureCommonControls() {
    static const bool loaded = [] {
        using Fn = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
        auto init = LibraryFunction<Fn>(LoadSystemLibrary(L"comctl32.dll"), "InitCommonControlsEx");
        INITCOMMONCONTROLSEX icc{sizeof(icc),
                                 ICC_STANDARD_CLASSES | ICC_TAB_CLASSES | ICC_UPDOWN_CLASS | ICC_BAR_CLASSES};
        return init && init(&icc);
    }();
    (void)loaded;
}

// The pages are dialogs (Win32TabSheet), and under per-monitor DPI awareness v2 the dialog manager
// moves a dialog's controls and gives them its font again when the DPI changes: on top of the
// program's own layout, which scales every control itself (WM_DPICHANGED in win32_form.cpp).
// Turned off for the page and for each control on it.
bool IsDialog(HWND h) {
    wchar_t cls[16] = {};
    return h && GetClassNameW(h, cls, 16) && lstrcmpW(cls, L"#32770") == 0;
}

void KeepDialogDpiOut(HWND control) {
    constexpr auto off =
        static_cast<DIALOG_CONTROL_DPI_CHANGE_BEHAVIORS>(DCDC_DISABLE_FONT_UPDATE | DCDC_DISABLE_RELAYOUT);
    if (const auto set = DialogDpiFunctions().SetDialogControlDpiChangeBehavior;
        set && IsDialog(GetParent(control)))
        set(control, off, off);
}

} // namespace

TDialogDpiFunctions& DialogDpiFunctions() {
    static TDialogDpiFunctions functions = [] {
        TDialogDpiFunctions f;
        HMODULE user32 = GetModuleHandleW(L"user32.dll");
        f.SetDialogDpiChangeBehavior =
            LibraryFunction<decltype(f.SetDialogDpiChangeBehavior)>(user32, "SetDialogDpiChangeBehavior");
        f.SetDialogControlDpiChangeBehavior = LibraryFunction<decltype(f.SetDialogControlDpiChangeBehavior)>(
            user32, "SetDialogControlDpiChangeBehavior");
        return f;
    }();
    return functions;
}

// The base of the native peers: the window, its place, visibility, state and font.
class Win32Child : public TControlPeer, public Win32ControlPeer {
public:
    explicit Win32Child(TControl& control) : FControl(control) {}
    ~Win32Child() override {
        if (FHwnd && IsWindow(FHwnd.get())) RemovePropW(FHwnd.get(), L"VelmoraQuindlePeer");
        else FHwnd.release(); // its parent's window took it along already
    }
    TControl& Model() override { return FControl; }
    void* Handle() override { return FHwnd.get(); }
    void Invalidate() override { InvalidateRect(FHwnd.get(), nullptr, TRUE); }
    void SetFocus() override { ::SetFocus(FHwnd.get()); }
    bool Focused() override { return GetFocus() == FHwnd.get(); }
    void Changed() override { Place(); }

protected:
    // The keyboard's groups: every control starts one, except the radio buttons after the first
    // of their parent, so that the arrow keys move among them.
    HWND Create(const wchar_t* cls, DWORD style, DWORD exStyle = 0, bool startsGroup = true) {
        EnsureCommonControls();
        HWND parent = nullptr;
        const RECT r = ChildRect(FControl, parent);
        if (FControl.Visible()) style |= WS_VISIBLE;
        if (FControl.TabStop) style |= WS_TABSTOP;
        if (!FControl.Enabled()) style |= WS_DISABLED;
        if (startsGroup) style |= WS_GROUP;
        HWND h =
            CreateWindowExW(exStyle, cls, Widen(FControl.Caption()).c_str(), WS_CHILD | style, r.left, r.top,
                            r.right - r.left, r.bottom - r.top, parent, nullptr, Instance(), this);
        FHwnd.reset(h);
        Attach(h);
        KeepDialogDpiOut(h);
        SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(CachedFont(FControl.Font(), Dpi())), FALSE);
        return h;
    }
    // Takes place, size, visibility, enabled state, caption (unless the window's text is the
    // user's, as in an edit) and font from the model.
    void Place(bool caption = true) {
        HWND h = FHwnd.get();
        if (!h) return;
        HWND parent = nullptr;
        const RECT r = ChildRect(FControl, parent);
        SetWindowPos(h, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(CachedFont(FControl.Font(), Dpi())), FALSE);
        if (caption) {
            const std::wstring text = Widen(FControl.Caption());
            wchar_t current[512] = {};
            GetWindowTextW(h, current, 512);
            if (text != current) SetWindowTextW(h, text.c_str());
        }
        EnableWindow(h, FControl.Enabled());
        ShowWindow(h, FControl.Visible() ? SW_SHOWNA : SW_HIDE);
    }
    UINT Dpi() const { return static_cast<UINT>(FControl.Dpi()); }

    TControl& FControl;
    unique_hwnd FHwnd;
};

namespace {

// The window class of every control the program paints itself.
class Win32Painted : public Win32Child {
public:
    explicit Win32Painted(TControl& control) : Win32Child(control) {
        static const bool registered = [] {
            WNDCLASSW wc{};
            wc.style = CS_DBLCLKS;
            wc.lpfnWndProc = Win32Painted::WndProc;
            wc.hInstance = Instance();
            wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
            wc.lpszClassName = L"VelmoraQuindlePainted";
            return RegisterClassW(&wc) != 0;
        }();
        (void)registered;
        Create(L"VelmoraQuindlePainted", WS_CLIPSIBLINGS);
    }
    ~Win32Painted() override {
        if (FHwnd && IsWindow(FHwnd.get())) SetWindowLongPtrW(FHwnd.get(), GWLP_USERDATA, 0);
        DropBack();
        DisconnectAccessibleObject(FAccessible);
    }
    // The event goes to whoever listens (a screen reader); child 0 is the control itself.
    void AccNotify(TAccEvent event, int child) override {
        if (FHwnd) NotifyWinEvent(static_cast<DWORD>(event), FHwnd.get(), OBJID_CLIENT, child);
    }
    void Changed() override {
        Place();
        InvalidateRect(FHwnd.get(), nullptr, FALSE);
    }
    void Invalidate() override { InvalidateRect(FHwnd.get(), nullptr, FALSE); }

private:
    static constexpr WNDPROC WndProc = &ObjectWndProc<Win32Painted>;
    friend LRESULT CALLBACK ObjectWndProc<Win32Painted>(HWND, UINT, WPARAM, LPARAM) noexcept;

    int X(LPARAM lp) const { return Unscale(GET_X_LPARAM(lp), Dpi()); }
    int Y(LPARAM lp) const { return Unscale(GET_Y_LPARAM(lp), Dpi()); }

    LRESULT HandleMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) noexcept {
        switch (msg) {
        case WM_ERASEBKGND: return 1;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            RECT rc{};
            GetClientRect(hwnd, &rc);
            const int w = std::max<int>(1, rc.right), h = std::max<int>(1, rc.bottom);
            // Double buffering: the whole control is drawn into a memory bitmap, then copied once.
            // A DIB section, so that the canvas can set the pixels of shapes that repeat itself.
            // A large one is kept from paint to paint while the size stays (a calendar filling a
            // large screen would otherwise map and clear megabytes for every repaint); a small
            // one costs little to make and is not kept, so that a hidden window holds none.
            if (!FBack || FBackPixels.Width != w || FBackPixels.Height != h) {
                DropBack();
                void* bits = nullptr;
                FBack.reset(CreateDib32(w, h, &bits));
                FBackDc.reset(CreateCompatibleDC(dc));
                FBackOld = SelectObject(FBackDc.get(), FBack.get());
                FBackPixels = {static_cast<std::uint32_t*>(bits), w, h};
            }
            {
                auto canvas = NewGdiCanvas(FBackDc.get(), Dpi(), hwnd, FBackPixels);
                Dispatch([&] { FControl.Paint(*canvas); });
            }
            BitBlt(dc, 0, 0, rc.right, rc.bottom, FBackDc.get(), 0, 0, SRCCOPY);
            if (static_cast<long long>(w) * h < kKeptBackPixels) DropBack();
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_PRINTCLIENT: {
            RECT rc{};
            GetClientRect(hwnd, &rc);
            auto canvas = NewGdiCanvas(reinterpret_cast<HDC>(wp), Dpi(), hwnd);
            Dispatch([&] { FControl.Paint(*canvas); });
            return 0;
        }
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            const TMouseButton b = msg == WM_RBUTTONDOWN ? TMouseButton::Right : TMouseButton::Left;
            if (FControl.TabStop && GetFocus() != hwnd) ::SetFocus(hwnd);
            if (b == TMouseButton::Left) {
                SetCapture(hwnd);
                FPressed = true;
            }
            Pop();
            Dispatch([&] { FControl.MouseDown(b, KeyShift(), X(lp), Y(lp)); });
            return 0;
        }
        case WM_LBUTTONUP:
        case WM_RBUTTONUP: {
            const TMouseButton b = msg == WM_RBUTTONUP ? TMouseButton::Right : TMouseButton::Left;
            const int x = X(lp), y = Y(lp);
            const bool click = b == TMouseButton::Left && FPressed;
            if (b == TMouseButton::Left) {
                FPressed = false; // before the release, which reports the capture changing
                if (GetCapture() == hwnd) ReleaseCapture();
            }
            Dispatch([&] { FControl.MouseUp(b, KeyShift(), x, y); });
            const TRect& bounds = FControl.BoundsRect();
            if (click && x >= 0 && y >= 0 && x < bounds.Width && y < bounds.Height)
                Dispatch([&] { FControl.Click(); });
            if (b == TMouseButton::Right) break; // DefWindowProc turns it into WM_CONTEXTMENU
            return 0;
        }
        case WM_MOUSEMOVE: {
            if (!FTracking) {
                TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, hwnd, 0};
                TrackMouseEvent(&tme);
                FTracking = true;
                Dispatch([&] { FControl.MouseEnter(); });
            }
            Dispatch([&] { FControl.MouseMove(KeyShift(), X(lp), Y(lp)); });
            UpdateHint(hwnd, msg, wp, lp);
            return 0;
        }
        case WM_CAPTURECHANGED:
            if (FPressed && reinterpret_cast<HWND>(lp) != hwnd) {
                FPressed = false;
                Dispatch([&] { FControl.MouseCaptureLost(); });
            }
            return 0;
        case WM_MOUSELEAVE:
            FTracking = false;
            Pop();
            FHintRect = {};
            Dispatch([&] { FControl.MouseLeave(); });
            return 0;
        case WM_SETCURSOR:
            if (LOWORD(lp) == HTCLIENT && ScreenCursor() != TCursor::HourGlass &&
                FControl.Cursor == TCursorShape::HandPoint) {
                SetCursor(LoadCursorW(nullptr, IDC_HAND));
                return TRUE;
            }
            if (ScreenCursor() == TCursor::HourGlass) {
                SetCursor(LoadCursorW(nullptr, IDC_WAIT));
                return TRUE;
            }
            break;
        case WM_GETDLGCODE: {
            if (!FControl.TabStop) return 0;
            LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
            if (FControl.WantsKey(vk::Tab)) code |= DLGC_WANTTAB;
            // Return is the dialog's default button unless the control wants it now.
            const auto* key = reinterpret_cast<const MSG*>(lp);
            if (key && key->message == WM_KEYDOWN && key->wParam == VK_RETURN &&
                FControl.WantsKey(vk::Return))
                code |= DLGC_WANTMESSAGE;
            return code;
        }
        case WM_GETOBJECT:
            if (static_cast<LONG>(lp) == OBJID_CLIENT) {
                if (!FAccessible) FAccessible = NewAccessibleObject(hwnd, FControl);
                if (LRESULT r = AccessibleResult(FAccessible, wp)) return r;
            }
            break;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: {
            bool used = false;
            Dispatch([&] { used = FControl.KeyDown(static_cast<int>(wp), KeyShift()); });
            if (used) return 0;
            break;
        }
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            Dispatch([&] { FControl.FocusChanged(msg == WM_SETFOCUS); });
            InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        case WM_UPDATEUISTATE: {
            // The keyboard was used: the focus mark shows from now on.
            const LRESULT r = DefWindowProcW(hwnd, msg, wp, lp);
            InvalidateRect(hwnd, nullptr, FALSE);
            return r;
        }
        case WM_CONTEXTMENU: {
            const bool keyboard = lp == -1;
            POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
            if (!keyboard) ScreenToClient(hwnd, &pt);
            Dispatch([&] { FControl.ContextPopup(Unscale(pt.x, Dpi()), Unscale(pt.y, Dpi()), keyboard); });
            return 0;
        }
        case WM_NOTIFY: {
            auto* hdr = reinterpret_cast<NMHDR*>(lp);
            if (FTip && hdr->hwndFrom == FTip.get()) return TipNotify(hwnd, hdr);
            break;
        }
        default: break;
        }
        return DefWindowProcW(hwnd, msg, wp, lp);
    }

    // One tooltip per control, over the part of the control that has a hint; its text is asked
    // for when it is about to show.
    void UpdateHint(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
        const int x = X(lp), y = Y(lp);
        TRect rect;
        bool has = false;
        Dispatch([&] { has = FControl.HintRectAt(x, y, rect); });
        if (!has && !FTip) return;
        if (!FTip) {
            FTip.reset(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                       WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, 0, 0, 0, 0, hwnd, nullptr,
                                       Instance(), nullptr));
            TOOLINFOW ti{};
            ti.cbSize = sizeof(ti);
            ti.hwnd = hwnd;
            ti.uId = 1;
            ti.lpszText = LPSTR_TEXTCALLBACKW;
            SendMessageW(FTip.get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
        }
        if (!has) rect = {};
        if (rect != FHintRect) {
            Pop();
            FHintRect = rect;
            FHintPoint = {x, y};
            TOOLINFOW ti{};
            ti.cbSize = sizeof(ti);
            ti.hwnd = hwnd;
            ti.uId = 1;
            const UINT dpi = Dpi();
            ti.rect = has ? RECT{Scale(rect.Left, dpi), Scale(rect.Top, dpi), Scale(rect.Right(), dpi),
                                 Scale(rect.Bottom(), dpi)}
                          : RECT{0, 0, 0, 0};
            SendMessageW(FTip.get(), TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&ti));
        }
        MSG m{hwnd, msg, wp, lp, 0, {}};
        SendMessageW(FTip.get(), TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
    }
    void Pop() {
        if (FTip) SendMessageW(FTip.get(), TTM_POP, 0, 0);
    }
    // The hint in lines 320 pixels (at 96 DPI) wide, as many as the work area holds, measured in
    // the tooltip's font.
    std::string LaidOutHint(HWND hwnd, const std::string& hint) {
        HWND tip = FTip.get();
        const int maxWidth = Scale(320, Dpi());
        // A width turns multi-line text on; the lines come broken already, the margin keeps the
        // tooltip from breaking them again.
        SendMessageW(tip, TTM_SETMAXTIPWIDTH, 0, maxWidth + Scale(16, Dpi()));
        HDC dc = GetDC(tip);
        auto font = reinterpret_cast<HFONT>(SendMessageW(tip, WM_GETFONT, 0, 0));
        HGDIOBJ old = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
        TEXTMETRICW tm{};
        GetTextMetricsW(dc, &tm);
        const int lineHeight = std::max<int>(1, tm.tmHeight + tm.tmExternalLeading);
        RECT frame{0, 0, maxWidth, lineHeight};
        SendMessageW(tip, TTM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&frame));
        MONITORINFO mi{};
        mi.cbSize = sizeof(mi);
        GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), &mi);
        const int room = (mi.rcWork.bottom - mi.rcWork.top) - ((frame.bottom - frame.top) - lineHeight);
        std::wstring wide;
        const std::string text =
            LayOutHint(hint, {maxWidth, room / lineHeight, 1023}, [&](std::string_view s) {
                wide = Widen(std::string(s));
                SIZE size{};
                GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
                return static_cast<int>(size.cx);
            });
        SelectObject(dc, old);
        ReleaseDC(tip, dc);
        return text;
    }
    LRESULT TipNotify(HWND hwnd, NMHDR* hdr) {
        if (hdr->code == TTN_GETDISPINFOW) {
            auto* info = reinterpret_cast<NMTTDISPINFOW*>(hdr);
            THintInfo hint;
            Dispatch([&] { FControl.HintAt(FHintPoint.X, FHintPoint.Y, hint); });
            FTipText = DialogText(LaidOutHint(hwnd, hint.Text));
            info->lpszText = FTipText.data();
            return 0;
        }
        if (hdr->code == TTN_SHOW) {
            // Beside the part the hint belongs to, kept on the screen.
            const UINT dpi = Dpi();
            POINT at{Scale(FHintRect.Right(), dpi) + 2, Scale(FHintRect.Top, dpi)};
            ClientToScreen(hwnd, &at);
            SetWindowPos(FTip.get(), HWND_TOPMOST, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
            RECT r{};
            GetWindowRect(FTip.get(), &r);
            MONITORINFO mi{};
            mi.cbSize = sizeof(mi);
            GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), &mi);
            if (r.right > mi.rcWork.right) {
                // No room on the right: on the left of the part instead.
                POINT left{Scale(FHintRect.Left, dpi) - 2, Scale(FHintRect.Top, dpi)};
                ClientToScreen(hwnd, &left);
                SetWindowPos(FTip.get(), HWND_TOPMOST, left.x - (r.right - r.left), left.y, 0, 0,
                             SWP_NOSIZE | SWP_NOACTIVATE);
            }
            KeepInWorkArea(FTip.get());
            return TRUE;
        }
        return 0;
    }

    static constexpr long long kKeptBackPixels = 256 * 256;
    void DropBack() {
        if (FBackDc) SelectObject(FBackDc.get(), FBackOld);
        FBackDc.reset();
        FBack.reset();
        FBackPixels = {};
    }

    bool FPressed = false;
    bool FTracking = false;
    IAccessible* FAccessible = nullptr;
    unique_hbitmap FBack; // the memory bitmap painted into, selected into FBackDc
    unique_hdc FBackDc;
    HGDIOBJ FBackOld = nullptr;
    TDibPixels FBackPixels;
    unique_hwnd FTip;
    TRect FHintRect;   // the part of the control the tooltip is over; empty: none
    TPoint FHintPoint; // where the mouse came onto it
    std::wstring FTipText;
};

// The system's static text; "fits its text" when AutoSize is on.
class Win32Label : public Win32Child {
public:
    explicit Win32Label(TLabel& label) : Win32Child(label), FLabel(label) {
        Create(L"STATIC",
               SS_NOPREFIX | (label.Alignment == TLabel::TAlignment::Center ? SS_CENTER : SS_LEFT));
    }
    HBRUSH CtlColor(HDC dc, HWND) override {
        const TColor c = FLabel.Font().Color;
        if (c == clNone && FLabel.Color == clNone) return nullptr;
        if (c != clNone) SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(c) & 0xFFFFFF));
        if (FLabel.Color == clNone) {
            SetBkMode(dc, TRANSPARENT);
            return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
        }
        // A background of its own, over the page's texture.
        const COLORREF back = static_cast<COLORREF>(ColorToRGB(FLabel.Color) & 0xFFFFFF);
        SetBkMode(dc, OPAQUE);
        SetBkColor(dc, back);
        if (FLabel.Color & clSystemColor) return GetSysColorBrush(static_cast<int>(FLabel.Color & 0xFF));
        if (!FBrush || FBrushColor != back) {
            FBrush.reset(reinterpret_cast<HBRUSH>(CreateSolidBrush(back)));
            FBrushColor = back;
        }
        return FBrush.get();
    }

private:
    TLabel& FLabel;
    unique_any<HBRUSH, &DeleteGdiObject> FBrush;
    COLORREF FBrushColor = 0;
};

// A push button; its caption and enabled state come from the model (or its action).
class Win32Button : public Win32Child {
public:
    explicit Win32Button(TButton& b) : Win32Child(b), FButton(b) { Create(L"BUTTON", BS_PUSHBUTTON); }
    void Command(WORD code) override {
        if (code == BN_CLICKED) FButton.Press();
    }

private:
    TButton& FButton;
};

// BS_3STATE and BS_RADIOBUTTON draw the state; the model decides it.
WPARAM CheckOf(TCheckBoxState s) {
    return s == TCheckBoxState::Checked  ? BST_CHECKED
           : s == TCheckBoxState::Grayed ? BST_INDETERMINATE
                                         : BST_UNCHECKED;
}

class Win32CheckBox : public Win32Child {
public:
    explicit Win32CheckBox(TCheckBox& c) : Win32Child(c), FBox(c) {
        Create(L"BUTTON", BS_3STATE);
        SendMessageW(FHwnd.get(), BM_SETCHECK, CheckOf(c.State()), 0);
    }
    void Changed() override {
        Place();
        SendMessageW(FHwnd.get(), BM_SETCHECK, CheckOf(FBox.State()), 0);
    }
    void Command(WORD code) override {
        if (code == BN_CLICKED) FBox.Toggle();
    }

private:
    TCheckBox& FBox;
};

class Win32Radio : public Win32Child {
public:
    explicit Win32Radio(TRadioButton& r) : Win32Child(r), FRadio(r) {
        Create(L"BUTTON", BS_RADIOBUTTON | BS_NOTIFY, 0, r.FirstOfGroup());
        SendMessageW(FHwnd.get(), BM_SETCHECK, r.Checked() ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    void Changed() override {
        Place();
        SendMessageW(FHwnd.get(), BM_SETCHECK, FRadio.Checked() ? BST_CHECKED : BST_UNCHECKED, 0);
        // After BM_SETCHECK, which moves the tab stop by its own rule: the model's holds.
        const LONG_PTR style = GetWindowLongPtrW(FHwnd.get(), GWL_STYLE);
        const LONG_PTR wanted =
            FRadio.TabStop ? style | WS_TABSTOP : style & ~static_cast<LONG_PTR>(WS_TABSTOP);
        if (wanted != style) SetWindowLongPtrW(FHwnd.get(), GWL_STYLE, wanted);
    }
    // A click, or the keyboard's arrows moving to it (Windows reports those as a click, Wine only
    // as the focus arriving), turns it on.
    void Command(WORD code) override {
        const bool byKeyboard = code == BN_SETFOCUS && GetKeyState(VK_LBUTTON) >= 0;
        if (code == BN_CLICKED || byKeyboard) FRadio.SetChecked(true);
    }

private:
    TRadioButton& FRadio;
};

// An edit with an up-down control beside it; the model holds the number and its bounds.
// The clipboard's text for a paste into a field that takes short numbers only; a text longer than
// any such number comes back as a mark that is refused.
std::string ClipboardText(HWND owner) {
    if (!OpenClipboard(owner)) return std::string();
    std::wstring text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* p = static_cast<const wchar_t*>(GlobalLock(data))) {
            text.assign(p, wcsnlen(p, std::min<SIZE_T>(GlobalSize(data) / sizeof(wchar_t), 257)));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text.size() > 256 ? std::string("?") : Narrow(text);
}

class Win32Spin : public Win32Child {
public:
    explicit Win32Spin(TSpinEdit& s) : Win32Child(s), FSpin(s) {
        HWND edit = Create(L"EDIT", ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE);
        SetWindowTextW(edit, Widen(s.Text()).c_str());
        // Subclassed the classic way (comctl32's helpers would load it at the program's start).
        FEditProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Win32Spin::EditProc)));
        FUpDown.reset(
            CreateWindowExW(0, UPDOWN_CLASSW, nullptr,
                            WS_CHILD | (s.Visible() ? WS_VISIBLE : 0) | UDS_ALIGNRIGHT | UDS_NOTHOUSANDS, 0,
                            0, 0, 0, GetParent(edit), nullptr, Instance(), nullptr));
        SetPropW(FUpDown.get(), L"VelmoraQuindlePeer", static_cast<Win32ControlPeer*>(this));
        KeepDialogDpiOut(FUpDown.get());
        SendMessageW(FUpDown.get(), UDM_SETRANGE32, static_cast<WPARAM>(s.MinValue), s.MaxValue);
        // Steps of one also while an arrow is held (the control would speed up to 5 and 20).
        UDACCEL accel{0, 1};
        SendMessageW(FUpDown.get(), UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&accel));
        SendMessageW(FUpDown.get(), UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit), 0);
    }
    ~Win32Spin() override {
        if (FHwnd && IsWindow(FHwnd.get()))
            SetWindowLongPtrW(FHwnd.get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FEditProc));
        if (FUpDown && IsWindow(FUpDown.get())) RemovePropW(FUpDown.get(), L"VelmoraQuindlePeer");
        else FUpDown.release();
    }
    void Changed() override {
        Place(false);
        // The up-down control takes its place beside the edit again (after a move or a new scale).
        SendMessageW(FUpDown.get(), UDM_SETBUDDY, reinterpret_cast<WPARAM>(FHwnd.get()), 0);
        ShowWindow(FUpDown.get(), FSpin.Visible() ? SW_SHOWNA : SW_HIDE);
        EnableWindow(FUpDown.get(), FSpin.Enabled());
        const std::wstring text = Widen(FSpin.Text());
        wchar_t current[64] = {};
        GetWindowTextW(FHwnd.get(), current, 64);
        if (text != current) {
            SetWindowTextW(FHwnd.get(), text.c_str());
            SendMessageW(FHwnd.get(), EM_SETSEL, text.size(), static_cast<LPARAM>(text.size()));
        }
    }
    void Command(WORD code) override {
        if (code != EN_CHANGE) return;
        wchar_t text[64] = {};
        GetWindowTextW(FHwnd.get(), text, 64);
        // Whatever way other characters came in (a drop, an input method, a message from outside),
        // the field goes back to what it held.
        for (const wchar_t* p = text; *p; ++p) {
            if (*p < L'0' || *p > L'9') {
                MessageBeep(MB_OK);
                const std::wstring before = Widen(FSpin.Text());
                SetWindowTextW(FHwnd.get(), before.c_str());
                SendMessageW(FHwnd.get(), EM_SETSEL, before.size(), static_cast<LPARAM>(before.size()));
                return;
            }
        }
        FSpin.TextChanged(Narrow(text));
    }
    LRESULT Notify(NMHDR* hdr) override {
        if (hdr->code != UDN_DELTAPOS) return 0;
        const int delta = reinterpret_cast<NMUPDOWN*>(hdr)->iDelta;
        FSpin.Step(delta > 0 ? 1 : delta < 0 ? -1 : 0);
        return TRUE; // the model sets the number; the control keeps out of it
    }

private:
    static LRESULT CALLBACK EditProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) noexcept {
        auto* self = static_cast<Win32Spin*>(Win32ControlPeer::From(hwnd));
        switch (msg) {
        case WM_CHAR:
            if (!TSpinEdit::AcceptsChar(static_cast<char32_t>(wp))) {
                MessageBeep(MB_OK); // a character that cannot belong to a number
                return 0;
            }
            break;
        case WM_KEYDOWN: {
            bool used = false;
            Dispatch([&] { used = self->FSpin.KeyDown(static_cast<int>(wp), KeyShift()); });
            if (used) return 0;
            break;
        }
        case WM_MOUSEWHEEL: {
            // A fine wheel or a touchpad turns in parts of a notch: one step per whole notch.
            self->FWheel += GET_WHEEL_DELTA_WPARAM(wp);
            const int notches = self->FWheel / WHEEL_DELTA;
            self->FWheel -= notches * WHEEL_DELTA;
            if (notches) Dispatch([&] { self->FSpin.Step(notches); });
            return 0;
        }
        case WM_KILLFOCUS: Dispatch([&] { self->FSpin.FocusChanged(false); }); break;
        // A paste and a text set from outside follow the typing rule, for the text as a whole.
        case WM_PASTE: {
            const std::optional<std::string> digits = TSpinEdit::AcceptsText(ClipboardText(hwnd));
            if (!digits) {
                MessageBeep(MB_OK);
                return 0;
            }
            SendMessageW(hwnd, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(Widen(*digits).c_str()));
            return 0;
        }
        case WM_GETOBJECT:
            if (LRESULT named = NamedStandardObjectResult(hwnd, self->FSpin.AccName, wp, lp)) return named;
            break;
        case WM_SETTEXT: {
            const auto* text = reinterpret_cast<const wchar_t*>(lp);
            const std::string s = text ? Narrow(text) : std::string();
            if (!s.empty() && TSpinEdit::AcceptsText(s) != s) {
                MessageBeep(MB_OK);
                return FALSE;
            }
            break;
        }
        default: break;
        }
        return CallWindowProcW(self->FEditProc, hwnd, msg, wp, lp);
    }

    TSpinEdit& FSpin;
    WNDPROC FEditProc = nullptr;
    int FWheel = 0;
    unique_hwnd FUpDown;
};

class Win32GroupBox : public Win32Child {
public:
    explicit Win32GroupBox(TGroupBox& g) : Win32Child(g) { Create(L"BUTTON", BS_GROUPBOX); }
};

class Win32Bevel : public Win32Child {
public:
    explicit Win32Bevel(TBevel& b) : Win32Child(b) { Create(L"STATIC", SS_ETCHEDHORZ); }
};

// The tab strip. Its pages are child dialogs of the same parent laid over its display area, above
// it in the z-order, so that they take the theme's page background and the dialog manager's
// keyboard handling; the strip is one stop of the Tab key after the page's controls, as in the
// system's property sheets (a control parent would hand the Tab key on to its children and never
// take the focus itself).
class Win32PageControl : public Win32Child {
public:
    explicit Win32PageControl(TPageControl& p) : Win32Child(p), FPages(p) {
        HWND h = Create(WC_TABCONTROLW, WS_CLIPSIBLINGS | (p.HotTrack ? TCS_HOTTRACK : 0));
        int i = 0;
        for (TTabSheet* page : p.Pages()) {
            std::wstring caption = Widen(page->Caption());
            TCITEMW item{};
            item.mask = TCIF_TEXT;
            item.pszText = caption.data();
            SendMessageW(h, TCM_INSERTITEMW, static_cast<WPARAM>(i++), reinterpret_cast<LPARAM>(&item));
        }
        Measure();
    }
    void Changed() override {
        Place();
        if (SendMessageW(FHwnd.get(), TCM_GETCURSEL, 0, 0) != FPages.ActivePageIndex())
            SendMessageW(FHwnd.get(), TCM_SETCURSEL, static_cast<WPARAM>(FPages.ActivePageIndex()), 0);
        Measure();
        // The pages are placed in the parent's window: they follow the strip wherever it went.
        for (TTabSheet* page : FPages.Pages())
            if (TControlPeer* peer = page->Peer()) peer->Changed();
    }
    LRESULT Notify(NMHDR* hdr) override {
        if (hdr->code == TCN_SELCHANGE)
            FPages.SetActivePageIndex(static_cast<int>(SendMessageW(FHwnd.get(), TCM_GETCURSEL, 0, 0)));
        return 0;
    }

private:
    // The pages' area as the tabs leave it at the current font and scale.
    void Measure() {
        RECT r{};
        GetClientRect(FHwnd.get(), &r);
        SendMessageW(FHwnd.get(), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&r));
        const UINT dpi = Dpi();
        FPages.SetPageArea({Unscale(r.left, dpi), Unscale(r.top, dpi), Unscale(r.right - r.left, dpi),
                            Unscale(r.bottom - r.top, dpi)});
    }
    TPageControl& FPages;
};

class Win32TabSheet : public Win32Child {
public:
    explicit Win32TabSheet(TTabSheet& s) : Win32Child(s) {
        HWND parent = nullptr;
        const RECT r = ChildRect(s, parent);
        // An empty dialog template: a control-parent child dialog.
        struct {
            DLGTEMPLATE t;
            WORD menu, cls, title;
        } tpl{};
        tpl.t.style = WS_CHILD | DS_CONTROL | WS_CLIPSIBLINGS;
        tpl.t.dwExtendedStyle = WS_EX_CONTROLPARENT;
        EnsureCommonControls();
        HWND h = CreateDialogIndirectParamW(Instance(), &tpl.t, parent, &Win32TabSheet::DialogProc,
                                            reinterpret_cast<LPARAM>(this));
        FHwnd.reset(h);
        Attach(h);
        if (const auto set = DialogDpiFunctions().SetDialogDpiChangeBehavior)
            set(h, DDC_DISABLE_ALL, DDC_DISABLE_ALL);
        if (const auto enableTexture = UxTheme().EnableThemeDialogTexture) enableTexture(h, ETDT_ENABLETAB);
        SetWindowPos(h, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOACTIVATE);
        ShowWindow(h, s.Visible() ? SW_SHOWNA : SW_HIDE);
    }

private:
    static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) noexcept {
        LRESULT result = 0;
        if (msg == WM_CTLCOLORSTATIC || msg == WM_CTLCOLORBTN || msg == WM_CTLCOLOREDIT) {
            if (RouteToChild(msg, wp, lp, result)) return static_cast<INT_PTR>(result);
            return FALSE; // the dialog's own: the theme's page texture
        }
        if (RouteToChild(msg, wp, lp, result)) {
            SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, result);
            return TRUE;
        }
        return FALSE;
    }
};

} // namespace

} // namespace kit::win32

namespace kit {

std::unique_ptr<TControlPeer> NewPaintedPeer(TControl& control) {
    return std::make_unique<win32::Win32Painted>(control);
}

std::unique_ptr<TControlPeer> NewLabelPeer(TLabel& label) {
    return std::make_unique<win32::Win32Label>(label);
}
std::unique_ptr<TControlPeer> NewButtonPeer(TButton& c) { return std::make_unique<win32::Win32Button>(c); }
std::unique_ptr<TControlPeer> NewCheckBoxPeer(TCheckBox& c) {
    return std::make_unique<win32::Win32CheckBox>(c);
}
std::unique_ptr<TControlPeer> NewRadioButtonPeer(TRadioButton& c) {
    return std::make_unique<win32::Win32Radio>(c);
}
std::unique_ptr<TControlPeer> NewSpinEditPeer(TSpinEdit& c) { return std::make_unique<win32::Win32Spin>(c); }
std::unique_ptr<TControlPeer> NewGroupBoxPeer(TGroupBox& c) {
    return std::make_unique<win32::Win32GroupBox>(c);
}
std::unique_ptr<TControlPeer> NewBevelPeer(TBevel& c) { return std::make_unique<win32::Win32Bevel>(c); }
std::unique_ptr<TControlPeer> NewPageControlPeer(TPageControl& c) {
    return std::make_unique<win32::Win32PageControl>(c);
}
std::unique_ptr<TControlPeer> NewTabSheetPeer(TTabSheet& c) {
    return std::make_unique<win32::Win32TabSheet>(c);
}

// The program's icon at a size: drawn on black and on white, which gives its transparency also
// for an icon without an alpha channel.
namespace {

// The icon resource's entry of a size and colour depth (its 16-colour image, say), or nothing:
// LoadImage would pick the deepest one the display takes.
HICON IconOfDepth(int size, int bitsPerPixel) {
#pragma pack(push, 2)
    struct TGroupEntry {
        BYTE Width, Height, ColorCount, Reserved;
        WORD Planes, BitCount;
        DWORD BytesInRes;
        WORD Id;
    };
    struct TGroupDir {
        WORD Reserved, Type, Count;
        TGroupEntry Entries[1];
    };
#pragma pack(pop)
    HINSTANCE inst = win32::Instance();
    HRSRC group = FindResourceW(inst, MAKEINTRESOURCEW(1), RT_GROUP_ICON);
    const auto* dir =
        group ? static_cast<const TGroupDir*>(LockResource(LoadResource(inst, group))) : nullptr;
    for (int i = 0; dir && i < dir->Count; ++i) {
        const TGroupEntry& e = dir->Entries[i];
        if (e.Width != size || e.Height != size || e.BitCount != bitsPerPixel) continue;
        HRSRC image = FindResourceW(inst, MAKEINTRESOURCEW(e.Id), RT_ICON);
        if (!image) return nullptr;
        return CreateIconFromResourceEx(static_cast<PBYTE>(LockResource(LoadResource(inst, image))),
                                        SizeofResource(inst, image), TRUE, 0x00030000, size, size,
                                        LR_DEFAULTCOLOR);
    }
    return nullptr;
}

} // namespace

TBitmap32 ProgramIcon(int size, int bitsPerPixel) {
    TBitmap32 out(size, size);
    win32::unique_hicon icon(bitsPerPixel ? IconOfDepth(size, bitsPerPixel) : nullptr);
    if (!icon)
        icon.reset(static_cast<HICON>(
            LoadImageW(win32::Instance(), MAKEINTRESOURCEW(1), IMAGE_ICON, size, size, 0)));
    if (!icon) return out;
    std::vector<std::uint32_t> onBlack, onWhite;
    for (auto* target : {&onBlack, &onWhite}) {
        void* bits = nullptr;
        win32::unique_hdc dc(CreateCompatibleDC(nullptr));
        win32::unique_hbitmap bmp(win32::CreateDib32(size, size, &bits));
        if (!bmp) break;
        HGDIOBJ old = SelectObject(dc.get(), bmp.get());
        RECT r{0, 0, size, size};
        FillRect(dc.get(), &r,
                 static_cast<HBRUSH>(GetStockObject(target == &onBlack ? BLACK_BRUSH : WHITE_BRUSH)));
        DrawIconEx(dc.get(), 0, 0, icon.get(), size, size, 0, nullptr, DI_NORMAL);
        GdiFlush();
        target->assign(static_cast<std::uint32_t*>(bits), static_cast<std::uint32_t*>(bits) + size * size);
        SelectObject(dc.get(), old);
    }
    if (onBlack.size() != out.Pixels.size() || onWhite.size() != out.Pixels.size()) return out;
    for (std::size_t i = 0; i < out.Pixels.size(); ++i) {
        const std::uint32_t b = onBlack[i], w = onWhite[i];
        // white - black = 255 - alpha in every channel; the colour on black is premultiplied already.
        const int alpha =
            255 - std::clamp(static_cast<int>((w >> 8) & 0xFF) - static_cast<int>((b >> 8) & 0xFF), 0, 255);
        out.Pixels[i] = (static_cast<std::uint32_t>(alpha) << 24) | (b & 0xFFFFFF);
    }
    return out;
}

} // namespace kit
