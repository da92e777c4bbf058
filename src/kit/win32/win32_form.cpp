// Forms and popup menus.
#include "win32.h"
#include "../application.h"
#include "../form.h"
#include "../menu.h"
#include "../system.h"
#include <map>
#include <vector>

namespace kit {

using namespace kit::win32;

namespace {

UINT WindowDpi(HWND hwnd) {
    using Fn = UINT(WINAPI*)(HWND);
    static const Fn getDpiForWindow = reinterpret_cast<Fn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    UINT dpi = hwnd && getDpiForWindow ? getDpiForWindow(hwnd) : 0;
    return dpi ? dpi : SystemDpi();
}

BOOL AdjustForDpi(RECT* r, DWORD style, DWORD exStyle, UINT dpi) {
    using Fn = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
    static const Fn adjust = reinterpret_cast<Fn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "AdjustWindowRectExForDpi")));
    return adjust ? adjust(r, style, FALSE, exStyle, dpi) : AdjustWindowRectEx(r, style, FALSE, exStyle);
}

class Win32Form : public TFormPeer {
public:
    Win32Form(TForm& form, const TCreateParams& p) : FForm(form) {
        // The class style is a property of the window class: one class per style.
        std::wstring cls = L"VelmoraQuindleForm" + std::to_wstring(p.ClassStyle);
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        if (!GetClassInfoExW(Instance(), cls.c_str(), &wc)) {
            wc = {};
            wc.cbSize = sizeof(wc);
            wc.style = p.ClassStyle;
            wc.lpfnWndProc = &Win32Form::WndProc;
            wc.hInstance = Instance();
            wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
            wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
            wc.hIcon = LoadIconW(Instance(), MAKEINTRESOURCEW(1));
            wc.hIconSm = static_cast<HICON>(LoadImageW(Instance(), MAKEINTRESOURCEW(1), IMAGE_ICON, 16, 16, 0));
            wc.lpszClassName = cls.c_str();
            RegisterClassExW(&wc);
        }
        FStyle = p.Style | WS_CAPTION | WS_SYSMENU;
        if (form.BorderStyle == TBorderStyle::Sizeable) FStyle |= WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
        // An unowned window with its own taskbar button: hiding the window hides the button.
        FExStyle = p.ExStyle | WS_EX_APPWINDOW | (form.BorderStyle == TBorderStyle::Dialog ? WS_EX_DLGMODALFRAME : 0);
        FHwnd = CreateWindowExW(FExStyle, cls.c_str(), Widen(form.Caption).c_str(), FStyle, CW_USEDEFAULT,
                                CW_USEDEFAULT, 100, 100, nullptr, nullptr, Instance(), this);
        ApplyDesignSize(WindowDpi(FHwnd));
    }
    ~Win32Form() override {
        if (FHwnd) {
            SetWindowLongPtrW(FHwnd, GWLP_USERDATA, 0);
            DestroyWindow(FHwnd);
        }
    }
    void SetVisible(bool v) override { ShowWindow(FHwnd, v ? SW_SHOW : SW_HIDE); }
    bool Visible() override { return IsWindowVisible(FHwnd) != FALSE; }
    TRect Bounds() override {
        RECT r{};
        GetWindowRect(FHwnd, &r);
        return {r.left, r.top, r.right - r.left, r.bottom - r.top};
    }
    void SetBounds(const TRect& r) override {
        SetWindowPos(FHwnd, nullptr, r.Left, r.Top, r.Width, r.Height, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    void CenterOnScreen() override {
        TRect r = Bounds();
        r.Left = (GetSystemMetrics(SM_CXSCREEN) - r.Width) / 2;
        r.Top = (GetSystemMetrics(SM_CYSCREEN) - r.Height) / 2;
        SetBounds(r);
    }
    void BringToFront() override {
        SetForegroundWindow(FHwnd);
        BringWindowToTop(FHwnd);
    }
    TWindowState WindowState() override {
        if (IsIconic(FHwnd)) return TWindowState::Minimized;
        if (IsZoomed(FHwnd)) return TWindowState::Maximized;
        return TWindowState::Normal;
    }
    void SetWindowState(TWindowState s) override {
        if (!Visible()) return;
        ShowWindow(FHwnd, s == TWindowState::Minimized   ? SW_MINIMIZE
                          : s == TWindowState::Maximized ? SW_MAXIMIZE
                                                         : SW_RESTORE);
    }
    void SetCaption(const std::string& c) override { SetWindowTextW(FHwnd, Widen(c).c_str()); }

private:
    // Client width and outer height are given at 96 DPI; the frame is the system's for this DPI.
    void ApplyDesignSize(UINT dpi) {
        RECT r{0, 0, MulDiv(FForm.DesignClientWidth, static_cast<int>(dpi), 96), 100};
        AdjustForDpi(&r, FStyle, FExStyle, dpi);
        SetWindowPos(FHwnd, nullptr, 0, 0, r.right - r.left, MulDiv(FForm.DesignHeight, static_cast<int>(dpi), 96),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    static LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) noexcept {
        if (msg == WM_NCCREATE) {
            auto* cs = reinterpret_cast<CREATESTRUCTW*>(lp);
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
        }
        auto* self = reinterpret_cast<Win32Form*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (!self) return DefWindowProcW(hwnd, msg, wp, lp);
        return self->HandleMessage(hwnd, msg, wp, lp);
    }

    LRESULT HandleMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) noexcept {
        switch (msg) {
        case WM_CLOSE:
            Application.Guard([this] { FForm.Close(); });
            return 0;
        case WM_ACTIVATE:
            if (LOWORD(wp) != WA_INACTIVE) Application.Guard([this] { FForm.Activate(); });
            break;
        case WM_QUERYENDSESSION: {
            bool answer = true;
            Application.Guard([&] { answer = FForm.QueryEndSession(); });
            return answer ? TRUE : FALSE;
        }
        case WM_ENDSESSION:
            // Windows ends the session: end in order now; the process does not come back here.
            if (wp && &FForm == Application.MainForm) Application.EndSession();
            return 0;
        case WM_SETCURSOR:
            if (ScreenCursor() == TCursor::HourGlass) {
                SetCursor(LoadCursorW(nullptr, IDC_WAIT));
                return TRUE;
            }
            break;
        case WM_DPICHANGED: {
            const RECT* r = reinterpret_cast<const RECT*>(lp);
            SetWindowPos(hwnd, nullptr, r->left, r->top, r->right - r->left, r->bottom - r->top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        default: break;
        }
        return DefWindowProcW(hwnd, msg, wp, lp);
    }

    TForm& FForm;
    HWND FHwnd = nullptr;
    DWORD FStyle = 0, FExStyle = 0;
};

void BuildMenu(HMENU menu, TMenuItem& parent, std::vector<TMenuItem*>& ids) {
    for (auto& item : parent.Items) {
        if (!item->Visible) continue;
        if (item->IsSeparator()) {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        std::wstring caption = Widen(item->Caption);
        if (!item->ShortCutText.empty()) caption += L"\t" + Widen(item->ShortCutText);
        UINT flags = MF_STRING | (item->Enabled ? 0 : MF_GRAYED);
        if (!item->Items.empty()) {
            HMENU sub = CreatePopupMenu();
            BuildMenu(sub, *item, ids);
            AppendMenuW(menu, flags | MF_POPUP, reinterpret_cast<UINT_PTR>(sub), caption.c_str());
        } else {
            ids.push_back(item.get());
            AppendMenuW(menu, flags, ids.size(), caption.c_str());
        }
    }
}

} // namespace

std::unique_ptr<TFormPeer> NewFormPeer(TForm& form, const TCreateParams& params) {
    return std::make_unique<Win32Form>(form, params);
}

TMenuItem* TrackPopupMenuAt(TPopupMenu& menu, int x, int y) {
    unique_hmenu hmenu(CreatePopupMenu());
    std::vector<TMenuItem*> ids;
    BuildMenu(hmenu.get(), menu.Items, ids);
    // The menu closes when the user clicks elsewhere only if our window is in the foreground.
    HWND owner = AppWindow();
    SetForegroundWindow(owner);
    UINT cmd = static_cast<UINT>(TrackPopupMenu(hmenu.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, x, y, 0,
                                                owner, nullptr));
    PostMessageW(owner, WM_NULL, 0, 0);
    return cmd >= 1 && cmd <= ids.size() ? ids[cmd - 1] : nullptr;
}

} // namespace kit
