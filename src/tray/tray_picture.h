// The tray icon's background: a blank calendar page with two binder rings.
#pragma once
#include "../kit/tray.h"

namespace quindle {

inline constexpr kit::TTrayPicture kTrayPage = {
    "....KK....KK....", //
    "...K..K..K..K...", //
    ".WWKWWKWWKWWKWK.", //
    ".WWWKKWWWWKKWWK.", //
    ".WWWWWWWWWWWWWK.", //
    ".WWWWWWWWWWWWWK.", //
    ".WWWWWWWWWWWWWK.", //
    ".WWWWWWWWWWWWWK.", //
    ".WWWWWWWWWWWWWK.", //
    ".WWWWWWWWWWWWWK.", //
    ".WWWWWWWWWWWWWK.", //
    ".WWWWWWWWWWWWWK.", //
    ".WWWWWWWWWWWWWK.", //
    ".WWWWWWWWWWWWWK.", //
    ".WWWWWWWWWWWWWK.", //
    ".KKKKKKKKKKKKKK.", //
};

} // namespace quindle
