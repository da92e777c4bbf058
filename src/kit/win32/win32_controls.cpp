// Child controls: the painted control's window class and the system's static text.
#include "win32.h"
#include "../canvas.h"
#include "../control.h"
#include "../form.h"
#include "../system.h"
#include <commctrl.h>
#include <windowsx.h>

namespace kit::win32 {

namespace {

TShiftState KeyShift() {
    TShiftState s;
    s.Shift = GetKeyState(VK_SHIFT) < 0;
    s.Ctrl = GetKeyState(VK_CONTROL) < 0;
    s.Alt = GetKeyState(VK_MENU) < 0;
    return s;
}

// A child window's place in its native parent, every edge scaled on its own.
RECT ChildRect(const TControl& control, HWND& parent) {
    int dx = 0, dy = 0;
    TWinControl* holder = TWinControl::NativeParent(control, dx, dy);
    parent = holder && holder->Peer() ? static_cast<HWND>(holder->Peer()->Handle()) : nullptr;
    const UINT dpi = static_cast<UINT>(control.Dpi());
    const TRect& b = control.BoundsRect();
    return {Scale(dx, dpi), Scale(dy, dpi), Scale(dx + b.Width, dpi), Scale(dy + b.Height, dpi)};
}

} // namespace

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
    HWND Create(const wchar_t* cls, DWORD style, DWORD exStyle = 0) {
        HWND parent = nullptr;
        const RECT r = ChildRect(FControl, parent);
        if (FControl.Visible()) style |= WS_VISIBLE;
        if (FControl.TabStop) style |= WS_TABSTOP;
        if (!FControl.Enabled()) style |= WS_DISABLED;
        HWND h = CreateWindowExW(exStyle, cls, Widen(FControl.Caption()).c_str(), WS_CHILD | style, r.left, r.top,
                                 r.right - r.left, r.bottom - r.top, parent, nullptr, Instance(), this);
        FHwnd.reset(h);
        Attach(h);
        SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(CachedFont(FControl.Font(), Dpi())), FALSE);
        return h;
    }
    // Takes place, size, visibility, enabled state, caption and font from the model.
    void Place() {
        HWND h = FHwnd.get();
        if (!h) return;
        HWND parent = nullptr;
        const RECT r = ChildRect(FControl, parent);
        SetWindowPos(h, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
        SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(CachedFont(FControl.Font(), Dpi())), FALSE);
        const std::wstring caption = Widen(FControl.Caption());
        wchar_t current[512] = {};
        GetWindowTextW(h, current, 512);
        if (caption != current) SetWindowTextW(h, caption.c_str());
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
            // Double buffering: the whole control is drawn into a memory bitmap, then copied once.
            unique_hdc mem(CreateCompatibleDC(dc));
            unique_hbitmap bmp(CreateCompatibleBitmap(dc, std::max<LONG>(1, rc.right), std::max<LONG>(1, rc.bottom)));
            HGDIOBJ old = SelectObject(mem.get(), bmp.get());
            {
                auto canvas = NewGdiCanvas(mem.get(), Dpi(), hwnd);
                Dispatch([&] { FControl.Paint(*canvas); });
            }
            BitBlt(dc, 0, 0, rc.right, rc.bottom, mem.get(), 0, 0, SRCCOPY);
            SelectObject(mem.get(), old);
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
                FPressed = false;
                if (GetCapture() == hwnd) ReleaseCapture();
            }
            Dispatch([&] { FControl.MouseUp(b, KeyShift(), x, y); });
            const TRect& bounds = FControl.BoundsRect();
            if (click && x >= 0 && y >= 0 && x < bounds.Width && y < bounds.Height) Dispatch([&] { FControl.Click(); });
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
        case WM_MOUSELEAVE:
            FTracking = false;
            Pop();
            FHint = {};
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
        case WM_GETDLGCODE:
            return FControl.TabStop ? DLGC_WANTARROWS | DLGC_WANTCHARS : 0;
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
        THintInfo hint;
        bool has = false;
        Dispatch([&] { has = FControl.HintAt(X(lp), Y(lp), hint); });
        if (!has && !FTip) return;
        if (!FTip) {
            FTip.reset(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                                       0, 0, 0, 0, hwnd, nullptr, Instance(), nullptr));
            TOOLINFOW ti{};
            ti.cbSize = sizeof(ti);
            ti.hwnd = hwnd;
            ti.uId = 1;
            ti.lpszText = LPSTR_TEXTCALLBACKW;
            SendMessageW(FTip.get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
            // A width turns on word wrap; every CR of the hint starts a line of its own.
            SendMessageW(FTip.get(), TTM_SETMAXTIPWIDTH, 0, Scale(320, Dpi()));
        }
        if (!has) hint = {};
        if (hint.Rect != FHint.Rect || hint.Text != FHint.Text) {
            Pop();
            FHint = hint;
            TOOLINFOW ti{};
            ti.cbSize = sizeof(ti);
            ti.hwnd = hwnd;
            ti.uId = 1;
            const UINT dpi = Dpi();
            ti.rect = has ? RECT{Scale(hint.Rect.Left, dpi), Scale(hint.Rect.Top, dpi), Scale(hint.Rect.Right(), dpi),
                                 Scale(hint.Rect.Bottom(), dpi)}
                          : RECT{0, 0, 0, 0};
            SendMessageW(FTip.get(), TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&ti));
        }
        MSG m{hwnd, msg, wp, lp, 0, {}};
        SendMessageW(FTip.get(), TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
    }
    void Pop() {
        if (FTip) SendMessageW(FTip.get(), TTM_POP, 0, 0);
    }
    LRESULT TipNotify(HWND hwnd, NMHDR* hdr) {
        if (hdr->code == TTN_GETDISPINFOW) {
            auto* info = reinterpret_cast<NMTTDISPINFOW*>(hdr);
            FTipText = DialogText(FHint.Text);
            info->lpszText = FTipText.data();
            return 0;
        }
        if (hdr->code == TTN_SHOW) {
            // Beside the part the hint belongs to, kept on the screen.
            const UINT dpi = Dpi();
            POINT at{Scale(FHint.Rect.Right(), dpi) + 2, Scale(FHint.Rect.Top, dpi)};
            ClientToScreen(hwnd, &at);
            SetWindowPos(FTip.get(), HWND_TOPMOST, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
            RECT r{};
            GetWindowRect(FTip.get(), &r);
            MONITORINFO mi{};
            mi.cbSize = sizeof(mi);
            GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), &mi);
            if (r.right > mi.rcWork.right) {
                // No room on the right: on the left of the part instead.
                POINT left{Scale(FHint.Rect.Left, dpi) - 2, Scale(FHint.Rect.Top, dpi)};
                ClientToScreen(hwnd, &left);
                SetWindowPos(FTip.get(), HWND_TOPMOST, left.x - (r.right - r.left), left.y, 0, 0,
                             SWP_NOSIZE | SWP_NOACTIVATE);
            }
            KeepInWorkArea(FTip.get());
            return TRUE;
        }
        return 0;
    }

    bool FPressed = false;
    bool FTracking = false;
    unique_hwnd FTip;
    THintInfo FHint;
    std::wstring FTipText;
};

// The system's static text; "fits its text" when AutoSize is on.
class Win32Label : public Win32Child {
public:
    explicit Win32Label(TLabel& label) : Win32Child(label), FLabel(label) {
        Fit();
        Create(L"STATIC", SS_NOPREFIX | (label.Alignment == TLabel::TAlignment::Center ? SS_CENTER : SS_LEFT));
    }
    void Changed() override {
        Fit();
        Place();
    }
    HBRUSH CtlColor(HDC dc, HWND) override {
        const TColor c = FLabel.Font().Color;
        if (c == clNone) return nullptr;
        SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(c) & 0xFFFFFF));
        SetBkMode(dc, TRANSPARENT);
        return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    }

private:
    void Fit() {
        if (!FLabel.AutoSize) return;
        HDC dc = GetDC(nullptr);
        auto canvas = NewGdiCanvas(dc, Dpi(), nullptr);
        const TPoint size = canvas->TextExtent(FLabel.Caption(), FLabel.Font());
        canvas.reset();
        ReleaseDC(nullptr, dc);
        TRect b = FLabel.BoundsRect();
        if (b.Width == size.X && b.Height == size.Y) return;
        b.Width = size.X;
        b.Height = size.Y;
        FLabel.SetBoundsRect(b); // comes back through Changed, which then finds it fitting
    }
    TLabel& FLabel;
};

} // namespace

} // namespace kit::win32

namespace kit {

std::unique_ptr<TControlPeer> NewPaintedPeer(TControl& control) {
    return std::make_unique<win32::Win32Painted>(control);
}

std::unique_ptr<TControlPeer> NewLabelPeer(TLabel& label) { return std::make_unique<win32::Win32Label>(label); }

} // namespace kit
