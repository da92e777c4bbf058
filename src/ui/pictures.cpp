#include "pictures.h"
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace quindle {

namespace {

using kit::TAffine;
using kit::TLineCap;
using kit::TLineJoin;
using kit::TPaint;
using kit::TPainter;
using kit::TPath;
using kit::TPointF;
using kit::TRgba;

// One palette for all pictures: a dark outline of each fill's own hue, fills lightly graded from
// top to bottom, which gives the slightly raised look of toolbar pictures.
constexpr TRgba kWhite{255, 255, 255, 255};
constexpr TRgba kInk{36, 40, 48, 255};
constexpr TRgba kPageLine{108, 112, 118, 255};
constexpr TRgba kPageTop{255, 255, 255, 255};
constexpr TRgba kPageBottom{224, 229, 236, 255};
constexpr TRgba kGrid{178, 192, 212, 255};
constexpr TRgba kRedLight{240, 92, 70, 255};
constexpr TRgba kRedDark{194, 34, 26, 255};
constexpr TRgba kRedLine{126, 18, 14, 255};
constexpr TRgba kBlueLight{92, 160, 236, 255};
constexpr TRgba kBlueDark{30, 90, 188, 255};
constexpr TRgba kBlueLine{16, 54, 128, 255};
constexpr TRgba kGreenLight{124, 206, 90, 255};
constexpr TRgba kGreenDark{46, 142, 42, 255};
constexpr TRgba kGreenLine{22, 88, 24, 255};
constexpr TRgba kGoldLight{255, 224, 104, 255};
constexpr TRgba kGoldDark{234, 168, 30, 255};
constexpr TRgba kGoldLine{130, 86, 14, 255};
constexpr TRgba kSteelLight{240, 243, 247, 255};
constexpr TRgba kSteelDark{148, 156, 168, 255};
constexpr TRgba kSteelLine{62, 68, 78, 255};
constexpr TRgba kWoodLight{250, 214, 160, 255};
constexpr TRgba kBrownLight{184, 112, 58, 255};
constexpr TRgba kBrownDark{128, 70, 30, 255};
constexpr TRgba kBrownLine{82, 42, 16, 255};
constexpr TRgba kGlassLight{226, 240, 255, 255};
constexpr TRgba kGlassDark{150, 194, 238, 255};
constexpr TRgba kPink{238, 128, 138, 255};

// The pictures are designed on a 16-unit grid. Whatever is straight is snapped to the pixel grid
// of the target size: box edges are rounded to whole pixels, strokes get a whole number of pixels
// of width and their edges (not their centres) are rounded, so every size is as sharp as the
// 16-pixel one instead of a blurred enlargement. Only round and slanted shapes are left to the
// anti-aliasing.
class TGrid {
public:
    explicit TGrid(kit::TBitmap32& bmp)
        : P(bmp), S(bmp.Width / 16.0), Ow(std::max(1, static_cast<int>(std::floor(S + 0.25)))) {}

    TPainter P;
    const double S; // pixels per unit
    const int Ow;   // outline width in pixels: 1 up to 150 %, 2 at 200 %

    // A box edge, on a pixel border.
    double E(double v) const { return std::round(v * S); }
    // A stroke's width in whole pixels, at least one.
    double W(double w) const { return std::max(1.0, std::round(w * S)); }
    // The centre of a stroke w units wide centred on v: its left (top) edge is put on a pixel border.
    double C(double v, double w) const { return std::round((v - w / 2) * S) + W(w) / 2; }
    // Pc(k + 0.5): the centre line of an outline that runs along pixel k of the 16-pixel picture,
    // moved at every size to where the outline, Ow pixels wide, covers whole pixels.
    double Pc(double v) const { return std::round((v - 0.5) * S) + Ow / 2.0; }

    TPaint Vertical(double y0, double y1, TRgba top, TRgba bottom) const {
        return TPaint::Linear({0, E(y0)}, top, {0, E(y1)}, bottom);
    }

    // A box with a dark outline Ow pixels wide inside its edges.
    void Box(double x0, double y0, double x1, double y1, TRgba line, const TPaint& fill) {
        const double l = E(x0), t = E(y0), r = E(x1), b = E(y1);
        P.FillRect(l, t, r - l, b - t, line);
        P.FillRect(l + Ow, t + Ow, r - l - 2 * Ow, b - t - 2 * Ow, fill);
    }

    // An ellipse touching the box's snapped edges, with an outline inside them.
    void Disc(double x0, double y0, double x1, double y1, TRgba line, const TPaint& fill) {
        const double l = E(x0), t = E(y0), r = E(x1), b = E(y1);
        P.FillEllipse((l + r) / 2, (t + b) / 2, (r - l) / 2, (b - t) / 2, line);
        P.FillEllipse((l + r) / 2, (t + b) / 2, (r - l) / 2 - Ow, (b - t) / 2 - Ow, fill);
    }

    // A horizontal line w units wide centred on y, from x0 to x1; all its edges on pixel borders.
    void HLine(double x0, double x1, double y, double w, const TPaint& paint) {
        const double t = std::round((y - w / 2) * S);
        P.FillRect(E(x0), t, E(x1) - E(x0), W(w), paint);
    }

    // Fill and outline of a shape given in units (any transform included in m).
    void Shape(const TPath& units, const TAffine& m, const TPaint& fill, TRgba line,
               TLineJoin join = TLineJoin::Miter) {
        const TPath path = units.Transformed(m);
        P.Fill(path, fill);
        P.Stroke(path, Ow, line, TLineCap::Butt, join);
    }
    // Units to pixels, after a local transform.
    TAffine Units(const TAffine& local = {}) const { return local.Then(TAffine::Scale(S, S)); }
};

// Splits the pixels from a to b into n cells divided by lines lw pixels wide; returns the cells'
// edges (left, right) so that no cell differs from another by more than a pixel.
std::vector<std::pair<double, double>> Cells(double a, double b, int n, double lw) {
    std::vector<std::pair<double, double>> cells;
    const double room = b - a - (n - 1) * lw;
    for (int k = 0; k < n; ++k) {
        const double l = a + std::round(k * room / n) + k * lw,
                     r = a + std::round((k + 1) * room / n) + k * lw;
        cells.emplace_back(l, r);
    }
    return cells;
}

// A calendar page: white sheet, red header band with two binder rings, a grid of days with one
// marked. Edges in units; cols x rows days.
void CalendarPage(TGrid& g, double x0, double y0, double x1, double y1, int cols, int rows, int markCol,
                  int markRow) {
    g.Box(x0, y0, x1, y1, kPageLine, g.Vertical(y0, y1, kPageTop, kPageBottom));
    const double header = y0 + 4;
    const double l = g.E(x0), t = g.E(y0), r = g.E(x1), h = g.E(header);
    g.P.FillRect(l, t, r - l, h - t, kRedLine);
    g.P.FillRect(l + g.Ow, t + g.Ow, r - l - 2 * g.Ow, h - t - g.Ow,
                 g.Vertical(y0, header, kRedLight, kRedDark));
    // The rings stick out above the sheet: dark bars, lit on the left once they are 2 pixels wide
    // (in the middle from 3 pixels on).
    for (double ring : {x0 + 3.5, x1 - 3.5}) {
        const double w = g.W(1.0), rl = std::round((ring - 0.5) * g.S), rt = g.E(y0 - 1), rb = g.E(y0 + 2);
        g.P.FillRect(rl, rt, w, rb - rt, kSteelLine);
        if (w >= 2)
            g.P.FillRect(rl + (w >= 3 ? 1 : 0), rt + 1, std::max(1.0, w - 2), rb - rt - 2, kSteelDark);
    }
    const double lw = std::max(1.0, std::floor(g.S * 0.75));
    const auto across = Cells(l + g.Ow, r - g.Ow, cols, lw), down = Cells(h, g.E(y1) - g.Ow, rows, lw);
    for (int k = 1; k < cols; ++k) g.P.FillRect(across[k].first - lw, h, lw, g.E(y1) - g.Ow - h, kGrid);
    for (int k = 1; k < rows; ++k) g.P.FillRect(l + g.Ow, down[k].first - lw, r - l - 2 * g.Ow, lw, kGrid);
    const auto& cx = across[markCol];
    const auto& cy = down[markRow];
    g.P.FillRect(cx.first, cy.first, cx.second - cx.first, cy.second - cy.first, kBlueDark);
}

void House(TGrid& g) {
    // Chimney first: the roof covers its foot.
    g.Box(10, 2, 13, 7, kRedLine, g.Vertical(2, 7, kRedLight, kRedDark));
    g.Box(2, 8, 14, 15, kBrownLine, g.Vertical(8, 15, kPageTop, kWoodLight));
    g.Box(6, 10, 10, 15, kBrownLine, g.Vertical(10, 15, kBrownLight, kBrownDark));
    // Roof: 45-degree slopes from the eaves, the apex on the picture's axis.
    const double l = g.Pc(0.5), r = g.Pc(15.5), eaves = g.Pc(8.5);
    const double apexX = (l + r) / 2, apexY = eaves - (r - l) / 2;
    TPath roof;
    roof.AddPolygon({{l, eaves}, {apexX, apexY}, {r, eaves}});
    g.P.Fill(roof, TPaint::Linear({0, apexY}, kRedLight, {0, eaves}, kRedDark));
    g.P.Stroke(roof, g.Ow, kRedLine, TLineCap::Butt, TLineJoin::Miter);
}

void Close(TGrid& g) {
    const double l = g.E(1), r = g.E(15), rad = 2.5 * g.S;
    g.P.FillRoundRect(l, l, r - l, r - l, rad, kRedLine);
    g.P.FillRoundRect(l + g.Ow, l + g.Ow, r - l - 2 * g.Ow, r - l - 2 * g.Ow, rad - g.Ow,
                      g.Vertical(1, 15, kRedLight, kRedDark));
    const double c = (l + r) / 2, arm = 3.25 * g.S, w = g.W(2.25);
    g.P.Line(c - arm, c - arm, c + arm, c + arm, w, kWhite);
    g.P.Line(c + arm, c - arm, c - arm, c + arm, w, kWhite);
}

void Tools(TGrid& g) {
    // Screwdriver from the upper left (tip) to the lower right (handle), drawn along +x, then turned.
    TPath shaft, ferrule, handle;
    shaft.AddPolygon({{0, -0.35}, {0.8, -0.55}, {8.6, -0.55}, {8.6, 0.55}, {0.8, 0.55}, {0, 0.35}});
    handle.AddRoundRect(9.2, -1.7, 6.4, 3.4, 1.4);
    ferrule.AddRect(8.4, -1.05, 1.2, 2.1);
    const TAffine sm = g.Units(TAffine::Rotate(45).Then(TAffine::Translate(1.9, 1.9)));
    const auto across = [&](const TAffine& m, double h, TRgba a, TRgba b) {
        return TPaint::Linear(m.Map({0, -h}), a, m.Map({0, h}), b);
    };
    g.Shape(shaft, sm, across(sm, 0.6, kSteelLight, kSteelDark), kSteelLine);
    g.Shape(handle, sm, across(sm, 1.7, kRedLight, kRedDark), kRedLine, TLineJoin::Round);
    g.Shape(ferrule, sm, across(sm, 1, kSteelLight, kSteelDark), kSteelLine);

    // Wrench on top: head at the upper right with its jaw open to the corner, handle to the lower
    // left. Along +x from the head's centre.
    const double rHead = 3.35, jaw = 1.15, slotEnd = -0.2, half = 1.2, len = 11.6;
    const double deg = 180 / 3.14159265358979323846;
    const double xj = std::sqrt(rHead * rHead - half * half), xs = std::sqrt(rHead * rHead - jaw * jaw);
    TPath wrench;
    wrench.MoveTo(xj, -half).LineTo(len, -half).ArcTo(len, 0, half, half, 270, 450).LineTo(xj, half);
    wrench.ArcTo(0, 0, rHead, rHead, std::asin(half / rHead) * deg, 180 - std::asin(jaw / rHead) * deg);
    wrench.LineTo(slotEnd, jaw).LineTo(slotEnd, -jaw).LineTo(-xs, -jaw);
    wrench.ArcTo(0, 0, rHead, rHead, 180 + std::asin(jaw / rHead) * deg, 360 - std::asin(half / rHead) * deg);
    wrench.Close();
    const TAffine wm = g.Units(TAffine::Rotate(135).Then(TAffine::Translate(11.55, 4.45)));
    g.Shape(wrench, wm, across(wm, 2, kSteelLight, kSteelDark), kSteelLine, TLineJoin::Round);
}

void Copy(TGrid& g) {
    const auto sheet = [&](double x0, double y0, double x1, double y1) {
        g.Box(x0, y0, x1, y1, kPageLine, g.Vertical(y0, y1, kPageTop, kPageBottom));
        for (double y = y0 + 3; y < y1 - 1.5; y += 2) g.HLine(x0 + 2, x1 - 2, y + 0.5, 0.75, kGrid);
    };
    sheet(1, 1, 10, 12);
    sheet(6, 4, 15, 15);
}

void Help(TGrid& g) {
    g.Disc(1, 1, 15, 15, kBlueLine, g.Vertical(1, 15, kBlueLight, kBlueDark));
    // The glyph is laid out in pixels: the stem centred on the disc (its width rounded to the
    // parity that allows that), the bowl's outer edges and the dot on pixel borders.
    const double axis = (g.E(1) + g.E(15)) / 2;
    double w = g.W(2.1);
    if (std::fmod(axis * 2 + w, 2) != 0) w += w > 2 ? -1 : 1;
    const double r = std::round(2.45 * g.S + w / 2) - w / 2, top = g.E(3.1), cy = top + w / 2 + r;
    const double stemTop = cy + r + 0.3 * g.S, stemEnd = g.E(10),
                 dot = stemEnd + std::max(1.0, std::round(g.S));
    const double c30 = std::cos(30 * 3.14159265358979323846 / 180);
    TPath glyph;
    glyph.ArcTo(axis, cy, r, r, 172, 390);
    glyph.CubicTo(axis + c30 * r - 0.5 * r * 0.6, cy + 0.5 * r + c30 * r * 0.6, axis, stemTop - 0.6 * r, axis,
                  stemTop);
    glyph.LineTo(axis, stemEnd);
    g.P.Stroke(glyph, w, kWhite);
    g.P.FillRoundRect(axis - w / 2, dot, w, w, w * 0.25, kWhite);
}

void ClockFace(TGrid& g, double x0, double y0, double x1, double y1) {
    g.Disc(x0, y0, x1, y1, kBlueLine, g.Vertical(y0, y1, kPageTop, kPageBottom));
    // Hands of whole pixels from the middle, up to twelve and right to three. With a hand of odd
    // width on a face of even width the middle falls between pixels: then the hands start just
    // up and left of it.
    const double hand = g.W(0.75), x = std::floor((g.E(x0) + g.E(x1) - hand) / 2),
                 y = std::floor((g.E(y0) + g.E(y1) - hand) / 2);
    const double reach = std::round((g.E(x1) - g.E(x0)) / 2 - g.Ow - std::max(1.0, std::round(0.5 * g.S)));
    g.P.FillRect(x, y - reach, hand, reach + hand, kInk);
    g.P.FillRect(x, y, std::round(reach * 0.8) + hand, hand, kInk);
}

void ArrowDown(TGrid& g) {
    const double l = g.Pc(1.5), r = g.Pc(14.5), sl = g.Pc(5.5), sr = g.Pc(10.5), top = g.Pc(1.5),
                 shoulder = g.Pc(7.5);
    const double tipX = (l + r) / 2, tipY = shoulder + (r - l) / 2;
    TPath arrow;
    arrow.AddPolygon(
        {{sl, top}, {sr, top}, {sr, shoulder}, {r, shoulder}, {tipX, tipY}, {l, shoulder}, {sl, shoulder}});
    g.P.Fill(arrow, TPaint::Linear({sl, 0}, kGreenLight, {sr, 0}, kGreenDark));
    g.P.Stroke(arrow, g.Ow, kGreenLine, TLineCap::Butt, TLineJoin::Miter);
}

void Pencil(TGrid& g, const TAffine& local) {
    // Along +x from the point: graphite, sharpened wood, yellow body, metal band, eraser.
    const double h = 1.45;
    TPath cone, lead, body, band, eraser, casing;
    cone.AddPolygon({{0, 0}, {3, -h}, {3, h}});
    lead.AddPolygon({{0, 0}, {1.2, -h * 0.4}, {1.2, h * 0.4}});
    body.AddRect(3, -h, 6.5, 2 * h);
    band.AddRect(9.5, -h, 1.2, 2 * h);
    eraser.AddRoundRect(10.2, -h, 2.2, 2 * h, 0.8);
    const TAffine m = g.Units(local);
    const TPaint across = TPaint::Linear(m.Map({0, -h}), kGoldLight, m.Map({0, h}), kGoldDark);
    g.P.Fill(eraser.Transformed(m), kPink);
    g.P.Fill(body.Transformed(m), across);
    g.P.Fill(band.Transformed(m), TPaint::Linear(m.Map({0, -h}), kSteelLight, m.Map({0, h}), kSteelDark));
    g.P.Fill(cone.Transformed(m), kWoodLight);
    g.P.Fill(lead.Transformed(m), kInk);
    casing.AddRoundRect(3, -h, 9.4, 2 * h, 0.8);
    g.P.Stroke(cone.Transformed(m), g.Ow, kGoldLine, TLineCap::Butt, TLineJoin::Round);
    g.P.Stroke(casing.Transformed(m), g.Ow, kGoldLine, TLineCap::Butt, TLineJoin::Round);
}

void Magnifier(TGrid& g) {
    const double l = g.E(1), r = g.E(11.5), c = (l + r) / 2, rad = (r - l) / 2;
    // Handle first; the rim covers its inner end.
    const double w = g.W(2.6), from = c + rad * 0.62, to = g.E(14.6) - w / 2;
    g.P.Line(from, from, to, to, w, kBrownLine, TLineCap::Round);
    g.P.Line(from, from, to, to, std::max(1.0, w - 2 * g.Ow),
             TPaint::Linear({from, to}, kBrownLight, {to, from}, kBrownDark), TLineCap::Round);
    g.P.FillEllipse(c, c, rad, rad, kSteelLine);
    const double metal = std::max(1.0, std::round(0.8 * g.S));
    g.P.FillEllipse(c, c, rad - g.Ow, rad - g.Ow, g.Vertical(1, 11.5, kSteelLight, kSteelDark));
    g.P.FillEllipse(c, c, rad - g.Ow - metal, rad - g.Ow - metal,
                    g.Vertical(1, 11.5, kGlassLight, kGlassDark));
    // A glint on the glass.
    TPath glint;
    const double gr = (rad - g.Ow - metal) * 0.6;
    glint.ArcTo(c, c, gr, gr, 190, 260);
    g.P.Stroke(glint, std::max(1.0, std::round(0.9 * g.S)), kWhite, TLineCap::Round);
}

} // namespace

kit::TBitmap32 DrawMenuPicture(int index, int sizePx) {
    kit::TBitmap32 bmp(sizePx, sizePx);
    if (sizePx <= 0) return bmp;
    TGrid g(bmp);
    switch (index) {
    case 0: House(g); break;
    case 1: CalendarPage(g, 1, 2, 15, 15, 4, 3, 2, 1); break;
    case 2: Close(g); break;
    case 3: Tools(g); break;
    case 4: Copy(g); break;
    case 5: Help(g); break;
    case 6:
        CalendarPage(g, 0, 1, 12, 13, 3, 2, 0, 0);
        ClockFace(g, 6, 6, 16, 16);
        break;
    case 7: ArrowDown(g); break;
    case 8:
        CalendarPage(g, 0, 1, 12, 13, 3, 2, 0, 0);
        Pencil(g, TAffine::Rotate(-45).Then(TAffine::Translate(5.5, 15.2)));
        break;
    case 9: Magnifier(g); break;
    default: break;
    }
    return bmp;
}

namespace {

// The logo's lettering: a geometric sans built from circles and straight stems of one weight.
// The strokes are kept as centre lines and outlined only at the target size (fewer, better placed
// points); with the few filled shapes they make one path, filled once, so where letters touch
// there are no seams.
class TWordmark {
public:
    static constexpr double kBaseline = 138, kXHeight = 80, kAscender = 116, kStroke = 18.5, kOvershoot = 1.8;
    double Pen = 0;
    TPath Lines, Ink;

    void Stroke(const TPath& centre) { Lines.Append(centre); }

    double RoundRadius() const { return (kXHeight + 2 * kOvershoot - kStroke) / 2; }
    double RoundCentreY() const { return kBaseline - kXHeight / 2; }

    void Ring(double cx) { Stroke(TPath().AddEllipse(cx, RoundCentreY(), RoundRadius(), RoundRadius())); }
    void Stem(double x, double top) { Stroke(TPath().MoveTo(x, top).LineTo(x, kBaseline)); }

    void V(double width) {
        const double top = kBaseline - kXHeight, slant = (width / 2) / kXHeight;
        // A diagonal stroke of the right weight is this much wider measured across.
        const double across = kStroke * std::sqrt(1 + slant * slant) * 1.04, mid = Pen + width / 2;
        Ink.AddPolygon(
            {{Pen, top}, {Pen + across, top}, {mid + across / 2, kBaseline}, {mid - across / 2, kBaseline}});
        Ink.AddPolygon({{Pen + width - across, top},
                        {Pen + width, top},
                        {mid + across / 2, kBaseline},
                        {mid - across / 2, kBaseline}});
        Pen += width;
    }
    void E() {
        const double r = RoundRadius(), cx = Pen + r + kStroke / 2, cy = RoundCentreY() - 1;
        Stroke(TPath().ArcTo(cx, RoundCentreY(), r, r, 0, -318));
        Ink.AddRect(cx - r, cy - kStroke * 0.45, 2 * r, kStroke * 0.9);
        Pen += 2 * r + kStroke;
    }
    void O() {
        const double r = RoundRadius();
        Ring(Pen + r + kStroke / 2);
        Pen += 2 * r + kStroke;
    }
    void A() {
        const double r = RoundRadius();
        Ring(Pen + r + kStroke / 2);
        Stem(Pen + 2 * r + kStroke / 2, kBaseline - kXHeight - kOvershoot);
        Pen += 2 * r + kStroke;
    }
    void L() {
        Stem(Pen + kStroke / 2, kBaseline - kAscender);
        Pen += kStroke;
    }
    void M(double arch) {
        const double x = Pen + kStroke / 2, top = kBaseline - kXHeight - kOvershoot + kStroke / 2,
                     cy = top + arch;
        Stem(x, kBaseline - kXHeight);
        Stroke(
            TPath().MoveTo(x, cy).ArcTo(x + arch, cy, arch, arch, 180, 360).LineTo(x + 2 * arch, kBaseline));
        Stroke(TPath()
                   .MoveTo(x + 2 * arch, cy)
                   .ArcTo(x + 3 * arch, cy, arch, arch, 180, 360)
                   .LineTo(x + 4 * arch, kBaseline));
        Pen += 4 * arch + kStroke;
    }
    void R(double arch) {
        const double x = Pen + kStroke / 2, top = kBaseline - kXHeight - kOvershoot + kStroke / 2,
                     cy = top + arch;
        Stem(x, kBaseline - kXHeight);
        Stroke(TPath()
                   .MoveTo(x, kBaseline - kXHeight / 2)
                   .LineTo(x, cy)
                   .ArcTo(x + arch, cy, arch, arch, 180, 292));
        Pen += arch * 1.55 + kStroke;
    }
};

} // namespace

kit::TBitmap32 DrawLogo(int widthPx, int heightPx) {
    kit::TBitmap32 bmp(std::max(0, widthPx), std::max(0, heightPx));
    if (widthPx <= 0 || heightPx <= 0) return bmp;
    const double s = std::min(widthPx / static_cast<double>(kLogoDesignWidth),
                              heightPx / static_cast<double>(kLogoDesignHeight));
    double dx = (widthPx - kLogoDesignWidth * s) / 2, dy = (heightPx - kLogoDesignHeight * s) / 2;
    // The baseline on a pixel border keeps the bottoms of the letters sharp.
    dy += std::round(TWordmark::kBaseline * s + dy) - (TWordmark::kBaseline * s + dy);
    const TAffine m = TAffine::Scale(s, s).Then(TAffine::Translate(dx, dy));
    TPainter p(bmp);

    // Emblem: a calendar page with a V on it; its straight edges on pixel borders.
    constexpr TRgba kTealLight{22, 168, 172, 255}, kTealDark{14, 82, 138, 255}, kNavy{16, 44, 86, 255};
    const auto snapped = [&](double x0, double y0, double x1, double y1, double r) {
        const TPointF a = m.Map({x0, y0}), b = m.Map({x1, y1});
        const double l = std::round(a.X), t = std::round(a.Y);
        return TPath().AddRoundRect(l, t, std::round(b.X) - l, std::round(b.Y) - t, r * s);
    };
    p.Fill(snapped(6, 22, 150, 158, 24),
           TPaint::Linear(m.Map({0, 22}), kTealLight, m.Map({0, 158}), kTealDark));
    TPath rings = snapped(38, 6, 54, 44, 8);
    rings.Append(snapped(102, 6, 118, 44, 8));
    p.Fill(rings, kNavy);
    TPath v;
    v.MoveTo(40, 70).LineTo(78, 128).LineTo(116, 70);
    p.Stroke(v.Transformed(m), 21 * s, kWhite, TLineCap::Round, TLineJoin::Round);

    // Lettering, fitted into the room right of the emblem.
    TWordmark word;
    const double gap = 13;
    word.V(80);
    word.Pen += gap;
    word.E();
    word.Pen += gap;
    word.L();
    word.Pen += gap;
    word.M(29);
    word.Pen += gap;
    word.O();
    word.Pen += gap;
    word.R(30);
    word.Pen += gap * 0.2; // the r's arm reaches over
    word.A();
    const double left = 186, room = kLogoDesignWidth - left - 2, across = s * std::min(1.0, room / word.Pen);
    // Vertically the x-height is made a whole number of pixels, standing on the pixel-aligned
    // baseline, so the flat tops of v, m, r and the stems are as sharp as their feet.
    const double baseline = m.Map({0, TWordmark::kBaseline}).Y;
    const double up = std::max(1.0, std::round(TWordmark::kXHeight * across)) / TWordmark::kXHeight;
    const TAffine place = TAffine::Translate(0, -TWordmark::kBaseline)
                              .Then(TAffine::Scale(across, up))
                              .Then(TAffine::Translate(m.Map({left, 0}).X, baseline));
    TPath ink = word.Ink.Transformed(place);
    ink.Append(StrokeOutline(word.Lines.Transformed(place), TWordmark::kStroke * across));
    p.Fill(ink, TPaint::Linear(m.Map({0, 30}), kTealDark, m.Map({0, 140}), kNavy));
    return bmp;
}

} // namespace quindle
