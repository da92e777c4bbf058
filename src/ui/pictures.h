// The program's pictures, drawn as vectors at the exact pixel size the display needs: the tray
// menu's ten pictures and the maker's logo on the Info page.
#pragma once
#include "../kit/raster.h"

namespace quindle {

// 0 house, 1 calendar page with a marked day, 2 close cross, 3 wrench and screwdriver, 4 copy,
// 5 help, 6 calendar page with a clock, 7 arrow down, 8 calendar page with a pen, 9 magnifier.
constexpr int kMenuPictureCount = 10;

kit::TBitmap32 DrawMenuPicture(int index, int sizePx);

// The logo's design box; it is scaled uniformly into the box given and centred there.
constexpr int kLogoDesignWidth = 814;
constexpr int kLogoDesignHeight = 162;

kit::TBitmap32 DrawLogo(int widthPx, int heightPx);

} // namespace quindle
