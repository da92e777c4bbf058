// The month-calendar group painted by the GDI canvas: the pixels a user sees, at 96 and 144 DPI.
#include "kit/canvas.h"
#include "kit/clock.h"
#include "kit/planner.h"
#include "kit/win32/win32.h"
#include <gtest/gtest.h>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using namespace std::chrono;

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> px; // 0x00RRGGBB, top-down
    std::uint32_t at(int x, int y) const { return px[static_cast<std::size_t>(y) * width + x] & 0xFFFFFF; }
    // How many pixels of a colour lie inside a rectangle (device pixels).
    int count(const RECT& r, std::uint32_t rgb) const {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) n += at(x, y) == rgb;
        return n;
    }
};

// Paints the control into a 32-bpp bitmap at the DPI, as its window would: the canvas may set the
// bitmap's pixels itself (direct), or draws everything through GDI.
Picture Render(kit::TControl& control, int dpi, bool direct = true, const char* name = "calendar",
               bool highContrast = false) {
    Picture p;
    p.width = MulDiv(control.BoundsRect().Width, dpi, 96);
    p.height = MulDiv(control.BoundsRect().Height, dpi, 96);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = p.width;
    bi.bmiHeader.biHeight = -p.height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    kit::win32::unique_hdc dc(CreateCompatibleDC(nullptr));
    kit::win32::unique_hbitmap bmp(CreateDIBSection(dc.get(), &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
    HGDIOBJ old = SelectObject(dc.get(), bmp.get());
    {
        const kit::win32::TDibPixels pixels{static_cast<std::uint32_t*>(bits), p.width, p.height};
        auto canvas = kit::win32::NewGdiCanvas(dc.get(), static_cast<UINT>(dpi), nullptr,
                                               direct ? pixels : kit::win32::TDibPixels{});
        if (auto* cal = dynamic_cast<kit::TPlannerCalendarGroup*>(&control); cal && highContrast)
            cal->Paint(*canvas, true);
        else control.Paint(*canvas);
    }
    GdiFlush();
    p.px.assign(static_cast<const std::uint32_t*>(bits),
                static_cast<const std::uint32_t*>(bits) + p.width * p.height);
    SelectObject(dc.get(), old);
    if (const char* dir = getenv("QUINDLE_SHOTS"); dir && direct) {
        // For a look: a PPM of what was painted.
        const std::string path = std::string(dir) + "/" + name + "-" + std::to_string(dpi) + ".ppm";
        if (FILE* f = fopen(path.c_str(), "wb")) {
            fprintf(f, "P6 %d %d 255\n", p.width, p.height);
            for (std::uint32_t c : p.px) {
                const unsigned char rgb[3] = {static_cast<unsigned char>(c >> 16),
                                              static_cast<unsigned char>(c >> 8),
                                              static_cast<unsigned char>(c)};
                fwrite(rgb, 1, 3, f);
            }
            fclose(f);
        }
    }
    return p;
}

RECT Device(const kit::TRect& r, int dpi) {
    return {MulDiv(r.Left, dpi, 96), MulDiv(r.Top, dpi, 96), MulDiv(r.Right(), dpi, 96),
            MulDiv(r.Bottom(), dpi, 96)};
}
RECT Inner(RECT r, int by) { return {r.left + by, r.top + by, r.right - by, r.bottom - by}; }

constexpr std::uint32_t kLime = 0x00FF00, kRed = 0xFF0000, kTeal = 0x008080, kGray = 0x808080,
                        kWhite = 0xFFFFFF;

// Today's month and three other days of it: a birthday, a holiday and a day to select.
struct TodaysMonth {
    sys_days today{kit::Today()};
    year_month month{year_month_day{today}.year() / year_month_day{today}.month()};
    int number = static_cast<int>(static_cast<unsigned>(year_month_day{today}.day()));
    sys_days birthday{month / (number <= 14 ? 20 : 3)};
    sys_days holiday{month / (number <= 14 ? 22 : 5)};
    sys_days chosen{month / (number <= 14 ? 24 : 7)};
};

TEST(CalendarPixels, MarksSelectionAndTodayAt96And144Dpi) {
    const auto [today, month, number, birthday, holiday, chosen] = TodaysMonth{};
    for (int dpi : {96, 144}) {
        kit::TPlannerCalendarGroup cal(nullptr);
        cal.SetBoundsRect({0, 0, 182, 182});
        cal.Events.Add({birthday, kit::Rgb(0, 255, 0), kit::clNone, kit::TEventShape::evsCircle});
        cal.Events.Add({holiday, kit::clRed, kit::clRed, kit::TEventShape::evsNone});
        cal.GoToDate(chosen);
        cal.SetFirstMonth(month);
        const Picture p = Render(cal, dpi);
        SCOPED_TRACE(dpi);
        // A lime disc behind the birthday: its centre and much of the cell, but not the corners.
        const RECT b = Device(cal.DayRect(birthday), dpi);
        EXPECT_GT(p.count(b, kLime), (b.right - b.left) * (b.bottom - b.top) / 3);
        EXPECT_NE(p.at(b.left + 1, b.top + 1), kLime) << "a disc, not a square";
        // The holiday: red strokes of its number, no disc behind it.
        const RECT h = Device(cal.DayRect(holiday), dpi);
        EXPECT_GT(p.count(h, kRed), 4 * dpi / 96);
        EXPECT_EQ(p.count(h, kLime), 0);
        // The selected day is teal, its number white.
        const RECT s = Device(cal.DayRect(chosen), dpi);
        EXPECT_GT(p.count(s, kTeal), (s.right - s.left) * (s.bottom - s.top) / 2);
        EXPECT_GT(p.count(Inner(s, 2), kWhite), 4);
        // Today's sunken frame: grey along the top and left, white along the bottom and right.
        const RECT d = Device(cal.DayRect(today), dpi);
        const int thick = std::max(1, MulDiv(1, dpi, 96));
        EXPECT_EQ(p.count({d.left, d.top, d.right - thick, d.top + thick}, kGray),
                  (d.right - d.left - thick) * thick);
        EXPECT_EQ(p.count({d.left, d.top, d.left + thick, d.bottom - thick}, kGray),
                  (d.bottom - d.top - thick) * thick);
        EXPECT_EQ(p.count({d.left, d.bottom - thick, d.right, d.bottom}, kWhite), (d.right - d.left) * thick);
        EXPECT_EQ(p.count({d.right - thick, d.top, d.right, d.bottom}, kWhite), (d.bottom - d.top) * thick);
        // Drawn for the scale, not stretched: the lime disc spans its cell's width at 144 DPI as at 96,
        // one and a half times as many pixels.
        int widest = 0;
        for (int y = b.top; y < b.bottom; ++y)
            widest = std::max(widest, p.count({b.left, y, b.right, y + 1}, kLime));
        const int cell96 = cal.DayRect(birthday).Width;
        EXPECT_NEAR(widest, (cell96 - 2) * dpi / 96, 2) << "the disc touches the cell shrunk by one pixel";
    }
}

// The discs the canvas sets in the bitmap itself are the pixels GDI's Ellipse draws: a grid with
// every day marked in three colours, merged days among them, at four scales, painted both ways.
TEST(CalendarPixels, DiscsSetDirectlyEqualGdisEllipses) {
    const sys_days today{kit::Today()};
    const year_month_day t{today};
    for (int dpi : {96, 120, 144, 192}) {
        kit::TPlannerCalendarGroup cal(nullptr);
        cal.SetBoundsRect({0, 0, 3 * 180 + 2, 2 * 180 + 2});
        cal.SetFirstMonth(t.year() / t.month());
        const kit::TColor colors[] = {kit::Rgb(0, 255, 0), kit::Rgb(255, 255, 0), kit::Rgb(0, 0, 255)};
        int i = 0;
        for (sys_days d = cal.FirstDay(); d < cal.EndDay(); d += days{1}, ++i)
            cal.Events.Add({d, colors[i % 3], i % 3 == 2 ? kit::Rgb(192, 192, 192) : kit::clNone,
                            i % 7 == 3 ? kit::TEventShape::evsNone : kit::TEventShape::evsCircle});
        cal.GoToDate(today);
        const Picture direct = Render(cal, dpi, true), gdi = Render(cal, dpi, false);
        ASSERT_EQ(direct.px.size(), gdi.px.size());
        int differ = 0;
        for (std::size_t k = 0; k < direct.px.size(); ++k)
            differ += (direct.px[k] & 0xFFFFFF) != (gdi.px[k] & 0xFFFFFF);
        EXPECT_EQ(differ, 0) << dpi << " DPI";
        // Not an empty picture that matches itself: the discs are there.
        const RECT b = Device(cal.DayRect(cal.FirstDay() + days{1}), dpi);
        EXPECT_GT(direct.count(b, 0xFFFF00), (b.right - b.left) * (b.bottom - b.top) / 3) << dpi << " DPI";
    }
}

// High contrast: the system's colours as a high-contrast theme sets them, on the real GDI, and the
// marks as rings of the hot-track colour, two pixels wide at every scale.
TEST(CalendarPixels, HighContrastDrawsInTheThemesColoursWithRings) {
    // A black theme, as Windows' own high-contrast black, set for this test and put back after it.
    const int elements[] = {COLOR_WINDOW,        COLOR_WINDOWTEXT, COLOR_HIGHLIGHT,
                            COLOR_HIGHLIGHTTEXT, COLOR_HOTLIGHT,   COLOR_BTNFACE};
    const COLORREF theme[] = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(26, 235, 255),
                              RGB(0, 0, 0), RGB(255, 255, 0),   RGB(0, 0, 0)};
    COLORREF saved[std::size(elements)];
    for (std::size_t k = 0; k < std::size(elements); ++k) saved[k] = GetSysColor(elements[k]);
    ASSERT_TRUE(SetSysColors(static_cast<int>(std::size(elements)), elements, theme));
    struct Restore {
        const int* e;
        const COLORREF* c;
        int n;
        ~Restore() { SetSysColors(n, e, c); }
    } restore{elements, saved, static_cast<int>(std::size(elements))};

    const auto [today, month, number, birthday, holiday, chosen] = TodaysMonth{};
    constexpr std::uint32_t kBlack = 0x000000, kYellow = 0xFFFF00, kCyan = 0x1AEBFF;
    for (int dpi : {96, 144, 192}) {
        kit::TPlannerCalendarGroup cal(nullptr);
        cal.SetBoundsRect({0, 0, 182, 182});
        cal.Events.Add({birthday, kit::Rgb(0, 255, 0), kit::clNone, kit::TEventShape::evsCircle});
        cal.Events.Add({holiday, kit::clRed, kit::clRed, kit::TEventShape::evsNone});
        cal.Events.Add({chosen, kit::Rgb(0, 255, 0), kit::clNone, kit::TEventShape::evsCircle});
        cal.GoToDate(chosen);
        cal.SetFirstMonth(month);
        const Picture p = Render(cal, dpi, true, "calendar-high-contrast", true);
        SCOPED_TRACE(dpi);
        // Not a pixel of the calendar's own colours: no gradient, no lime disc, no red number, no teal.
        const RECT all{0, 0, p.width, p.height};
        for (std::uint32_t own : {kLime, kRed, kTeal}) EXPECT_EQ(p.count(all, own), 0) << std::hex << own;
        EXPECT_GT(p.count(all, kBlack), p.width * p.height * 3 / 4) << "the theme's window colour";
        const RECT bottom{0, p.height - 4 * dpi / 96, p.width, p.height};
        EXPECT_EQ(p.count(bottom, kBlack), (bottom.right - bottom.left) * (bottom.bottom - bottom.top))
            << "one colour from left to right: no gradient";
        // The birthday and the holiday: a yellow ring with black inside it, the number white.
        for (sys_days d : {birthday, holiday}) {
            const RECT r = Device(cal.DayRect(d), dpi);
            const int w = r.right - r.left, mid = (r.top + r.bottom) / 2;
            // Along the middle row from the left: black, then the ring, two pixels thick at 96 DPI
            // and as many more as the scale adds, then black again before the number.
            int x = r.left;
            while (x < r.right && p.at(x, mid) != kYellow) ++x;
            const int ringBegin = x;
            while (x < r.right && p.at(x, mid) == kYellow) ++x;
            EXPECT_LT(ringBegin - r.left, 3 * dpi / 96) << "the ring runs round the cell";
            EXPECT_NEAR(x - ringBegin, 2 * dpi / 96, 1) << "the ring's width";
            EXPECT_EQ(p.at(x, mid), kBlack) << "a ring, not a disc";
            EXPECT_GT(p.count(Inner(r, w / 4), kWhite), 3) << "the number in the theme's text colour";
        }
        // The selected day is filled with the highlight, ringed and numbered in the highlight text.
        const RECT s = Device(cal.DayRect(chosen), dpi);
        EXPECT_GT(p.count(s, kCyan), (s.right - s.left) * (s.bottom - s.top) / 3);
        EXPECT_GT(p.count(s, kBlack), 4 * dpi / 96);
        EXPECT_EQ(p.count(s, kYellow), 0);
    }
}

} // namespace
