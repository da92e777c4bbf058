// Where windows go: the invisible part of a window's frame counted out, so that the frame that is
// drawn touches the corner it is placed in.
#include "kit/placement.h"
#include <gtest/gtest.h>

namespace {

using kit::TFrameMargins;
using kit::TRect;

TEST(Placement, InvisibleFrameMargins) {
    struct Case {
        const char* what;
        TRect window, visible;
        TFrameMargins margins;
    } cases[] = {
        // Windows 10 and 11: the resize borders left, right and below, none above the caption.
        {"sizeable at 100 %", {100, 100, 214, 316}, {107, 100, 200, 309}, {7, 0, 7, 7}},
        {"sizeable at 150 %", {100, 100, 322, 474}, {111, 100, 300, 463}, {11, 0, 11, 11}},
        {"a window off the screen's origin", {-500, -20, 214, 316}, {-493, -20, 200, 309}, {7, 0, 7, 7}},
        {"Windows 7, or no DWM: the frame is the rectangle", {100, 100, 200, 300}, {100, 100, 200, 300}, {}},
        {"a frame reaching beyond the rectangle", {100, 100, 200, 300}, {90, 100, 220, 300}, {}},
        {"minimised: the frame somewhere else", {-32000, -32000, 160, 28}, {0, 0, 0, 0}, {}},
        {"nothing drawn yet", {100, 100, 200, 300}, {0, 0, 0, 0}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kit::InvisibleFrame(c.window, c.visible), c.margins) << c.what;
        if (c.margins == TFrameMargins{}) continue;
        EXPECT_EQ(kit::WindowForFrame(c.visible, c.margins), c.window) << c.what;
        EXPECT_EQ(kit::FrameOfWindow(c.window, c.margins), c.visible) << c.what;
    }
}

// The calendar at the bottom right of a work area that starts at the screen's origin (a taskbar
// below): its drawn frame touches the corner, its rectangle reaches past it by the invisible part.
TEST(Placement, TheDrawnFrameTouchesTheBottomRight) {
    const TRect area{0, 0, 1920, 1040};
    const TFrameMargins margins{11, 0, 11, 11};
    const TRect frame = kit::BottomRight({0, 0, 300, 463}, area);
    EXPECT_EQ(frame.Right(), 1920);
    EXPECT_EQ(frame.Bottom(), 1040);
    const TRect window = kit::WindowForFrame(frame, margins);
    EXPECT_EQ(window.Right(), 1931);
    EXPECT_EQ(window.Bottom(), 1051);
    EXPECT_EQ(window.Left, frame.Left - 11);
    EXPECT_EQ(window.Top, frame.Top);
}

} // namespace
