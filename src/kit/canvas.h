// A drawing surface for controls that the program paints itself. Coordinates are 96-DPI pixels;
// the backend scales every edge for the window's monitor (each edge on its own, so that
// neighbouring rectangles still meet), so one paint routine is crisp at every scaling.
#pragma once
#include "core.h"
#include <cstdint>
#include <string>
#include <vector>

namespace kit {

struct TBitmap32;

enum class TTextAlign { Left, Center, Right };
enum class TTextLayout { Top, Center };

class TCanvas {
public:
    virtual ~TCanvas() = default;
    // The window's scale: 96 at 100 %, 144 at 150 %.
    virtual int Dpi() const = 0;
    // A 96-DPI length in device pixels.
    int Scale(int v) const { return (v * Dpi() + (v >= 0 ? 48 : -48)) / 96; }

    virtual void FillRect(const TRect& r, TColor color) = 0;
    // From `left` at the left edge to `right` at the right edge.
    virtual void GradientH(const TRect& r, TColor left, TColor right) = 0;
    // A frame as thick as one 96-DPI pixel (scaled) along the inside of r.
    virtual void FrameRect(const TRect& r, TColor color) = 0;
    // A 3-D edge: the left and top sides in one colour, the right and bottom in the other.
    virtual void Edge3D(const TRect& r, TColor topLeft, TColor bottomRight) = 0;
    // The keyboard focus mark (a dotted frame) along the inside of r.
    virtual void FocusRect(const TRect& r) = 0;
    // An ellipse touching r, outlined and filled.
    virtual void Ellipse(const TRect& r, TColor pen, TColor brush) = 0;
    virtual void Polygon(const std::vector<TPoint>& points, TColor pen, TColor brush) = 0;
    // A horizontal or vertical line one 96-DPI pixel thick, from (x1, y1) up to but not including (x2, y2).
    virtual void Line(int x1, int y1, int x2, int y2, TColor color) = 0;
    // Text inside r; with wordWrap the text breaks at spaces and at every CR.
    virtual void TextRect(const TRect& r, const std::string& text, const TFont& font, TTextAlign align,
                          TTextLayout layout = TTextLayout::Top, bool wordWrap = false) = 0;
    // The size of one line of text, in 96-DPI pixels.
    virtual TPoint TextExtent(const std::string& text, const TFont& font) = 0;
    // A picture (premultiplied ARGB, at device resolution) with its top-left corner at (x, y).
    virtual void Draw(int x, int y, const TBitmap32& picture) = 0;
    // The control's background as its parent paints it (for controls without a background of their own).
    virtual void ParentBackground() = 0;
};

// The size of one line of text in 96-DPI pixels, as it is drawn at a scale.
TPoint MeasureText(const std::string& text, const TFont& font, int dpi); // backend

// A canvas that draws nothing: for measuring the cost of painting, and for models painted
// without a window.
class TNullCanvas : public TCanvas {
public:
    explicit TNullCanvas(int dpi = 96) : FDpi(dpi) {}
    int Dpi() const override { return FDpi; }
    void FillRect(const TRect&, TColor) override {}
    void GradientH(const TRect&, TColor, TColor) override {}
    void FrameRect(const TRect&, TColor) override {}
    void Edge3D(const TRect&, TColor, TColor) override {}
    void FocusRect(const TRect&) override {}
    void Ellipse(const TRect&, TColor, TColor) override {}
    void Polygon(const std::vector<TPoint>&, TColor, TColor) override {}
    void Line(int, int, int, int, TColor) override {}
    void TextRect(const TRect&, const std::string&, const TFont&, TTextAlign, TTextLayout, bool) override {}
    TPoint TextExtent(const std::string& text, const TFont& font) override;
    void Draw(int, int, const TBitmap32&) override {}
    void ParentBackground() override {}

private:
    int FDpi;
};

} // namespace kit
