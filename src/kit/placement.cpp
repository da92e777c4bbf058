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

} // namespace kit
