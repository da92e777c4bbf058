// The shell's default action on documents and addresses, the help viewer and the clipboard.
#include "win32.h"
#include "../scope.h"
#include "../application.h"
#include "../form.h"
#include "../clipboard.h"
#include "../shell.h"
#include <shellapi.h>

namespace kit::win32 {

namespace {
std::function<void(const std::string&)>& ShellHook() {
    static std::function<void(const std::string&)> hook;
    return hook;
}
} // namespace

void SetShellOpenHook(std::function<void(const std::string&)> hook) { ShellHook() = std::move(hook); }

} // namespace kit::win32

namespace kit {

using namespace kit::win32;

void ShellOpen(const std::string& target) {
    if (ShellHook()) {
        ShellHook()(target);
        return;
    }
    HWND owner = Application.MainForm ? static_cast<HWND>(Application.MainForm->NativeHandle()) : nullptr;
    ShellExecuteW(owner, L"open", Widen(target).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

} // namespace kit

namespace kit {

namespace {

// The system's own text for an error, in the user's language, without the line end it carries.
std::string SystemErrorText(DWORD code) {
    wchar_t* buf = nullptr;
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                       FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, code, 0, reinterpret_cast<wchar_t*>(&buf), 0, nullptr);
    std::wstring text = n && buf ? std::wstring(buf, n) : L"Fehler " + Widen(std::to_string(code));
    if (buf) LocalFree(buf);
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' '))
        text.pop_back();
    return Narrow(text);
}

} // namespace

// Another program may hold the clipboard for a moment: a few short tries before giving up.
void ClipboardSetText(const std::string& text) {
    bool open = false;
    DWORD error = 0;
    for (int attempt = 0; attempt < 5 && !open; ++attempt) {
        open = OpenClipboard(AppWindow()) != FALSE;
        if (!open) {
            error = GetLastError();
            Sleep(20);
        }
    }
    if (!open) throw Exception("Zwischenablage kann nicht geöffnet werden: " + SystemErrorText(error));
    const auto close = ScopeExit([] { CloseClipboard(); });
    EmptyClipboard();
    const std::wstring w = Widen(text);
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, (w.size() + 1) * sizeof(wchar_t));
    if (!mem) return;
    if (void* p = GlobalLock(mem)) {
        memcpy(p, w.c_str(), (w.size() + 1) * sizeof(wchar_t));
        GlobalUnlock(mem);
    }
    // The clipboard owns the memory once it is set.
    if (!SetClipboardData(CF_UNICODETEXT, mem)) GlobalFree(mem);
}

namespace {

using THtmlHelp = HWND(WINAPI*)(HWND, LPCWSTR, UINT, DWORD_PTR);
constexpr UINT kDisplayTopic = 0x0000; // HH_DISPLAY_TOPIC
constexpr UINT kCloseAll = 0x0012;     // HH_CLOSE_ALL

// The help viewer lives in hhctrl.ocx, loaded on first use: most runs never open help.
THtmlHelp HtmlHelpFunction() {
    static const THtmlHelp htmlHelp =
        LibraryFunction<THtmlHelp>(LoadSystemLibrary(L"hhctrl.ocx"), "HtmlHelpW");
    return htmlHelp;
}

bool gHelpOpened = false;
HWND gHelpOwner = nullptr;

} // namespace

bool OpenHelpPage(const std::string& helpFile, const std::string& page) {
    const THtmlHelp htmlHelp = HtmlHelpFunction();
    if (!htmlHelp) return false;
    const std::wstring target = Widen(helpFile + "::/" + page);
    HWND owner = Application.MainForm ? static_cast<HWND>(Application.MainForm->NativeHandle()) : nullptr;
    gHelpOpened = true;
    gHelpOwner = owner;
    return htmlHelp(owner, target.c_str(), kDisplayTopic, 0) != nullptr;
}

} // namespace kit

namespace kit::win32 {

HWND HelpOwner() { return gHelpOwner; }

// The documented step before the program's windows go: the viewer's own clean-up at the process's
// end otherwise finds its owner gone, a known crash at exit. Nothing to do (and nothing to load)
// where help was never opened.
void CloseHelpWindows() {
    if (!gHelpOpened) return;
    if (const THtmlHelp htmlHelp = HtmlHelpFunction()) htmlHelp(nullptr, nullptr, kCloseAll, 0);
}

} // namespace kit::win32
