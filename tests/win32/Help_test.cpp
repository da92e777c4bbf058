// The help viewer is closed before the window that owns it goes, and when the session ends; a
// program that never opened help does not load the viewer for that.
#include "kit/application.h"
#include "kit/form.h"
#include "kit/win32/win32.h"
#include <gtest/gtest.h>

namespace {

std::string HelpFile() {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring path = self;
    return kit::win32::Narrow(path.substr(0, path.rfind(L'\\') + 1) + L"Quindle.chm");
}

HWND HelpWindow() {
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND h, LPARAM lp) -> BOOL {
            wchar_t cls[32] = {};
            GetClassNameW(h, cls, 32);
            if (lstrcmpW(cls, L"HH Parent") != 0) return TRUE;
            *reinterpret_cast<HWND*>(lp) = h;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// What a hook saw as the owner's window began to go: whether the help window was still there.
HWND gOwner = nullptr, gHelp = nullptr;
int gHelpAliveAsOwnerWent = -1;
LRESULT CALLBACK WatchDestroy(int code, WPARAM wp, LPARAM lp) {
    if (code == HCBT_DESTROYWND && reinterpret_cast<HWND>(wp) == gOwner)
        gHelpAliveAsOwnerWent = IsWindow(gHelp);
    return CallNextHookEx(nullptr, code, wp, lp);
}

TEST(Help, TheViewerIsClosedBeforeItsOwnerGoesAndAtTheSessionsEnd) {
    {
        kit::TForm unhelped;
        unhelped.HandleNeeded();
    }
    EXPECT_EQ(GetModuleHandleW(L"hhctrl.ocx"), nullptr) << "loaded only to be closed";
    if (GetFileAttributesW(kit::win32::Widen(HelpFile()).c_str()) == INVALID_FILE_ATTRIBUTES)
        GTEST_SKIP() << "no Quindle.chm beside the tests (chmcmd missing)";

    // The main form owns the viewer: it is closed before the form's window goes, not with it.
    auto* main = new kit::TForm();
    kit::Application.MainForm = main;
    main->HandleNeeded();
    ASSERT_TRUE(kit::OpenHelpPage(HelpFile(), "index.htm"));
    gHelp = HelpWindow();
    ASSERT_NE(gHelp, nullptr);
    gOwner = static_cast<HWND>(main->NativeHandle());
    HHOOK hook = SetWindowsHookExW(WH_CBT, &WatchDestroy, nullptr, GetCurrentThreadId());
    kit::Application.MainForm = nullptr;
    delete main;
    UnhookWindowsHookEx(hook);
    EXPECT_EQ(gHelpAliveAsOwnerWent, 0) << "-1: the owner did not go; 1: the viewer was still there";
    EXPECT_FALSE(IsWindow(gHelp));

    // Opened without an owner, it is closed when the session ends (a form that is not the main one
    // hears WM_ENDSESSION here, so that the test's process goes on).
    ASSERT_TRUE(kit::OpenHelpPage(HelpFile(), "index.htm"));
    gHelp = HelpWindow();
    ASSERT_NE(gHelp, nullptr);
    kit::TForm other;
    other.HandleNeeded();
    SendMessageW(static_cast<HWND>(other.NativeHandle()), WM_ENDSESSION, TRUE, 0);
    EXPECT_FALSE(IsWindow(gHelp));
}

} // namespace
