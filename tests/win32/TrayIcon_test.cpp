// The tray icon's pixels as the Win32 backend renders them.
#include "kit/core.h"
#include "kit/tray.h"
#include "kit/win32/win32.h"
#include "tray/tray_picture.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

struct Pixels {
    int size = 0;
    std::vector<std::uint32_t> argb; // 0xAARRGGBB, top-down
    std::uint32_t at(int x, int y) const { return argb[static_cast<std::size_t>(y) * size + x]; }
};

Pixels Read(HICON icon, int size) {
    ICONINFO ii{};
    GetIconInfo(icon, &ii);
    kit::win32::unique_hbitmap color(ii.hbmColor), mask(ii.hbmMask);
    Pixels p;
    p.size = size;
    p.argb.resize(static_cast<std::size_t>(size) * size);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = size;
    bi.bmiHeader.biHeight = -size;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    HDC dc = GetDC(nullptr);
    GetDIBits(dc, color.get(), 0, static_cast<UINT>(size), p.argb.data(), &bi, DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
    return p;
}

// Bounding box of pixels with the given colour.
struct Box {
    int left = 99, top = 99, right = -1, bottom = -1;
    int count = 0;
};
Box BoxOf(const Pixels& p, std::uint32_t argb) {
    Box b;
    for (int y = 0; y < p.size; ++y)
        for (int x = 0; x < p.size; ++x)
            if (p.at(x, y) == argb) {
                b.left = std::min(b.left, x);
                b.right = std::max(b.right, x);
                b.top = std::min(b.top, y);
                b.bottom = std::max(b.bottom, y);
                ++b.count;
            }
    return b;
}

kit::TTrayIcon& Icon(const std::string& text, kit::TColor color) {
    static kit::TTrayIcon icon;
    icon.SetPicture(quindle::kTrayPage);
    icon.SetOffsets(0, 2);
    icon.SetText(text);
    icon.SetFontColor(color);
    return icon;
}

TEST(TrayIconPixels, DigitsAreCentredByThePlacementRuleAndKeepTheirColour) {
    for (const char* text : {"7", "26"}) {
        kit::TTrayIcon& icon = Icon(text, kit::clRed);
        kit::win32::unique_hicon h(kit::win32::CreateTrayHIcon(icon, 16));
        ASSERT_TRUE(h);
        Pixels p = Read(h.get(), 16);
        Box red = BoxOf(p, 0xFFFF0000u);
        ASSERT_GT(red.count, 3) << text << ": the digit strokes are pure red";
        // The strokes sit inside the page, roughly centred across: equal margins give or take a pixel.
        const int leftMargin = red.left - 1, rightMargin = 13 - red.right;
        EXPECT_LE(std::abs(leftMargin - rightMargin), 2) << text << " " << red.left << ".." << red.right;
        EXPECT_GE(red.top, 4) << text;
        EXPECT_LE(red.bottom, 14) << text;
        // Only red and the page's own colours: no anti-aliasing blend, no stray alpha.
        for (std::uint32_t px : p.argb) {
            const std::uint32_t a = px >> 24;
            EXPECT_TRUE(a == 0 || a == 255);
            EXPECT_TRUE(px == 0 || px == 0xFFFF0000u || px == 0xFFFFFFFFu || px == 0xFF000000u)
                << std::hex << px;
        }
        // The page's transparent parts stay transparent: the corners and the column left of the page.
        EXPECT_EQ(p.at(0, 0) >> 24, 0u);
        EXPECT_EQ(p.at(15, 15) >> 24, 0u);
        for (int y = 0; y < 16; ++y) EXPECT_EQ(p.at(0, y) >> 24, 0u);
        EXPECT_EQ(p.at(1, 1) >> 24, 0u) << "between the rings, above the page";
        EXPECT_EQ(p.at(14, 8), 0xFF000000u) << "the right edge";
    }
}

TEST(TrayIconPixels, TwoDigitsAreWiderThanOneAndBothCentred) {
    auto measure = [](const char* text) {
        kit::TTrayIcon& icon = Icon(text, kit::clBlue);
        kit::win32::unique_hicon h(kit::win32::CreateTrayHIcon(icon, 16));
        return BoxOf(Read(h.get(), 16), 0xFF0000FFu);
    };
    Box one = measure("7"), two = measure("26");
    EXPECT_GT(two.right - two.left, one.right - one.left);
    EXPECT_LE(std::abs((one.left + one.right) - (two.left + two.right)), 2) << "same centre";
}

Pixels Render(int size, const char* text) {
    kit::TTrayIcon& icon = Icon(text, kit::clRed);
    kit::win32::unique_hicon h(kit::win32::CreateTrayHIcon(icon, size));
    return Read(h.get(), size);
}

TEST(TrayIconPixels, LargerIconsAreDrawnWithALargerFontNotStretched) {
    const Pixels base = Render(16, "26");
    const Box b16 = BoxOf(base, 0xFFFF0000u);
    for (int size : {20, 24, 32}) {
        const Pixels p = Render(size, "26");
        const Box b = BoxOf(p, 0xFFFF0000u);
        const double k = size / 16.0;
        // The digits grow with the icon.
        EXPECT_GE(b.bottom - b.top + 1, static_cast<int>((b16.bottom - b16.top + 1) * k * 0.8)) << size;
        // They are drawn anew, not the 16-px digits blown up: compare with a nearest-neighbour stretch.
        int differ = 0, strokes = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const bool drawn = p.at(x, y) == 0xFFFF0000u;
                const bool stretched = base.at(x * 16 / size, y * 16 / size) == 0xFFFF0000u;
                differ += drawn != stretched;
                strokes += drawn;
            }
        EXPECT_GT(differ, strokes / 5) << size;
        // The page is scaled by whole pixel blocks: its white starts right after the transparent column.
        EXPECT_EQ(BoxOf(p, 0xFFFFFFFFu).left, (size + 15) / 16) << size;
    }
}

// The icon's notifications in both forms: version 4's, and the older one a shell sends that does
// not take version 4 (or before NIM_SETVERSION is through), which must not be lost.
TEST(TrayNotify, BothFormsNameTheIconTheEventAndThePlace) {
    struct Case {
        WPARAM wp;
        LPARAM lp;
        UINT id, event;
        WPARAM anchor;
    };
    const DWORD pos = MAKELONG(1014, 758);
    const Case cases[] = {
        {MAKEWPARAM(1010, 750), MAKELPARAM(WM_LBUTTONDBLCLK, 1), 1, WM_LBUTTONDBLCLK, MAKEWPARAM(1010, 750)},
        {MAKEWPARAM(1010, 750), MAKELPARAM(WM_CONTEXTMENU, 7), 7, WM_CONTEXTMENU, MAKEWPARAM(1010, 750)},
        {1, WM_LBUTTONDBLCLK, 1, WM_LBUTTONDBLCLK, pos},
        {3, WM_RBUTTONDOWN, 3, WM_RBUTTONDOWN, pos},
    };
    for (const Case& c : cases) {
        const kit::win32::TTrayNotify n = kit::win32::ReadTrayNotify(c.wp, c.lp, pos);
        EXPECT_EQ(n.Id, c.id) << c.lp;
        EXPECT_EQ(n.Event, c.event) << c.lp;
        EXPECT_EQ(n.Anchor, c.anchor) << c.lp;
    }
}

} // namespace
