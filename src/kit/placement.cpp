#include "placement.h"
#include <algorithm>

namespace kit {

TRect KeepOnScreen(TRect r, int screenWidth, int screenHeight) {
    if (r.Width > screenWidth) r.Width = screenWidth;
    if (r.Height > screenHeight) r.Height = screenHeight;
    if (r.Left + r.Width > screenWidth) r.Left = 0;
    if (r.Top + r.Height > screenHeight) r.Top = 0;
    return r;
}

TRect KeepInArea(TRect r, const TRect& area) {
    r.Width = std::min(r.Width, area.Width);
    r.Height = std::min(r.Height, area.Height);
    r.Left = std::clamp(r.Left, area.Left, area.Right() - r.Width);
    r.Top = std::clamp(r.Top, area.Top, area.Bottom() - r.Height);
    return r;
}

TRect BottomRight(TRect r, const TRect& area) {
    r.Left = area.Width - r.Width;
    r.Top = area.Height - r.Height;
    return r;
}

TFrameMargins InvisibleFrame(const TRect& window, const TRect& visible) {
    const TFrameMargins m{visible.Left - window.Left, visible.Top - window.Top,
                          window.Right() - visible.Right(), window.Bottom() - visible.Bottom()};
    if (m.Left < 0 || m.Top < 0 || m.Right < 0 || m.Bottom < 0 || visible.Width <= 0 || visible.Height <= 0)
        return {};
    return m;
}

TRect WindowForFrame(const TRect& visible, const TFrameMargins& m) {
    return {visible.Left - m.Left, visible.Top - m.Top, visible.Width + m.Left + m.Right,
            visible.Height + m.Top + m.Bottom};
}

TRect FrameOfWindow(const TRect& window, const TFrameMargins& m) {
    return {window.Left + m.Left, window.Top + m.Top, window.Width - m.Left - m.Right,
            window.Height - m.Top - m.Bottom};
}

} // namespace kit
