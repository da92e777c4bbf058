// Internal header of the Win32 backend: the one place (with the program entry) that sees <windows.h>.
#pragma once
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include "../application.h"
#include "../control.h"
#include <cstdint>
#include <optional>
#include <type_traits>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace kit {
class TTrayIcon;
class TControl;
class TForm;
class TCanvas;
struct TBitmap32;
} // namespace kit

namespace kit::win32 {

// What a handle is, for GetGuiResources' two counts: a GDI object (bitmap, font, DC), a USER
// object (window, menu, icon, hook), or another kind (keys, files, COM pointers).
enum class THandleKind { Other, Gdi, User };

#if defined(QUINDLE_COUNT_HANDLES)
// Test builds count the handles their owners hold, by kind, so that a long run can show that
// windows and pictures made and dropped again come back to where they were (Wine's
// GetGuiResources counts nothing). The program's thread is the only one that makes handles.
inline long& HeldHandles(THandleKind kind) {
    static long held[3] = {};
    return held[static_cast<int>(kind)];
}
#endif

// One move-only owner for every kind of handle. InvalidValue is the handle's "none": 0 for most,
// -1 (INVALID_HANDLE_VALUE) for files.
template <typename T, auto CloseFn, std::intptr_t InvalidValue = 0, THandleKind Kind = THandleKind::Other>
class unique_any {
public:
    static T Invalid() {
        if constexpr (std::is_pointer_v<T>) return reinterpret_cast<T>(InvalidValue);
        else return static_cast<T>(InvalidValue);
    }
    unique_any() = default;
    explicit unique_any(T h) : FHandle(h) { Count(h, +1); }
    unique_any(unique_any&& o) noexcept : FHandle(std::exchange(o.FHandle, Invalid())) {}
    unique_any& operator=(unique_any&& o) noexcept {
        if (this != &o) {
            reset();
            FHandle = std::exchange(o.FHandle, Invalid());
        }
        return *this;
    }
    unique_any(const unique_any&) = delete;
    unique_any& operator=(const unique_any&) = delete;
    ~unique_any() { reset(); }
    T get() const { return FHandle; }
    // The handle leaves this owner (a parent window that destroys its children took it along).
    T release() {
        Count(FHandle, -1);
        return std::exchange(FHandle, Invalid());
    }
    void reset(T h = Invalid()) {
        if (FHandle != Invalid()) {
            CloseFn(FHandle);
            Count(FHandle, -1);
        }
        FHandle = h;
        Count(h, +1);
    }
    explicit operator bool() const { return FHandle != Invalid(); }

private:
    static void Count([[maybe_unused]] T h, [[maybe_unused]] long by) {
#if defined(QUINDLE_COUNT_HANDLES)
        if (h != Invalid()) HeldHandles(Kind) += by;
#endif
    }
    T FHandle = Invalid();
};

inline void DeleteGdiObject(HGDIOBJ h) { ::DeleteObject(h); }
using unique_hkey = unique_any<HKEY, &::RegCloseKey>;
using unique_handle = unique_any<HANDLE, &::CloseHandle>;
using unique_hfile = unique_any<HANDLE, &::CloseHandle, -1>;
using unique_hicon = unique_any<HICON, &::DestroyIcon, 0, THandleKind::User>;
using unique_hbitmap = unique_any<HBITMAP, &DeleteGdiObject, 0, THandleKind::Gdi>;
using unique_hfont = unique_any<HFONT, &DeleteGdiObject, 0, THandleKind::Gdi>;
using unique_hdc = unique_any<HDC, &::DeleteDC, 0, THandleKind::Gdi>;
using unique_hmenu = unique_any<HMENU, &::DestroyMenu, 0, THandleKind::User>;
using unique_hwnd = unique_any<HWND, &::DestroyWindow, 0, THandleKind::User>;
using unique_hhook = unique_any<HHOOK, &::UnhookWindowsHookEx, 0, THandleKind::User>;
inline void ReleaseScreenDc(HDC dc) { ::ReleaseDC(nullptr, dc); }
using unique_screen_dc = unique_any<HDC, &ReleaseScreenDc, 0, THandleKind::Gdi>; // GetDC(nullptr)

// The keys held down with the one pressed now.
inline kit::TShiftState KeyShift() {
    kit::TShiftState s;
    s.Shift = GetKeyState(VK_SHIFT) < 0;
    s.Ctrl = GetKeyState(VK_CONTROL) < 0;
    s.Alt = GetKeyState(VK_MENU) < 0;
    return s;
}

// The one pair of converters at the API edge: UTF-8 inside, UTF-16 for the system.
std::wstring Widen(const std::string& utf8);
std::string Narrow(const std::wstring& utf16);

HINSTANCE Instance();
// The hidden top-level window of the application: timers, tray notifications, broadcasts.
HWND AppWindow();
// Tray icons hear their notifications through the application window.
constexpr UINT WM_TRAYNOTIFY = WM_APP + 1;
void DispatchTrayNotify(UINT id, LPARAM event);
void BroadcastTaskbarCreated();
void RefreshTrayIcons(); // after a change of DPI or display
// DPI of the taskbar's monitor (the primary one) and the small-icon size there.
UINT SystemDpi();
int SmallIconSize();

// A string of a file's version resource, e.g. "\\StringFileInfo\\040704E4\\ProductVersion".
std::optional<std::string> ReadVersionString(const std::string& file, const std::string& queryPath);

// Test seams: answer task dialogs (heading, text, caption -> button) and record shell targets
// instead of showing or opening anything.
using TDialogHook =
    std::function<int(const std::string& heading, const std::string& text, const std::string& caption)>;
void SetDialogHook(TDialogHook hook);
TDialogHook& DialogHook();
// Dialog texts break lines with a lone CR; the controls want CR LF.
std::wstring DialogText(const std::string& s);
void SetShellOpenHook(std::function<void(const std::string&)> hook);

// Renders the tray icon as an HICON of the given size.
HICON CreateTrayHIcon(const kit::TTrayIcon& icon, int size);

// Moves a window into the work area of its monitor, shrinking it first where it is larger.
void KeepInWorkArea(HWND hwnd);

// DPI of a window's monitor (the system's where the window is unknown).
UINT WindowDpi(HWND hwnd);
inline int Scale(int v, UINT dpi) { return MulDiv(v, static_cast<int>(dpi), 96); }
// 96-DPI pixels from device pixels, rounded towards the top-left.
inline int Unscale(int v, UINT dpi) {
    const int d = static_cast<int>(dpi);
    return v >= 0 ? v * 96 / d : -((-v * 96 + d - 1) / d);
}

// A font for a model font at a DPI; "MS Sans Serif" becomes its scalable twin away from 96 DPI.
HFONT CachedFont(const kit::TFont& font, UINT dpi);

// WM_MEASUREITEM and WM_DRAWITEM for the pictures of the menu being shown, wherever its owner
// window is; true when the message was one of those.
bool MenuPictureMessage(UINT msg, LPARAM lp);

// The pixels of a top-down 32-bpp DIB section (CreateDib32) selected into a memory DC with no
// clip region and no mapping: a canvas on that DC may set them itself.
struct TDibPixels {
    std::uint32_t* Bits = nullptr;
    int Width = 0, Height = 0;
};
// A canvas on a device context (a memory bitmap while painting), scaled for a DPI.
std::unique_ptr<kit::TCanvas> NewGdiCanvas(HDC dc, UINT dpi, HWND window, TDibPixels pixels = {});
// A 32-bpp top-down DIB section of width x height, its pixels at *bits (0x00RRGGBB or premultiplied
// ARGB); nullptr on failure.
HBITMAP CreateDib32(int width, int height, void** bits);
// A premultiplied ARGB picture as such a DIB section.
HBITMAP CreatePictureBitmap(const kit::TBitmap32& picture);

// The native side of a control: found from its window through GWLP_USERDATA, it hears the
// notifications its parent window receives for it.
class Win32ControlPeer {
public:
    virtual ~Win32ControlPeer() = default;
    virtual void Command(WORD) {}
    virtual LRESULT Notify(NMHDR*) { return 0; }
    // The brush and colours for a static or button child (WM_CTLCOLOR*), or nullptr for the default.
    virtual HBRUSH CtlColor(HDC, HWND) { return nullptr; }
    virtual kit::TControl& Model() = 0;
    static Win32ControlPeer* From(HWND hwnd);
    void Attach(HWND hwnd);
};

// Hands a WM_COMMAND, WM_NOTIFY or WM_CTLCOLOR* message that a container window received to the
// child it concerns. True when it was handled; result then holds the answer.
bool RouteToChild(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);

// The window procedure of a class whose windows are made with `this` as their creation parameter:
// the object is kept in GWLP_USERDATA and hears every message through its HandleMessage.
template <class T> LRESULT CALLBACK ObjectWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) noexcept {
    if (msg == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCTW*>(lp);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    }
    auto* self = reinterpret_cast<T*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!self) return DefWindowProcW(hwnd, msg, wp, lp);
    return self->HandleMessage(hwnd, msg, wp, lp);
}

// Runs f behind the application's exception boundary; for window procedures, which must not throw.
template <class F> void Dispatch(F&& f) noexcept {
    try {
        kit::Application.Guard(std::forward<F>(f));
    } catch (const kit::EProcessExit& e) {
        ::ExitProcess(static_cast<UINT>(e.Code));
    } catch (...) {}
}

} // namespace kit::win32
