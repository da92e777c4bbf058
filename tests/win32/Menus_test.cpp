// Context menus of the program's windows against the system's window menu.
#include "kit/form.h"
#include "kit/menu.h"
#include "kit/win32/win32.h"
#include <gtest/gtest.h>

namespace {

bool gMenuSeen = false;

// Closes whatever menu is open a moment after it opened, noting that one was.
void CALLBACK CloseMenu(HWND hwnd, UINT, UINT_PTR id, DWORD) {
    KillTimer(hwnd, id);
    gMenuSeen = FindWindowW(L"#32768", nullptr) != nullptr;
    EndMenu();
}

// A right click at a screen point of the window, as DefWindowProc reports it after the release.
void RightClickAt(HWND hwnd, POINT p) {
    gMenuSeen = false;
    SetTimer(hwnd, 77, 300, CloseMenu);
    SendMessageW(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(p.x, p.y));
    KillTimer(hwnd, 77);
}

// A right click on the title bar asks for the window's system menu; the form's own menu is for its
// client area (and for the keyboard).
TEST(ContextMenuWin32, TheTitleBarHasTheSystemsMenuTheClientAreaTheForms) {
    kit::TForm form;
    form.SetCaption("Kalender");
    kit::TPopupMenu menu;
    menu.Items.Add(std::make_unique<kit::TMenuItem>("&Gehe zu heute"));
    int opened = 0;
    menu.OnPopup = [&](kit::TObject*) { ++opened; };
    form.PopupMenu = &menu;
    form.Show();
    HWND hwnd = static_cast<HWND>(form.NativeHandle());
    RECT window{}, client{};
    GetWindowRect(hwnd, &window);
    GetClientRect(hwnd, &client);
    POINT inClient{client.right / 2, client.bottom / 2};
    ClientToScreen(hwnd, &inClient);
    const POINT onTitle{window.left + 40,
                        window.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2};
    ASSERT_EQ(SendMessageW(hwnd, WM_NCHITTEST, 0, MAKELPARAM(onTitle.x, onTitle.y)), HTCAPTION);

    RightClickAt(hwnd, onTitle);
    EXPECT_EQ(opened, 0) << "not the form's menu on the title bar";
    EXPECT_TRUE(gMenuSeen) << "the system's window menu instead";

    RightClickAt(hwnd, inClient);
    EXPECT_EQ(opened, 1) << "the form's menu in the client area";
    EXPECT_TRUE(gMenuSeen);

    // The keyboard's request (Shift+F10, the menu key) has no point: the form's menu.
    gMenuSeen = false;
    SetTimer(hwnd, 77, 300, CloseMenu);
    SendMessageW(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), static_cast<LPARAM>(-1));
    KillTimer(hwnd, 77);
    EXPECT_EQ(opened, 2);
}

} // namespace
