// Internal header of the Win32 backend: the one place (with the program entry) that sees <windows.h>.
#pragma once
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <optional>
#include <functional>
#include <string>
#include <utility>

namespace kit {
class TTrayIcon;
}

namespace kit::win32 {

// One move-only owner for every kind of handle.
template <typename T, auto CloseFn> class unique_any {
public:
    unique_any() = default;
    explicit unique_any(T h) : FHandle(h) {}
    unique_any(unique_any&& o) noexcept : FHandle(std::exchange(o.FHandle, T{})) {}
    unique_any& operator=(unique_any&& o) noexcept {
        if (this != &o) reset(std::exchange(o.FHandle, T{}));
        return *this;
    }
    unique_any(const unique_any&) = delete;
    unique_any& operator=(const unique_any&) = delete;
    ~unique_any() { reset(); }
    T get() const { return FHandle; }
    T* put() {
        reset();
        return &FHandle;
    }
    T release() { return std::exchange(FHandle, T{}); }
    void reset(T h = T{}) {
        if (FHandle) CloseFn(FHandle);
        FHandle = h;
    }
    explicit operator bool() const { return FHandle != T{}; }

private:
    T FHandle{};
};

inline void DeleteGdiObject(HGDIOBJ h) { ::DeleteObject(h); }
using unique_hkey = unique_any<HKEY, &::RegCloseKey>;
using unique_handle = unique_any<HANDLE, &::CloseHandle>;
using unique_hicon = unique_any<HICON, &::DestroyIcon>;
using unique_hbitmap = unique_any<HBITMAP, &DeleteGdiObject>;
using unique_hfont = unique_any<HFONT, &DeleteGdiObject>;
using unique_hdc = unique_any<HDC, &::DeleteDC>;
using unique_hmenu = unique_any<HMENU, &::DestroyMenu>;
using unique_hwnd = unique_any<HWND, &::DestroyWindow>;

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
using TDialogHook = std::function<int(const std::string& heading, const std::string& text, const std::string& caption)>;
void SetDialogHook(TDialogHook hook);
TDialogHook& DialogHook();
// Dialog texts break lines with a lone CR; the controls want CR LF.
std::wstring DialogText(const std::string& s);
void SetShellOpenHook(std::function<void(const std::string&)> hook);

// Renders the tray icon as an HICON of the given size.
HICON CreateTrayHIcon(const kit::TTrayIcon& icon, int size);

} // namespace kit::win32
