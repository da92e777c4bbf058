// The shell's default action on documents and addresses.
#include "win32.h"
#include "../application.h"
#include "../form.h"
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

// The help viewer lives in hhctrl.ocx, loaded on first use: most runs never open help.
bool OpenHelpPage(const std::string& helpFile, const std::string& page) {
    using Fn = HWND(WINAPI*)(HWND, LPCWSTR, UINT, DWORD_PTR);
    static const Fn htmlHelp = [] {
        HMODULE hh = LoadLibraryW(L"hhctrl.ocx");
        return hh ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(hh, "HtmlHelpW"))) : nullptr;
    }();
    if (!htmlHelp) return false;
    constexpr UINT kDisplayTopic = 0; // HH_DISPLAY_TOPIC
    const std::wstring target = Widen(helpFile + "::/" + page);
    HWND owner = Application.MainForm ? static_cast<HWND>(Application.MainForm->NativeHandle()) : nullptr;
    return htmlHelp(owner, target.c_str(), kDisplayTopic, 0) != nullptr;
}

} // namespace kit
