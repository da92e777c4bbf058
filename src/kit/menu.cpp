#include "menu.h"
#include "application.h"

namespace kit {

bool TPopupMenu::Popup(int x, int y, void* ownerWindow) {
    TMenuItem* item = nullptr;
    Application.Guard([&] {
        if (OnPopup) OnPopup(this);
        item = TrackPopupMenuAt(*this, x, y, ownerWindow);
    });
    if (item) Application.Guard([&] { item->Click(); });
    return item != nullptr;
}

TBitmap32 MenuPicture(TBitmap32 picture, bool disabled) {
    if (!disabled) return picture;
    // Grey and faint: the luminance, halved, at half the opacity (still premultiplied).
    for (std::uint32_t& px : picture.Pixels) {
        const std::uint32_t a = px >> 24, r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
        const std::uint32_t grey = (r * 30 + g * 59 + b * 11) / 100 / 2;
        px = ((a / 2) << 24) | (grey << 16) | (grey << 8) | grey;
    }
    return picture;
}

} // namespace kit
