// Where windows go on the screen. The rules are portable, so that tests check them without a
// display; the backends and forms apply them to real windows.
#pragma once
#include "core.h"

namespace kit {

// A window shown on the full screen (width x height, not the work area): too wide or too tall,
// it becomes as wide or as tall as the screen; reaching past the right (bottom) edge, it moves to
// the left (top) edge. A window that ends exactly at an edge, or that starts before the left or
// top edge, stays where it is.
TRect KeepOnScreen(TRect window, int screenWidth, int screenHeight);

// A window moved into an area (a monitor's work area), shrunk first where it is larger.
TRect KeepInArea(TRect window, const TRect& area);

// A window in the bottom right corner of an area whose size is measured from the screen's origin:
// it touches the bottom right of a work area that starts at the origin.
TRect BottomRight(TRect window, const TRect& area);

// How far a window's rectangle reaches beyond the frame that is drawn, on each side: Windows 10
// and 11 draw the resize borders invisibly, so that a window placed by its rectangle stands a few
// pixels off the corner it should touch.
struct TFrameMargins {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const TFrameMargins&) const = default;
};

// The margins between a window's rectangle and its visible frame (DWM's extended frame bounds);
// none where the frame does not lie within the rectangle (a minimised window, a frame not yet drawn).
TFrameMargins InvisibleFrame(const TRect& window, const TRect& visible);
// The rectangle a window needs for a visible frame, and the visible frame of a rectangle.
TRect WindowForFrame(const TRect& visible, const TFrameMargins& margins);
TRect FrameOfWindow(const TRect& window, const TFrameMargins& margins);

} // namespace kit
