// A small anti-aliased 2-D rasterizer: paths of lines and Bézier curves, filled with the non-zero
// rule or stroked, composited "source over" into a premultiplied ARGB bitmap. It draws the menu
// pictures and the logo at whatever pixel size the display needs, so nothing is ever stretched.
#pragma once
#include <cstdint>
#include <vector>

namespace kit {

// Premultiplied alpha, 0xAARRGGBB, top-down, row-major.
struct TBitmap32 {
    int Width = 0, Height = 0;
    std::vector<std::uint32_t> Pixels;

    TBitmap32() = default;
    TBitmap32(int width, int height);
    std::uint32_t At(int x, int y) const { return Pixels[static_cast<std::size_t>(y) * Width + x]; }
};

// A straight (not premultiplied) colour.
struct TRgba {
    std::uint8_t R = 0, G = 0, B = 0, A = 255;
    bool operator==(const TRgba&) const = default;
};

struct TPointF {
    double X = 0, Y = 0;
};

// A solid colour, or a linear gradient from one point (colour From) to another (colour To);
// beyond the two points the end colours continue.
struct TPaint {
    TRgba From;
    TRgba To;
    TPointF P0, P1;
    bool Gradient = false;

    TPaint() = default;
    TPaint(TRgba color) : From(color), To(color) {} // implicit: a colour is a paint
    static TPaint Linear(TPointF p0, TRgba from, TPointF p1, TRgba to);
};

// x' = A x + C y + E, y' = B x + D y + F.
struct TAffine {
    double A = 1, B = 0, C = 0, D = 1, E = 0, F = 0;

    static TAffine Translate(double dx, double dy) { return {1, 0, 0, 1, dx, dy}; }
    static TAffine Scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static TAffine Rotate(double degrees); // clockwise on screen, y pointing down
    // First this, then next.
    TAffine Then(const TAffine& next) const;
    TPointF Map(TPointF p) const { return {A * p.X + C * p.Y + E, B * p.X + D * p.Y + F}; }
};

enum class TLineCap { Butt, Square, Round };
enum class TLineJoin { Miter, Round };

// Sub-paths of lines and curves. The Add* shapes run clockwise on screen; hole = true reverses
// them, so under the non-zero rule they cut out of whatever clockwise shape they lie in.
class TPath {
public:
    TPath& MoveTo(double x, double y);
    TPath& LineTo(double x, double y);
    TPath& CubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y);
    // Elliptic arc around (cx, cy) from one angle to another (degrees, clockwise on screen from +x);
    // joined to the current point by a line, or starting a sub-path if there is none.
    TPath& ArcTo(double cx, double cy, double rx, double ry, double fromDegrees, double toDegrees);
    TPath& Close();

    TPath& AddPolygon(const std::vector<TPointF>& points, bool hole = false);
    TPath& AddRect(double x, double y, double w, double h, bool hole = false);
    TPath& AddRoundRect(double x, double y, double w, double h, double r, bool hole = false);
    TPath& AddEllipse(double cx, double cy, double rx, double ry, bool hole = false);
    TPath& Append(const TPath& other);

    TPath Transformed(const TAffine& m) const;

    // Straight-line approximation, no point further than tolerance from the curves.
    struct TPolyline {
        std::vector<TPointF> Points;
        bool Closed = false;
    };
    std::vector<TPolyline> Flatten(double tolerance) const;

private:
    enum class TVerb : std::uint8_t { Move, Line, Cubic, Close };
    std::vector<TVerb> FVerbs;
    std::vector<TPointF> FPoints; // one per Move/Line, three per Cubic
    bool FOpen = false;           // a sub-path was started and not closed
    TPointF FCurrent;
};

// The area a pen of the given width covers when drawn along the path, as a path of clockwise
// pieces that overlap: fill it with the non-zero rule (their union), never with holes cut into it.
TPath StrokeOutline(const TPath& path, double width, TLineCap cap = TLineCap::Butt,
                    TLineJoin join = TLineJoin::Round);

class TPainter {
public:
    explicit TPainter(TBitmap32& target) : FTarget(target) {}

    void Fill(const TPath& path, const TPaint& paint);
    void Stroke(const TPath& path, double width, const TPaint& paint, TLineCap cap = TLineCap::Butt,
                TLineJoin join = TLineJoin::Round);

    void FillRect(double x, double y, double w, double h, const TPaint& paint);
    void FillRoundRect(double x, double y, double w, double h, double r, const TPaint& paint);
    void FillEllipse(double cx, double cy, double rx, double ry, const TPaint& paint);
    void Line(double x0, double y0, double x1, double y1, double width, const TPaint& paint,
              TLineCap cap = TLineCap::Butt);

private:
    TBitmap32& FTarget;
};

} // namespace kit
