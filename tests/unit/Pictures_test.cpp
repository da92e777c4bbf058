#include "kit/raster.h"
#include "ui/pictures.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <string>

namespace {

using kit::TBitmap32;
using kit::TPainter;
using kit::TPath;
using kit::TRgba;

unsigned Alpha(std::uint32_t p) { return p >> 24; }
unsigned Red(std::uint32_t p) { return (p >> 16) & 0xFF; }
unsigned Green(std::uint32_t p) { return (p >> 8) & 0xFF; }
unsigned Blue(std::uint32_t p) { return p & 0xFF; }
double Coverage(const TBitmap32& b, int x, int y) { return Alpha(b.At(x, y)) / 255.0; }

double TotalCoverage(const TBitmap32& b) {
    double sum = 0;
    for (std::uint32_t p : b.Pixels) sum += Alpha(p) / 255.0;
    return sum;
}

constexpr TRgba kOpaqueWhite{255, 255, 255, 255};
constexpr int kMenuSizes[] = {16, 20, 24, 32};

// ---- The rasterizer ----------------------------------------------------------------------------

TEST(Pictures, RasterCoverage_IsTheCoveredAreaAtEdgesAndCorners) {
    // A square from 2.25 to 6.5 horizontally and 2.75 to 6.5 vertically: the edges cover a quarter,
    // three quarters and a half of their pixels, the corners the products.
    TBitmap32 b(10, 10);
    TPainter(b).FillRect(2.25, 2.75, 4.25, 3.75, kOpaqueWhite);
    struct Case {
        int x, y;
        double coverage;
    };
    const Case cases[] = {
        {4, 4, 1.0},    {2, 4, 0.75}, {6, 4, 0.5}, {4, 2, 0.25}, {4, 6, 0.5},
        {2, 2, 0.1875}, {6, 6, 0.25}, {1, 4, 0.0}, {7, 4, 0.0},  {4, 7, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Coverage(b, c.x, c.y), c.coverage, 1.5 / 255) << c.x << "," << c.y;
}

TEST(Pictures, RasterCoverage_CirclesHaveTheirArea) {
    const struct {
        double cx, cy, r;
    } circles[] = {{10.2, 9.7, 1.5}, {12.0, 12.0, 4.0}, {16.3, 15.8, 9.7}, {16.5, 16.5, 15.2}};
    for (const auto& c : circles) {
        TBitmap32 b(33, 33);
        TPainter(b).FillEllipse(c.cx, c.cy, c.r, c.r, kOpaqueWhite);
        const double area = 3.14159265358979 * c.r * c.r;
        EXPECT_NEAR(TotalCoverage(b), area, area * 0.01 + 0.2) << "r = " << c.r;
    }
}

TEST(Pictures, RasterNonZeroWinding_ReversedSubPathCutsAHoleAndOverlapsUnite) {
    TBitmap32 b(12, 12);
    TPath frame;
    frame.AddRect(1, 1, 10, 10).AddRect(4, 4, 4, 4, true);
    TPainter(b).Fill(frame, kOpaqueWhite);
    EXPECT_EQ(Alpha(b.At(5, 5)), 0u) << "inside the hole";
    EXPECT_EQ(Alpha(b.At(2, 5)), 255u) << "on the frame";
    EXPECT_NEAR(TotalCoverage(b), 100 - 16, 0.01);

    // Two overlapping sub-paths in the same direction, filled once with a half-transparent colour:
    // the overlap is covered once, not twice.
    TBitmap32 u(12, 12);
    TPath two;
    two.AddRect(1, 1, 6, 6).AddEllipse(6, 6, 4, 4);
    TPainter(u).Fill(two, TRgba{255, 0, 0, 128});
    EXPECT_EQ(Alpha(u.At(5, 5)), 128u);
    EXPECT_EQ(Alpha(u.At(2, 2)), 128u);
    EXPECT_EQ(Alpha(u.At(7, 7)), 128u);
}

TEST(Pictures, RasterStroke_CapsAndRingsCoverWhatThePenSweeps) {
    // A horizontal line 2 pixels wide along y = 5 from x = 3 to x = 8.
    const struct {
        kit::TLineCap cap;
        double area;
        unsigned alphaLeftOfStart; // pixel (2, 4), the pixel just before the line's start
    } cases[] = {
        {kit::TLineCap::Butt, 10.0, 0},
        {kit::TLineCap::Square, 14.0, 255},
        {kit::TLineCap::Round, 10.0 + 3.14159265358979, 200},
    };
    for (const auto& c : cases) {
        TBitmap32 b(12, 10);
        TPainter(b).Line(3, 5, 8, 5, 2, kOpaqueWhite, c.cap);
        EXPECT_NEAR(TotalCoverage(b), c.area, 0.1) << static_cast<int>(c.cap);
        EXPECT_NEAR(Alpha(b.At(2, 4)), c.alphaLeftOfStart, 20.0) << static_cast<int>(c.cap);
        EXPECT_EQ(Alpha(b.At(5, 4)), 255u);
        EXPECT_EQ(Alpha(b.At(5, 6)), 0u);
    }
    // A closed circle stroked: a ring, empty inside, with the annulus' area.
    TBitmap32 r(24, 24);
    TPainter(r).Stroke(TPath().AddEllipse(12, 12, 8, 8), 3, kOpaqueWhite);
    EXPECT_EQ(Alpha(r.At(12, 12)), 0u);
    EXPECT_EQ(Alpha(r.At(12, 4)), 255u);
    const double annulus = 3.14159265358979 * (9.5 * 9.5 - 6.5 * 6.5);
    EXPECT_NEAR(TotalCoverage(r), annulus, annulus * 0.01);
}

TEST(Pictures, RasterCompositing_IsSourceOverInPremultipliedSpace) {
    TBitmap32 b(4, 4);
    TPainter p(b);
    p.FillRect(0, 0, 4, 4, TRgba{0, 0, 255, 255});
    p.FillRect(0, 0, 4, 4, TRgba{255, 0, 0, 128});
    const std::uint32_t px = b.At(1, 1);
    EXPECT_EQ(Alpha(px), 255u);
    EXPECT_NEAR(Red(px), 128, 1);
    EXPECT_NEAR(Blue(px), 127, 1);
    // Half covered by a half-transparent colour on nothing: alpha a quarter, colour premultiplied.
    TBitmap32 h(4, 4);
    TPainter(h).FillRect(0, 0, 1.5, 4, TRgba{200, 100, 0, 128});
    EXPECT_NEAR(Alpha(h.At(1, 0)), 64, 1);
    EXPECT_NEAR(Red(h.At(1, 0)), 50, 1);
    EXPECT_NEAR(Green(h.At(1, 0)), 25, 1);
}

// ---- The menu pictures -------------------------------------------------------------------------

struct TInk {
    int Opaque = 0, Clear = 0, Partial = 0;
    int Left = 1 << 20, Top = 1 << 20, Right = -1, Bottom = -1; // bounding box of all ink, inclusive
    bool Premultiplied = true;
};

TInk Measure(const TBitmap32& b) {
    TInk ink;
    for (int y = 0; y < b.Height; ++y)
        for (int x = 0; x < b.Width; ++x) {
            const std::uint32_t p = b.At(x, y);
            const unsigned a = Alpha(p);
            if (Red(p) > a || Green(p) > a || Blue(p) > a) ink.Premultiplied = false;
            if (a == 0) {
                ++ink.Clear;
                continue;
            }
            (a == 255 ? ink.Opaque : ink.Partial)++;
            ink.Left = std::min(ink.Left, x), ink.Right = std::max(ink.Right, x);
            ink.Top = std::min(ink.Top, y), ink.Bottom = std::max(ink.Bottom, y);
        }
    return ink;
}

TEST(Pictures, MenuPictures_AtEverySize_AreSolidMotifsWithTransparentCorners) {
    for (int index = 0; index < quindle::kMenuPictureCount; ++index) {
        const TInk at16 = Measure(quindle::DrawMenuPicture(index, 16));
        for (int size : {16, 18, 20, 24, 28, 32, 40}) {
            const std::string what = "picture " + std::to_string(index) + " at " + std::to_string(size);
            const TBitmap32 b = quindle::DrawMenuPicture(index, size);
            ASSERT_EQ(b.Width, size) << what;
            ASSERT_EQ(b.Height, size) << what;
            ASSERT_EQ(b.Pixels.size(), static_cast<std::size_t>(size * size)) << what;
            const TInk ink = Measure(b);
            EXPECT_TRUE(ink.Premultiplied) << what;
            // Solid ink on a clear background: a fifth of the box or more covered, a sixth or more clear.
            double covered = 0;
            for (std::uint32_t p : b.Pixels) covered += Alpha(p) / 255.0;
            EXPECT_GT(covered, size * size / 5.0) << what;
            EXPECT_GT(ink.Opaque, size * size / 8) << what;
            EXPECT_GT(ink.Clear, size * size / 6) << what;
            for (std::uint32_t corner :
                 {b.At(0, 0), b.At(size - 1, 0), b.At(0, size - 1), b.At(size - 1, size - 1)})
                EXPECT_EQ(Alpha(corner), 0u) << what;
            // The same layout as at 16 pixels, scaled: the ink's extent agrees within a unit.
            const double unit = size / 16.0;
            EXPECT_NEAR(ink.Left / unit, at16.Left, 1.0) << what;
            EXPECT_NEAR((ink.Right + 1) / unit, at16.Right + 1, 1.0) << what;
            EXPECT_NEAR(ink.Top / unit, at16.Top, 1.0) << what;
            EXPECT_NEAR((ink.Bottom + 1) / unit, at16.Bottom + 1, 1.0) << what;
        }
    }
}

TEST(Pictures, MenuPictures_StraightEdgesLandOnPixelBordersAtEverySize) {
    // The calendar page and the copy sheets are all boxes: not one half-covered pixel at any size.
    for (int index : {1, 4})
        for (int size : {16, 18, 20, 24, 28, 32, 40})
            EXPECT_EQ(Measure(quindle::DrawMenuPicture(index, size)).Partial, 0) << index << " at " << size;
    // The arrow's shaft, outlined along its polygon's edges: its rows have no half-covered pixels either.
    for (int size : kMenuSizes) {
        const TBitmap32 b = quindle::DrawMenuPicture(7, size);
        for (int y = size * 3 / 16; y < size * 6 / 16; ++y)
            for (int x = 0; x < size; ++x) {
                const unsigned a = Alpha(b.At(x, y));
                EXPECT_TRUE(a == 0 || a == 255)
                    << "arrow at " << size << ": " << x << "," << y << " alpha " << a;
            }
    }
}

TEST(Pictures, ClosePicture_IsMostlyRedWithAWhiteCrossInTheMiddle) {
    for (int size : kMenuSizes) {
        const TBitmap32 b = quindle::DrawMenuPicture(2, size);
        int red = 0, white = 0, opaque = 0;
        for (std::uint32_t p : b.Pixels) {
            if (Alpha(p) != 255) continue;
            ++opaque;
            if (Red(p) > Green(p) + 80 && Red(p) > Blue(p) + 80) ++red;
            if (Red(p) > 200 && Green(p) > 200 && Blue(p) > 200) ++white;
        }
        EXPECT_GT(red, opaque * 6 / 10) << size;
        EXPECT_GT(white, opaque / 10) << size;
        // The cross meets in the middle.
        const int c = size / 2;
        for (std::uint32_t p : {b.At(c - 1, c - 1), b.At(c, c)}) EXPECT_EQ(p, 0xFFFFFFFFu) << size;
    }
}

TEST(Pictures, HelpPicture_IsABlueDiscWithAWhiteGlyph) {
    for (int size : kMenuSizes) {
        const TBitmap32 b = quindle::DrawMenuPicture(5, size);
        int blue = 0, white = 0, disc = 0;
        const double c = size / 2.0, r = size * 6.0 / 16;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                if (std::hypot(x + 0.5 - c, y + 0.5 - c) > r) continue;
                const std::uint32_t p = b.At(x, y);
                ++disc;
                EXPECT_EQ(Alpha(p), 255u) << size << ": " << x << "," << y;
                if (Blue(p) > Red(p) + 80) ++blue;
                if (Red(p) > 230 && Green(p) > 230 && Blue(p) > 230) ++white;
            }
        EXPECT_GT(blue, disc * 6 / 10) << size;
        EXPECT_GT(white, disc / 10) << size;
        // Down the axis the glyph is crossed three times: the bowl's top, the stem, the dot.
        int crossings = 0;
        bool inGlyph = false;
        for (int y = 0; y < size; ++y) {
            const std::uint32_t p = b.At(size / 2, y);
            const bool isWhite = Red(p) > 230 && Green(p) > 230 && Blue(p) > 230;
            if (isWhite && !inGlyph) ++crossings;
            inGlyph = isWhite;
        }
        EXPECT_EQ(crossings, 3) << size;
    }
}

TEST(Pictures, UnknownPictureOrNoSize_GivesNothingToDraw) {
    const TBitmap32 b = quindle::DrawMenuPicture(quindle::kMenuPictureCount, 16);
    ASSERT_EQ(b.Pixels.size(), 256u);
    EXPECT_EQ(Measure(b).Clear, 256);
    EXPECT_TRUE(quindle::DrawMenuPicture(0, 0).Pixels.empty());
    EXPECT_TRUE(quindle::DrawLogo(0, 40).Pixels.empty());
}

// ---- The logo ----------------------------------------------------------------------------------

TEST(Pictures, Logo_FillsItsBoxWithInkLeftAndRightOfCentre) {
    const struct { int width, height; } boxes[] = {{204, 40}, {255, 50}, {306, 60}, {408, 80}};
    for (const auto& box : boxes) {
        const std::string what = std::to_string(box.width) + "x" + std::to_string(box.height);
        const TBitmap32 b = quindle::DrawLogo(box.width, box.height);
        ASSERT_EQ(b.Width, box.width);
        ASSERT_EQ(b.Height, box.height);
        const TInk ink = Measure(b);
        EXPECT_TRUE(ink.Premultiplied) << what;
        // Spans the box (uniform scale, the design box has the same proportions), background clear.
        EXPECT_LE(ink.Left, box.width / 50) << what;
        EXPECT_GE(ink.Right, box.width - 1 - box.width / 25) << what;
        EXPECT_LE(ink.Top, box.height / 10) << what;
        EXPECT_GE(ink.Bottom, box.height - 1 - box.height / 10) << what;
        EXPECT_GT(ink.Clear, box.width * box.height / 2) << what;
        // Solid ink in both halves: the emblem and the start of the word left, the word right.
        int left = 0, right = 0;
        for (int y = 0; y < box.height; ++y)
            for (int x = 0; x < box.width; ++x)
                if (Alpha(b.At(x, y)) == 255) (x < box.width / 2 ? left : right)++;
        EXPECT_GT(left, box.width * box.height / 10) << what;
        EXPECT_GT(right, box.width * box.height / 12) << what;
    }
}

TEST(Pictures, Logo_InABoxOfOtherProportions_IsCentredAtTheFittingScale) {
    const TInk wide = Measure(quindle::DrawLogo(400, 40));
    const TInk plain = Measure(quindle::DrawLogo(204, 40));
    // Same height, so the same drawing, moved right by half the extra width.
    EXPECT_NEAR(wide.Left, plain.Left + 98, 1);
    EXPECT_NEAR(wide.Right, plain.Right + 98, 1);
    EXPECT_EQ(wide.Top, plain.Top);
    const TInk tall = Measure(quindle::DrawLogo(204, 120));
    EXPECT_NEAR(tall.Top, plain.Top + 40, 1);
    EXPECT_NEAR(tall.Bottom, plain.Bottom + 40, 1);
}

} // namespace
