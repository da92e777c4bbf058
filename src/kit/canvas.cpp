#include "canvas.h"

namespace kit {

// Without a device, text is measured as an average glyph of the font's height: wide enough for
// layout decisions that only need a plausible size.
TPoint TNullCanvas::TextExtent(const std::string& text, const TFont& font) {
    const int height = font.PixelHeight ? font.PixelHeight : (font.Size * 96 + 36) / 72 + 2;
    int chars = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++chars;
    return {chars * height / 2, height};
}

} // namespace kit
