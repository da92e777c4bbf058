// Forms against the real system: their icons at the window's DPI.
#include "kit/form.h"
#include "kit/win32/win32.h"
#include <gtest/gtest.h>

namespace {

HWND Hwnd(kit::TForm& f) { return static_cast<HWND>(f.NativeHandle()); }

struct IconLook {
    int size = 0, bitsPerPixel = 0;
};

IconLook Look(HICON icon) {
    IconLook look;
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info)) return look;
    BITMAP bm{};
    if (info.hbmColor && GetObjectW(info.hbmColor, sizeof(bm), &bm)) {
        look.size = bm.bmWidth;
        look.bitsPerPixel = bm.bmBitsPixel;
    }
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    return look;
}

HICON WindowIcon(HWND h, WPARAM which) {
    return reinterpret_cast<HICON>(SendMessageW(h, WM_GETICON, which, 0));
}

// A window takes its icons when it first shows, at its DPI, and again when the DPI changes; the
// icons it had are destroyed then. The 32-bit pictures, not the 16-colour ones.
TEST(FormIcons, TheWindowsIconsFollowItsDpi) {
    kit::TForm form;
    form.Show();
    const HWND h = Hwnd(form);
    const UINT dpi = kit::win32::WindowDpi(h);
    HICON big = WindowIcon(h, ICON_BIG), small = WindowIcon(h, ICON_SMALL);
    EXPECT_EQ(Look(big).size, kit::win32::SystemMetricForDpi(SM_CXICON, dpi));
    EXPECT_EQ(Look(small).size, kit::win32::SystemMetricForDpi(SM_CXSMICON, dpi));
    EXPECT_EQ(Look(small).bitsPerPixel, 32);
    for (const UINT newDpi : {144u, 120u, 168u, 96u}) {
        RECT r{};
        GetWindowRect(h, &r);
        SendMessageW(h, WM_DPICHANGED, MAKEWPARAM(newDpi, newDpi), reinterpret_cast<LPARAM>(&r));
        const IconLook newBig = Look(WindowIcon(h, ICON_BIG)), newSmall = Look(WindowIcon(h, ICON_SMALL));
        EXPECT_EQ(newBig.size, kit::win32::SystemMetricForDpi(SM_CXICON, newDpi)) << newDpi;
        EXPECT_EQ(newSmall.size, kit::win32::SystemMetricForDpi(SM_CXSMICON, newDpi)) << newDpi;
        EXPECT_EQ(newSmall.bitsPerPixel, 32) << newDpi;
        ICONINFO gone{};
        EXPECT_FALSE(GetIconInfo(big, &gone)) << newDpi << ": the big icon before is destroyed";
        EXPECT_FALSE(GetIconInfo(small, &gone)) << newDpi << ": the small one too";
        big = WindowIcon(h, ICON_BIG);
        small = WindowIcon(h, ICON_SMALL);
    }
    EXPECT_EQ(kit::win32::SystemMetricForDpi(SM_CXSMICON, 144), 24) << "the sizes the icon file has";
    EXPECT_EQ(kit::win32::SystemMetricForDpi(SM_CXICON, 120), 40);
}

} // namespace
