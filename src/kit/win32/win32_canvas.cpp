// The canvas on GDI: every 96-DPI edge scaled on its own, so that neighbouring cells still meet.
#include "win32.h"
#include "../canvas.h"
#include "../raster.h"
#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace kit::win32 {

HFONT CachedFont(const TFont& font, UINT dpi) {
    static std::map<std::wstring, unique_hfont> cache;
    // "MS Sans Serif" is a bitmap font with few sizes; away from 96 DPI its TrueType twin scales.
    std::wstring face = Widen(font.Name == "MS Sans Serif" && dpi != 96 ? "Microsoft Sans Serif" : font.Name);
    const int height =
        font.PixelHeight ? -Scale(font.PixelHeight, dpi) : -MulDiv(font.Size, static_cast<int>(dpi), 72);
    // std::to_wstring would bring the C library's whole wide printf along for two small numbers.
    const std::wstring key = face + L"|" + Widen(std::to_string(height)) + L"|" + (font.Bold ? L"b" : L"") +
                             (font.Underline ? L"u" : L"") + L"|" + Widen(std::to_string(font.Charset));
    auto it = cache.find(key);
    if (it != cache.end()) return it->second.get();
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfWeight = font.Bold ? FW_BOLD : FW_NORMAL;
    lf.lfUnderline = font.Underline ? TRUE : FALSE;
    lf.lfCharSet = static_cast<BYTE>(font.Charset == 0 ? DEFAULT_CHARSET : font.Charset);
    lf.lfQuality = CLEARTYPE_QUALITY;
    lstrcpynW(lf.lfFaceName, face.c_str(), LF_FACESIZE);
    HFONT h = CreateFontIndirectW(&lf);
    cache.emplace(key, unique_hfont(h));
    return h;
}

HBITMAP CreateDib32(int width, int height, void** bits) {
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height; // top-down
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    *bits = nullptr;
    HBITMAP bmp = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, bits, nullptr, 0);
    if (bmp && !*bits) {
        DeleteObject(bmp);
        bmp = nullptr;
    }
    return bmp;
}

HBITMAP CreatePictureBitmap(const TBitmap32& picture) {
    void* bits = nullptr;
    HBITMAP bmp = CreateDib32(picture.Width, picture.Height, &bits);
    if (bmp) memcpy(bits, picture.Pixels.data(), picture.Pixels.size() * 4);
    return bmp;
}

namespace {

COLORREF Ref(TColor c) { return static_cast<COLORREF>(ColorToRGB(c) & 0xFFFFFF); }
// A colour as a pixel of a 32-bpp DIB (0x00RRGGBB), as GDI writes it.
std::uint32_t Pixel(COLORREF c) { return GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c); }

// A memory DC's drawing is done by GDI's software renderer, and under Wine every call into it
// costs some microseconds, more than the pixels of a small shape: a calendar full of marks drew a
// thousand small discs. A disc is therefore drawn by GDI once at each size, and its rows are then
// set in the bitmap's pixels directly.

// The rows of a disc as GDI's Ellipse draws it with a one-pixel pen of the brush's colour:
// per row, the runs of pixels it sets.
struct DiscShape {
    struct Run {
        int Row, Begin, End;
    };
    std::vector<Run> Runs;
};

const DiscShape& Disc(int width, int height) {
    static std::map<std::pair<int, int>, DiscShape> cache;
    auto [it, isNew] = cache.try_emplace({width, height});
    if (!isNew) return it->second;
    void* bits = nullptr;
    unique_hbitmap bmp(CreateDib32(width, height, &bits));
    unique_hdc dc(CreateCompatibleDC(nullptr));
    if (!bmp || !dc) return it->second;
    HGDIOBJ old = SelectObject(dc.get(), bmp.get());
    SelectObject(dc.get(), GetStockObject(DC_PEN));
    SelectObject(dc.get(), GetStockObject(DC_BRUSH));
    SetDCPenColor(dc.get(), RGB(255, 255, 255));
    SetDCBrushColor(dc.get(), RGB(255, 255, 255));
    ::Ellipse(dc.get(), 0, 0, width, height);
    GdiFlush();
    const auto* px = static_cast<const std::uint32_t*>(bits);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width;) {
            if (!(px[y * width + x] & 0xFFFFFF)) {
                ++x;
                continue;
            }
            const int begin = x;
            while (x < width && (px[y * width + x] & 0xFFFFFF)) ++x;
            it->second.Runs.push_back({y, begin, x});
        }
    SelectObject(dc.get(), old);
    return it->second;
}

class GdiCanvas : public TCanvas {
public:
    GdiCanvas(HDC dc, UINT dpi, HWND window, TDibPixels pixels)
        : FDc(dc), FDpi(dpi), FWindow(window), FPixels(pixels) {
        SetBkMode(dc, TRANSPARENT);
        FSaved = SaveDC(dc);
    }
    ~GdiCanvas() override { RestoreDC(FDc, FSaved); }
    int Dpi() const override { return static_cast<int>(FDpi); }

    void FillRect(const TRect& r, TColor c) override {
        if (c == clNone) return;
        RECT d = Device(r);
        SetDCBrushColor(FDc, Ref(c));
        ::FillRect(FDc, &d, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    }
    void GradientH(const TRect& r, TColor left, TColor right) override {
        const RECT d = Device(r);
        const COLORREF a = Ref(left), b = Ref(right);
        TRIVERTEX v[2] = {
            {d.left, d.top, static_cast<COLOR16>(GetRValue(a) << 8), static_cast<COLOR16>(GetGValue(a) << 8),
             static_cast<COLOR16>(GetBValue(a) << 8), 0},
            {d.right, d.bottom, static_cast<COLOR16>(GetRValue(b) << 8),
             static_cast<COLOR16>(GetGValue(b) << 8), static_cast<COLOR16>(GetBValue(b) << 8), 0}};
        GRADIENT_RECT g{0, 1};
        GdiGradientFill(FDc, v, 2, &g, 1, GRADIENT_FILL_RECT_H); // gdi32's own: no msimg32 to load
    }
    void FrameRect(const TRect& r, TColor c) override { Edge3D(r, c, c); }
    void Edge3D(const TRect& r, TColor topLeft, TColor bottomRight) override {
        const RECT d = Device(r);
        const int t = Thickness();
        Fill({d.left, d.top, d.right, d.top + t}, topLeft);
        Fill({d.left, d.top, d.left + t, d.bottom}, topLeft);
        Fill({d.left, d.bottom - t, d.right, d.bottom}, bottomRight);
        Fill({d.right - t, d.top, d.right, d.bottom}, bottomRight);
    }
    void FocusRect(const TRect& r) override {
        // As the system's controls: no focus mark until the keyboard is used in the window.
        if (FWindow && (SendMessageW(FWindow, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS)) return;
        const RECT d = Device(r);
        SetTextColorOnce(RGB(0, 0, 0));
        SetBkColor(FDc, RGB(255, 255, 255));
        DrawFocusRect(FDc, &d);
    }
    void Ellipse(const TRect& r, TColor pen, TColor brush) override {
        const RECT d = Device(r);
        const int w = d.right - d.left, h = d.bottom - d.top;
        if (FPixels.Bits && pen == brush && brush != clNone && w > 0 && h > 0 && w <= kMaxCached &&
            h <= kMaxCached) {
            const std::uint32_t c = Pixel(Ref(brush));
            GdiFlush();
            for (const DiscShape::Run& run : Disc(w, h).Runs)
                FillRun(d.top + run.Row, d.left + run.Begin, d.left + run.End, c);
            return;
        }
        SelectPenBrush(pen, brush);
        ::Ellipse(FDc, d.left, d.top, d.right, d.bottom);
    }
    void Polygon(const std::vector<TPoint>& points, TColor pen, TColor brush) override {
        std::vector<POINT> pts;
        for (const TPoint& p : points) pts.push_back({X(p.X), X(p.Y)});
        SelectPenBrush(pen, brush);
        ::Polygon(FDc, pts.data(), static_cast<int>(pts.size()));
    }
    void Line(int x1, int y1, int x2, int y2, TColor c) override {
        const int t = Thickness();
        if (y1 == y2) Fill({X(x1), X(y1), X(x2), X(y1) + t}, c);
        else Fill({X(x1), X(y1), X(x1) + t, X(y2)}, c);
    }
    void TextRect(const TRect& r, const std::string& text, const TFont& font, TTextAlign align,
                  TTextLayout layout, bool wordWrap) override {
        RECT d = Device(r);
        // A single line's underline is drawn here, as long as the text: Wine's runs on past it.
        TFont face = font;
        const bool underline = font.Underline && !wordWrap;
        if (underline) face.Underline = false;
        Select(face);
        SetTextColorOnce(Ref(font.Color == clNone ? clBlack : font.Color));
        UINT flags = DT_NOPREFIX;
        flags |= align == TTextAlign::Center ? DT_CENTER : align == TTextAlign::Right ? DT_RIGHT : DT_LEFT;
        std::wstring w = Widen(text);
        if (wordWrap) {
            flags |= DT_WORDBREAK;
            std::wstring crlf;
            for (wchar_t ch : w) {
                crlf += ch;
                if (ch == L'\r') crlf += L'\n';
            }
            w = crlf;
        } else {
            flags |= DT_SINGLELINE | (layout == TTextLayout::Center ? DT_VCENTER : DT_TOP);
        }
        DrawTextW(FDc, w.c_str(), static_cast<int>(w.size()), &d, flags);
        if (underline) Underline(d, w, align, layout);
    }
    TPoint TextExtent(const std::string& text, const TFont& font) override {
        Select(font);
        const std::wstring w = Widen(text);
        SIZE s{};
        GetTextExtentPoint32W(FDc, w.c_str(), static_cast<int>(w.size()), &s);
        const int d = static_cast<int>(FDpi);
        return {(s.cx * 96 + d - 1) / d, (s.cy * 96 + d - 1) / d};
    }
    void Draw(int x, int y, const TBitmap32& picture) override {
        if (picture.Width <= 0 || picture.Height <= 0) return;
        unique_hbitmap bmp(CreatePictureBitmap(picture));
        unique_hdc mem(CreateCompatibleDC(FDc));
        HGDIOBJ old = SelectObject(mem.get(), bmp.get());
        BLENDFUNCTION bf{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        GdiAlphaBlend(FDc, X(x), X(y), picture.Width, picture.Height, mem.get(), 0, 0, picture.Width,
                      picture.Height, bf);
        SelectObject(mem.get(), old);
    }
    void ParentBackground() override {
        const auto drawParent = UxTheme().DrawThemeParentBackground;
        if (FWindow && drawParent && drawParent(FWindow, FDc, nullptr) == S_OK) return;
        RECT r{};
        GetClientRect(FWindow, &r);
        ::FillRect(FDc, &r, GetSysColorBrush(COLOR_BTNFACE));
    }

private:
    static constexpr int kMaxCached = 512; // larger shapes are drawn by GDI each time
    void FillRun(int y, int x0, int x1, std::uint32_t c) {
        if (y < 0 || y >= FPixels.Height) return;
        x0 = std::max(x0, 0);
        x1 = std::min(x1, FPixels.Width);
        if (x0 < x1)
            std::fill_n(FPixels.Bits + static_cast<std::ptrdiff_t>(y) * FPixels.Width + x0, x1 - x0, c);
    }
    void SetTextColorOnce(COLORREF c) {
        if (FTextColor == c) return;
        SetTextColor(FDc, c);
        FTextColor = c;
    }
    int X(int v) const { return MulDiv(v, static_cast<int>(FDpi), 96); }
    RECT Device(const TRect& r) const { return {X(r.Left), X(r.Top), X(r.Right()), X(r.Bottom())}; }
    int Thickness() const { return std::max(1, MulDiv(1, static_cast<int>(FDpi), 96)); }
    void Fill(RECT r, TColor c) {
        if (c == clNone) return;
        SetDCBrushColor(FDc, Ref(c));
        ::FillRect(FDc, &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    }
    // A font is selected only when it changes: selecting one costs more than drawing the text.
    // The device context gets its own back when the canvas goes (RestoreDC).
    // Under one line of text as DrawText placed it in d: one pixel below the baseline, as thick as
    // one 96-DPI pixel, and as long as the ink. (Wine draws small Tahoma from bitmaps narrower than
    // the font's advances, so the text's extent alone would run past the last letter.)
    void Underline(const RECT& d, const std::wstring& text, TTextAlign align, TTextLayout layout) {
        SIZE size{};
        GetTextExtentPoint32W(FDc, text.c_str(), static_cast<int>(text.size()), &size);
        TEXTMETRICW tm{};
        GetTextMetricsW(FDc, &tm);
        const int x = align == TTextAlign::Center  ? d.left + (d.right - d.left - size.cx) / 2
                      : align == TTextAlign::Right ? d.right - size.cx
                                                   : d.left;
        const int top = layout == TTextLayout::Center ? d.top + (d.bottom - d.top - tm.tmHeight) / 2 : d.top;
        const COLORREF ink = GetTextColor(FDc);
        int right = x + size.cx; // the extent, where no pixel has the text's exact colour (smoothed text)
        for (int column = right - 1; column >= x; --column) {
            bool found = false;
            for (int y = top; y < top + tm.tmHeight && !found; ++y) found = GetPixel(FDc, column, y) == ink;
            if (found) {
                right = column + 1;
                break;
            }
        }
        const int thick = std::max(1, static_cast<int>(FDpi) / 96);
        RECT line{x, top + tm.tmAscent + 1, right, top + tm.tmAscent + 1 + thick};
        SetDCBrushColor(FDc, ink);
        ::FillRect(FDc, &line, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    }

    void Select(const TFont& font) {
        // The colour is no part of the font: days in red and black share one.
        auto sameFace = [](const TFont& a, const TFont& b) {
            return a.Name == b.Name && a.Size == b.Size && a.PixelHeight == b.PixelHeight &&
                   a.Bold == b.Bold && a.Underline == b.Underline && a.Charset == b.Charset;
        };
        if (FFont && sameFace(font, FLastFont)) return;
        HFONT h = CachedFont(font, FDpi);
        FLastFont = font;
        if (h == FFont) return;
        SelectObject(FDc, h);
        FFont = h;
    }
    void SelectPenBrush(TColor pen, TColor brush) {
        SelectObject(FDc, GetStockObject(pen == clNone ? NULL_PEN : DC_PEN));
        SelectObject(FDc, GetStockObject(brush == clNone ? NULL_BRUSH : DC_BRUSH));
        if (pen != clNone) SetDCPenColor(FDc, Ref(pen));
        if (brush != clNone) SetDCBrushColor(FDc, Ref(brush));
    }
    HDC FDc;
    UINT FDpi;
    HWND FWindow;
    int FSaved = 0;
    HFONT FFont = nullptr;
    TFont FLastFont;
    COLORREF FTextColor = CLR_INVALID;
    TDibPixels FPixels;
};

} // namespace

} // namespace kit::win32

namespace kit {

TPoint MeasureText(const std::string& text, const TFont& font, int dpi) {
    win32::unique_screen_dc dc(GetDC(nullptr));
    return win32::NewGdiCanvas(dc.get(), static_cast<UINT>(dpi), nullptr)->TextExtent(text, font);
}

} // namespace kit

namespace kit::win32 {

std::unique_ptr<TCanvas> NewGdiCanvas(HDC dc, UINT dpi, HWND window, TDibPixels pixels) {
    return std::make_unique<GdiCanvas>(dc, dpi, window, pixels);
}

} // namespace kit::win32
