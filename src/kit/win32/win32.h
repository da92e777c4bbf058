// Internal header of the Win32 backend: the one place (with the program entry) that sees <windows.h>.
#pragma once
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <oleacc.h>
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

// Libraries come from the system folder, never from the program's own folder or the current one:
// a portable copy unpacked into Downloads sits beside whatever else was downloaded there, and a
// "version.dll" or "winhttp.dll" lying there would otherwise be loaded. Called first in wWinMain;
// it also covers the libraries that system libraries load for themselves.
void RestrictLibrarySearch();
// A system library by its file name (from the system folder, or the side-by-side store for one the
// manifest binds, such as the common controls); nullptr when it is missing.
HMODULE LoadSystemLibrary(const wchar_t* name);
// The same for a system that knows no search flags (Windows 7 without KB2533623): the full path,
// or the name alone where the activation context redirects it. LoadSystemLibrary uses it there.
HMODULE LoadSystemLibraryByPath(const wchar_t* name);
// A function of a library by name, as a typed pointer; nullptr when the library lacks it.
template <class Fn> Fn LibraryFunction(HMODULE module, const char* name) {
    return module ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}
// The theme library, loaded on first use; a function it lacks (or the whole library) is nullptr.
struct TUxTheme {
    HRESULT(WINAPI* EnableThemeDialogTexture)(HWND, DWORD) = nullptr;
    HRESULT(WINAPI* DrawThemeParentBackground)(HWND, HDC, const RECT*) = nullptr;
};
const TUxTheme& UxTheme();
// The hidden top-level window of the application: timers, tray notifications, broadcasts.
HWND AppWindow();

// Waits until the handle is signalled, the deadline (of GetTickCount64) has passed or the program
// is to quit, handling meanwhile what keeps the program alive and answering: messages sent to its
// windows (the session's end among them), paint, timers and posted messages. Keys, mouse and clicks
// on the tray icon wait in the queue until the wait is over: nothing new starts during it. True when
// the handle was signalled; a WM_QUIT met on the way stays posted for the message loop.
bool WaitPumping(HANDLE handle, ULONGLONG deadline);

// The user's proxy settings (Internet Options) and what a request does with them where the system
// cannot apply them itself: WINHTTP_ACCESS_TYPE_AUTOMATIC_PROXY came with Windows 8.1.
struct TUserProxy {
    bool AutoDetect = false;    // "detect automatically" (WPAD)
    std::wstring ScriptUrl;     // "use a configuration script" (PAC)
    std::wstring Proxy, Bypass; // "use a proxy server", and the addresses that go without
};
struct TProxyPlan {
    DWORD ScriptFlags = 0; // WINHTTP_AUTOPROXY_*: what WinHttpGetProxyForUrl is asked; 0: nothing
    DWORD DetectFlags = 0; // WINHTTP_AUTO_DETECT_TYPE_*
    std::wstring ScriptUrl;
    std::wstring Proxy, Bypass; // the fixed proxy, when no script is asked or none answers
};
TProxyPlan PlanUserProxy(const TUserProxy& user, bool secure);
// How a download finds its proxy: the system's own way with the user's settings (falling back to
// the next where the system is older than 8.1), or those settings applied by the program.
enum class TProxyMode { Automatic, UserSettings };
// The bytes at an http or https address, fetched on a worker thread while this one waits in
// WaitPumping; nothing on any failure, an error status, or when it takes longer than timeoutMs in all.
std::optional<std::string> Download(const std::string& url, unsigned timeoutMs,
                                    TProxyMode mode = TProxyMode::Automatic);
// Tray icons hear their notifications through the application window.
constexpr UINT WM_TRAYNOTIFY = WM_APP + 1;
// An icon's callback message, read. With interface version 4 the event and the icon's id come in
// lParam and the place (a menu's anchor) in wParam. A shell that does not take version 4, and any
// shell before NIM_SETVERSION is through, sends the id in wParam and the event alone in lParam;
// the place is then where the message was sent from (messagePos, as GetMessagePos gives it). Our
// icons' ids start at 1, so the event's high word tells the two apart.
struct TTrayNotify {
    UINT Id, Event;
    WPARAM Anchor;
};
TTrayNotify ReadTrayNotify(WPARAM wp, LPARAM lp, DWORD messagePos);
void DispatchTrayNotify(WPARAM wp, LPARAM lp);
void BroadcastTaskbarCreated();
void RefreshTrayIcons(); // after a change of DPI or display
// DPI of the process's start (the primary monitor's then), the taskbar's now, and the small-icon
// size on the taskbar.
UINT SystemDpi();
UINT TaskbarDpi();
int SmallIconSize();
// GetSystemMetrics for a DPI (SM_CXICON at 144 DPI, say).
int SystemMetricForDpi(int index, UINT dpi);
// The program's icon at a size, scaled down from a larger picture where it has none of that size.
HICON LoadProgramIcon(int size);

// A string of a file's or a loaded module's version resource, e.g.
// "\\StringFileInfo\\040704E4\\ProductVersion".
std::optional<std::string> ReadVersionString(const std::string& file, const std::string& queryPath);
std::optional<std::string> ModuleVersionString(HMODULE module, const std::string& queryPath);

// Test seams: answer task dialogs (heading, text, caption -> button) and record shell targets
// instead of showing or opening anything.
using TDialogHook =
    std::function<int(const std::string& heading, const std::string& text, const std::string& caption)>;
void SetDialogHook(TDialogHook hook);
TDialogHook& DialogHook();
// Dialog texts break lines with a lone CR; the controls want CR LF.
std::wstring DialogText(const std::string& s);
void SetShellOpenHook(std::function<void(const std::string&)> hook);
// The help viewer's windows closed (HH_CLOSE_ALL) where help was opened: before the window that owns
// them goes, and when the session ends. HelpOwner is that window (nullptr while there is none).
void CloseHelpWindows();
HWND HelpOwner();

// Renders the tray icon as an HICON of the given size.
HICON CreateTrayHIcon(const kit::TTrayIcon& icon, int size);

// Moves a window into the work area of its monitor, shrinking it first where it is larger.
void KeepInWorkArea(HWND hwnd);

// DPI of a window's monitor (the system's where the window is unknown).
UINT WindowDpi(HWND hwnd);
// A monitor's DPI from shcore (Windows 8.1 and later), 0 where there is none: WindowDpi's way where
// GetDpiForWindow is missing.
UINT MonitorDpi(HMONITOR monitor);
inline int Scale(int v, UINT dpi) { return MulDiv(v, static_cast<int>(dpi), 96); }
// 96-DPI pixels from device pixels, rounded towards the top-left.
inline int Unscale(int v, UINT dpi) {
    const int d = static_cast<int>(dpi);
    return v >= 0 ? v * 96 / d : -((-v * 96 + d - 1) / d);
}

// user32's switches for the dialog manager's own handling of a DPI change (Windows 10 1703 and
// later), nullptr where it lacks them; a test may put its own in.
struct TDialogDpiFunctions {
    BOOL(WINAPI* SetDialogDpiChangeBehavior)
    (HWND, DIALOG_DPI_CHANGE_BEHAVIORS, DIALOG_DPI_CHANGE_BEHAVIORS) = nullptr;
    BOOL(WINAPI* SetDialogControlDpiChangeBehavior)
    (HWND, DIALOG_CONTROL_DPI_CHANGE_BEHAVIORS, DIALOG_CONTROL_DPI_CHANGE_BEHAVIORS) = nullptr;
};
TDialogDpiFunctions& DialogDpiFunctions();

// A font for a model font at a DPI; "MS Sans Serif" becomes its scalable twin away from 96 DPI.
HFONT CachedFont(const kit::TFont& font, UINT dpi);

// True under Wine, where a few things need another way than on Windows (said where they are done).
bool RunsOnWine();
// Makes a window of ours the foreground window, under Wine with the X input focus too (see there).
void TakeForeground(HWND hwnd);

// The accessibility object of a painted control's window (win32_accessible.cpp): made when a
// screen reader first asks (WM_GETOBJECT), cut off from the control when the window goes.
IAccessible* NewAccessibleObject(HWND hwnd, kit::TControl& control);
void DisconnectAccessibleObject(IAccessible* object);
// The answer to WM_GETOBJECT with OBJID_CLIENT; 0 where the system's accessibility library is missing.
LRESULT AccessibleResult(IAccessible* object, WPARAM wp);
// The answer to WM_GETOBJECT for a standard control that the program names itself: the system's
// object with that name; 0 (the system's answer) for other objects or without a name.
LRESULT NamedStandardObjectResult(HWND hwnd, const std::string& name, WPARAM wp, LPARAM lp);
// WM_MEASUREITEM and WM_DRAWITEM for the pictures of the menu being shown where the program draws
// them (under Wine), wherever its owner window is; true when the message was one of those.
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
