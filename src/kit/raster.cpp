#include "raster.h"
#include <algorithm>
#include <cmath>

namespace kit {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Sub-scanlines per pixel row. Along a sub-scanline the covered length is exact, so only the
// vertical direction is sampled; 16 rows keep near-horizontal edges free of visible steps.
constexpr int kSubRows = 16;
// How far, in pixels, the chords that replace curves may stray from them. Chords lie inside a
// convex curve, so small round things lose area: at a twentieth of a pixel a dot 2 pixels across
// lost 4.5 % of it, at a fiftieth 1.6 %.
constexpr double kFlatness = 0.02;

TPointF operator+(TPointF a, TPointF b) { return {a.X + b.X, a.Y + b.Y}; }
TPointF operator-(TPointF a, TPointF b) { return {a.X - b.X, a.Y - b.Y}; }
TPointF operator*(TPointF a, double f) { return {a.X * f, a.Y * f}; }
double Dot(TPointF a, TPointF b) { return a.X * b.X + a.Y * b.Y; }
double Cross(TPointF a, TPointF b) { return a.X * b.Y - a.Y * b.X; }
double Length(TPointF a) { return std::sqrt(Dot(a, a)); }

// Twice the signed area; positive for a polygon running clockwise on screen (y down).
double SignedArea2(const std::vector<TPointF>& pts) {
    double sum = 0;
    for (std::size_t i = 0, n = pts.size(); i < n; ++i) sum += Cross(pts[i], pts[(i + 1) % n]);
    return sum;
}

struct TEdge {
    double X0, Y0, Y1, DxDy;
    int Dir;
};

struct TCrossing {
    double X;
    int Dir;
    bool operator<(const TCrossing& o) const { return X < o.X; }
};

std::uint32_t Premultiplied(TRgba c) {
    const auto mul = [&](std::uint8_t v) { return static_cast<std::uint32_t>((v * c.A + 127) / 255); };
    return static_cast<std::uint32_t>(c.A) << 24 | mul(c.R) << 16 | mul(c.G) << 8 | mul(c.B);
}

// dst = src + dst * (1 - srcAlpha), with src scaled by the coverage (0..256); all four channels
// premultiplied. Every step is monotonic in its input, so no colour channel can exceed alpha.
std::uint32_t Over(std::uint32_t dst, std::uint32_t src, std::uint32_t coverage) {
    if (coverage >= 256 && src >> 24 == 255) return src;
    std::uint32_t out = 0;
    const std::uint32_t keep = 255 - (((src >> 24) * coverage) >> 8);
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t s = ((((src >> shift) & 0xFF) * coverage) >> 8);
        const std::uint32_t d = (dst >> shift) & 0xFF;
        out |= (s + (d * keep + 127) / 255) << shift;
    }
    return out;
}

// The premultiplied colour t/256 of the way from a to b.
std::uint32_t Mix(std::uint32_t a, std::uint32_t b, std::uint32_t t) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t va = (a >> shift) & 0xFF, vb = (b >> shift) & 0xFF;
        out |= ((va * (256 - t) + vb * t + 128) >> 8) << shift;
    }
    return out;
}

void Rasterize(TBitmap32& bmp, const std::vector<TPath::TPolyline>& polys, const TPaint& paint) {
    std::vector<TEdge> edges;
    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
    for (const auto& poly : polys) {
        const auto& p = poly.Points;
        for (std::size_t i = 0, n = p.size(); n >= 3 && i < n; ++i) {
            TPointF a = p[i], b = p[(i + 1) % n];
            minX = std::min(minX, a.X), maxX = std::max(maxX, a.X);
            minY = std::min(minY, a.Y), maxY = std::max(maxY, a.Y);
            if (a.Y == b.Y) continue;
            int dir = 1;
            if (a.Y > b.Y) std::swap(a, b), dir = -1;
            edges.push_back({a.X, a.Y, b.Y, (b.X - a.X) / (b.Y - a.Y), dir});
        }
    }
    if (edges.empty() || bmp.Width <= 0 || bmp.Height <= 0) return;
    const int width = bmp.Width;
    const int x0 = std::max(0, static_cast<int>(std::floor(minX)));
    const int x1 = std::min(width - 1, static_cast<int>(std::ceil(maxX)));
    const int y0 = std::max(0, static_cast<int>(std::floor(minY)));
    const int y1 = std::min(bmp.Height - 1, static_cast<int>(std::ceil(maxY)));
    if (x0 > x1 || y0 > y1) return;
    std::sort(edges.begin(), edges.end(), [](const TEdge& a, const TEdge& b) { return a.Y0 < b.Y0; });

    const std::uint32_t from = Premultiplied(paint.From), to = Premultiplied(paint.To);
    const TPointF axis = paint.P1 - paint.P0;
    const double axisLen2 = Dot(axis, axis);
    const bool gradient = paint.Gradient && axisLen2 > 0 && from != to;

    // Coverage of the pixels of one row: partial pixels directly, runs of whole pixels as
    // differences summed up when the row is composited.
    std::vector<float> cover(static_cast<std::size_t>(width) + 2), run(static_cast<std::size_t>(width) + 2);
    std::vector<const TEdge*> active;
    std::vector<TCrossing> crossings;
    std::size_t nextEdge = 0;
    const float weight = 1.0f / kSubRows;
    const auto addSpan = [&](double a, double b) {
        a = std::max(a, 0.0), b = std::min(b, static_cast<double>(width));
        if (b <= a) return;
        const int ia = static_cast<int>(a), ib = static_cast<int>(b);
        if (ia == ib) {
            cover[ia] += static_cast<float>(b - a) * weight;
            return;
        }
        cover[ia] += static_cast<float>(ia + 1 - a) * weight;
        run[ia + 1] += weight;
        run[ib] -= weight;
        cover[ib] += static_cast<float>(b - ib) * weight;
    };

    for (int y = y0; y <= y1; ++y) {
        std::fill(cover.begin() + x0, cover.begin() + x1 + 2, 0.0f);
        std::fill(run.begin() + x0, run.begin() + x1 + 2, 0.0f);
        for (int sub = 0; sub < kSubRows; ++sub) {
            const double sy = y + (sub + 0.5) / kSubRows;
            while (nextEdge < edges.size() && edges[nextEdge].Y0 <= sy) active.push_back(&edges[nextEdge++]);
            active.erase(
                std::remove_if(active.begin(), active.end(), [&](const TEdge* e) { return e->Y1 <= sy; }),
                active.end());
            crossings.clear();
            for (const TEdge* e : active) crossings.push_back({e->X0 + (sy - e->Y0) * e->DxDy, e->Dir});
            std::sort(crossings.begin(), crossings.end());
            int winding = 0;
            double start = 0;
            for (const TCrossing& c : crossings) {
                const int before = winding;
                winding += c.Dir;
                if (before == 0 && winding != 0) start = c.X;
                else if (before != 0 && winding == 0) addSpan(start, c.X);
            }
        }
        std::uint32_t* row = bmp.Pixels.data() + static_cast<std::size_t>(y) * width;
        float whole = 0;
        for (int x = x0; x <= x1; ++x) {
            whole += run[x];
            const auto c = static_cast<std::uint32_t>(std::min(1.0f, cover[x] + whole) * 256 + 0.5f);
            if (c == 0) continue;
            std::uint32_t src = from;
            if (gradient) {
                const double t = Dot(TPointF{x + 0.5, y + 0.5} - paint.P0, axis) / axisLen2;
                src = Mix(from, to, static_cast<std::uint32_t>(std::clamp(t, 0.0, 1.0) * 256 + 0.5));
            }
            row[x] = Over(row[x], src, c);
        }
    }
}

// The outer side of a sharp bend of a stroke, as a wedge from the vertex: round, or mitred up to a
// limit (beyond it, bevelled). The inner side lies under both segments already.
void AddJoin(TPath& out, TPointF p, TPointF d0, TPointF d1, double hw, TLineJoin join) {
    constexpr double kMiterLimit = 4;
    const double cross = Cross(d0, d1), dot = Dot(d0, d1);
    if (std::abs(cross) < 1e-12 && dot > 0) return;
    const double side = cross > 0 ? -1 : 1; // a right turn on screen bends out to the left
    const TPointF o0 = TPointF{-d0.Y, d0.X} * (hw * side), o1 = TPointF{-d1.Y, d1.X} * (hw * side);
    std::vector<TPointF> wedge{p, p + o0};
    if (join == TLineJoin::Round) {
        const double a0 = std::atan2(o0.Y, o0.X);
        double sweep = std::atan2(o1.Y, o1.X) - a0;
        while (sweep > kPi) sweep -= 2 * kPi;
        while (sweep < -kPi) sweep += 2 * kPi;
        const double maxStep = hw > kFlatness ? 2 * std::acos(1 - kFlatness / hw) : kPi;
        const int steps = static_cast<int>(std::ceil(std::abs(sweep) / maxStep));
        for (int i = 1; i < steps; ++i) {
            const double a = a0 + sweep * i / steps;
            wedge.push_back(p + TPointF{std::cos(a), std::sin(a)} * hw);
        }
    } else {
        const TPointF mid = o0 + o1;
        const double midLen = Length(mid);
        // cos of half the bend is |mid| / (2 hw); the miter's tip lies hw / cos from the vertex.
        if (midLen > 1e-12) {
            const double reach = hw / (midLen / (2 * hw));
            if (reach <= kMiterLimit * hw) wedge.push_back(p + mid * (reach / midLen));
        }
    }
    wedge.push_back(p + o1);
    out.AddPolygon(wedge);
}

} // namespace

TBitmap32::TBitmap32(int width, int height)
    : Width(width), Height(height), Pixels(static_cast<std::size_t>(width) * height, 0u) {}

TPaint TPaint::Linear(TPointF p0, TRgba from, TPointF p1, TRgba to) {
    TPaint p(from);
    p.To = to;
    p.P0 = p0;
    p.P1 = p1;
    p.Gradient = true;
    return p;
}

TAffine TAffine::Rotate(double degrees) {
    const double r = degrees * kPi / 180, c = std::cos(r), s = std::sin(r);
    return {c, s, -s, c, 0, 0};
}

TAffine TAffine::Then(const TAffine& n) const {
    return {n.A * A + n.C * B, n.B * A + n.D * B,       n.A * C + n.C * D,
            n.B * C + n.D * D, n.A * E + n.C * F + n.E, n.B * E + n.D * F + n.F};
}

TPath& TPath::MoveTo(double x, double y) {
    FVerbs.push_back(TVerb::Move);
    FPoints.push_back({x, y});
    FCurrent = {x, y};
    FOpen = true;
    return *this;
}

TPath& TPath::LineTo(double x, double y) {
    if (!FOpen) MoveTo(FCurrent.X, FCurrent.Y);
    FVerbs.push_back(TVerb::Line);
    FPoints.push_back({x, y});
    FCurrent = {x, y};
    return *this;
}

TPath& TPath::CubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y) {
    if (!FOpen) MoveTo(FCurrent.X, FCurrent.Y);
    FVerbs.push_back(TVerb::Cubic);
    FPoints.insert(FPoints.end(), {{c1x, c1y}, {c2x, c2y}, {x, y}});
    FCurrent = {x, y};
    return *this;
}

TPath& TPath::ArcTo(double cx, double cy, double rx, double ry, double fromDegrees, double toDegrees) {
    const auto at = [&](double a) { return TPointF{cx + rx * std::cos(a), cy + ry * std::sin(a)}; };
    const double a0 = fromDegrees * kPi / 180, a1 = toDegrees * kPi / 180;
    const TPointF start = at(a0);
    if (FOpen) LineTo(start.X, start.Y);
    else MoveTo(start.X, start.Y);
    // At most a quarter turn per cubic keeps the error below 0.03 % of the radius.
    const int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(a1 - a0) / (kPi / 2) - 1e-9)));
    const double step = (a1 - a0) / pieces, k = 4.0 / 3 * std::tan(step / 4);
    for (int i = 0; i < pieces; ++i) {
        const double s = a0 + i * step, e = s + step;
        const TPointF p0 = at(s), p3 = at(e);
        const TPointF t0{-rx * std::sin(s), ry * std::cos(s)}, t1{-rx * std::sin(e), ry * std::cos(e)};
        const TPointF c1 = p0 + t0 * k, c2 = p3 - t1 * k;
        CubicTo(c1.X, c1.Y, c2.X, c2.Y, p3.X, p3.Y);
    }
    return *this;
}

TPath& TPath::Close() {
    if (!FOpen) return *this;
    FVerbs.push_back(TVerb::Close);
    // The next segment starts where this sub-path began.
    for (std::size_t v = FVerbs.size(), p = FPoints.size(); v-- > 0;) {
        p -= FVerbs[v] == TVerb::Cubic ? 3 : FVerbs[v] == TVerb::Close ? 0 : 1;
        if (FVerbs[v] == TVerb::Move) {
            FCurrent = FPoints[p];
            break;
        }
    }
    FOpen = false;
    return *this;
}

TPath& TPath::AddPolygon(const std::vector<TPointF>& points, bool hole) {
    if (points.size() < 3) return *this;
    const double area = SignedArea2(points);
    if (area == 0) return *this;
    const bool reverse = (area < 0) != hole;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const TPointF& p = points[reverse ? points.size() - 1 - i : i];
        if (i == 0) MoveTo(p.X, p.Y);
        else LineTo(p.X, p.Y);
    }
    return Close();
}

TPath& TPath::AddRect(double x, double y, double w, double h, bool hole) {
    return AddPolygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, hole);
}

TPath& TPath::AddRoundRect(double x, double y, double w, double h, double r, bool hole) {
    r = std::clamp(r, 0.0, std::min(w, h) / 2);
    if (r <= 0) return AddRect(x, y, w, h, hole);
    FOpen = false; // a shape of its own, not joined to an open sub-path
    const double l = x + r, t = y + r, rr = x + w - r, b = y + h - r;
    if (!hole) {
        ArcTo(rr, t, r, r, 270, 360).ArcTo(rr, b, r, r, 0, 90).ArcTo(l, b, r, r, 90, 180);
        ArcTo(l, t, r, r, 180, 270);
    } else {
        ArcTo(l, t, r, r, 270, 180).ArcTo(l, b, r, r, 180, 90).ArcTo(rr, b, r, r, 90, 0);
        ArcTo(rr, t, r, r, 360, 270);
    }
    return Close();
}

TPath& TPath::AddEllipse(double cx, double cy, double rx, double ry, bool hole) {
    FOpen = false; // a shape of its own, not joined to an open sub-path
    return ArcTo(cx, cy, rx, ry, hole ? 360 : 0, hole ? 0 : 360).Close();
}

TPath& TPath::Append(const TPath& other) {
    FVerbs.insert(FVerbs.end(), other.FVerbs.begin(), other.FVerbs.end());
    FPoints.insert(FPoints.end(), other.FPoints.begin(), other.FPoints.end());
    FOpen = other.FOpen;
    FCurrent = other.FCurrent;
    return *this;
}

TPath TPath::Transformed(const TAffine& m) const {
    TPath out = *this;
    for (TPointF& p : out.FPoints) p = m.Map(p);
    out.FCurrent = m.Map(FCurrent);
    return out;
}

std::vector<TPath::TPolyline> TPath::Flatten(double tolerance) const {
    std::vector<TPolyline> out;
    const auto add = [&](TPointF p) {
        auto& pts = out.back().Points;
        if (pts.empty() || std::abs(pts.back().X - p.X) > 1e-9 || std::abs(pts.back().Y - p.Y) > 1e-9)
            pts.push_back(p);
    };
    std::size_t p = 0;
    TPointF current;
    for (TVerb verb : FVerbs) {
        switch (verb) {
        case TVerb::Move:
            out.emplace_back();
            current = FPoints[p++];
            add(current);
            break;
        case TVerb::Line:
            current = FPoints[p++];
            add(current);
            break;
        case TVerb::Cubic: {
            const TPointF p0 = current, p1 = FPoints[p], p2 = FPoints[p + 1], p3 = FPoints[p + 2];
            p += 3;
            // Chords of n equal parameter steps stay within 3/4 * dd / n^2 of the curve, where dd
            // bounds the control polygon's second differences.
            const double dd = std::max(Length(p0 - p1 * 2 + p2), Length(p1 - p2 * 2 + p3));
            const int n = std::clamp(static_cast<int>(std::ceil(std::sqrt(0.75 * dd / tolerance))), 1, 200);
            for (int i = 1; i <= n; ++i) {
                const double t = static_cast<double>(i) / n, u = 1 - t;
                add(p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t));
            }
            current = p3;
            break;
        }
        case TVerb::Close:
            out.back().Closed = true;
            current = out.back().Points.front();
            break;
        }
    }
    for (TPolyline& line : out)
        if (line.Closed && line.Points.size() > 1) {
            const TPointF d = line.Points.back() - line.Points.front();
            if (std::abs(d.X) < 1e-9 && std::abs(d.Y) < 1e-9) line.Points.pop_back();
        }
    return out;
}

// A polyline is cut at its sharp bends into runs. Each run becomes one polygon between its two
// offset lines, which meet at the run's gentle bends in a miter; a bend is gentle when it turns
// little and the segments around it are long enough for the inner offset not to fold back.
// Sharp bends get a wedge of their own, ends their caps. All pieces run clockwise, so a non-zero
// fill shows their union, and a closed smooth run is one ring-shaped polygon (outer loop, slit,
// inner loop backwards) that covers nothing inside.
TPath StrokeOutline(const TPath& path, double width, TLineCap cap, TLineJoin join) {
    TPath out;
    const double hw = width / 2;
    if (hw <= 0) return out;
    const double kGentle = std::cos(15 * kPi / 180);
    for (const TPath::TPolyline& line : path.Flatten(kFlatness)) {
        std::vector<TPointF> pts = line.Points;
        std::size_t n = pts.size();
        if (n == 0) continue;
        if (n == 1) {
            // A dot: only a pen with a shape of its own leaves a mark.
            if (cap == TLineCap::Round) out.AddEllipse(pts[0].X, pts[0].Y, hw, hw);
            if (cap == TLineCap::Square) out.AddRect(pts[0].X - hw, pts[0].Y - hw, width, width);
            continue;
        }
        const bool closed = line.Closed && n > 2;
        const std::size_t segments = closed ? n : n - 1;
        std::vector<TPointF> dirs(segments);
        std::vector<double> lengths(segments);
        for (std::size_t i = 0; i < segments; ++i) {
            const TPointF d = pts[(i + 1) % n] - pts[i];
            lengths[i] = Length(d);
            dirs[i] = d * (1 / lengths[i]);
        }
        // Vertex v sits between segment v - 1 and segment v; half the bend's tangent says how far
        // its miter reaches along the segments.
        std::vector<bool> sharp(n, false);
        std::vector<double> reach(n, 0);
        for (std::size_t v = 0; v < n; ++v) {
            if (!closed && (v == 0 || v == n - 1)) continue;
            const TPointF d0 = dirs[(v + segments - 1) % segments], d1 = dirs[v % segments];
            const double c = Dot(d0, d1);
            sharp[v] = c < kGentle;
            reach[v] = hw * std::abs(Cross(d0, d1)) / (1 + c);
        }
        for (std::size_t i = 0; i < segments; ++i) {
            const std::size_t a = i, b = (i + 1) % n;
            if (lengths[i] < reach[a] + reach[b]) sharp[a] = sharp[b] = true;
        }
        if (!closed) sharp[0] = sharp[n - 1] = true;
        if (!closed && cap == TLineCap::Square) {
            pts[0] = pts[0] - dirs[0] * hw;
            pts[n - 1] = pts[n - 1] + dirs[segments - 1] * hw;
        }
        const auto normal = [&](std::size_t s) { return TPointF{-dirs[s].Y, dirs[s].X} * hw; };
        // At a gentle bend the two offset lines meet in a miter: the normals' sum, lengthened.
        const auto miter = [&](std::size_t v) {
            const std::size_t s0 = (v + segments - 1) % segments, s1 = v % segments;
            return (normal(s0) + normal(s1)) * (1 / (1 + Dot(dirs[s0], dirs[s1])));
        };
        std::vector<TPointF> left, right;
        const auto push = [&](TPointF p, TPointF o) {
            left.push_back(p + o);
            right.push_back(p - o);
        };
        std::size_t start = 0;
        while (closed && start < n && !sharp[start]) ++start;
        if (start == n) {
            for (std::size_t v = 0; v < n; ++v) push(pts[v], miter(v));
            left.push_back(left.front());
            left.push_back(right.front());
            left.insert(left.end(), right.rbegin(), right.rend());
            out.AddPolygon(left);
            continue;
        }
        // Runs of segments first..last from one sharp vertex to the next.
        for (std::size_t done = 0, first = start; done < segments;) {
            left.clear();
            right.clear();
            push(pts[first], normal(first));
            std::size_t last = first;
            while (!sharp[(last + 1) % n]) {
                last = (last + 1) % segments;
                push(pts[last], miter(last));
            }
            const std::size_t end = (last + 1) % n;
            push(pts[end], normal(last));
            left.insert(left.end(), right.rbegin(), right.rend());
            out.AddPolygon(left);
            if (closed || end != n - 1) AddJoin(out, pts[end], dirs[last], dirs[end % segments], hw, join);
            done += (last + segments - first) % segments + 1;
            first = end % segments;
        }
        if (!closed && cap == TLineCap::Round) {
            out.AddEllipse(pts.front().X, pts.front().Y, hw, hw);
            out.AddEllipse(pts.back().X, pts.back().Y, hw, hw);
        }
    }
    return out;
}

void TPainter::Fill(const TPath& path, const TPaint& paint) {
    Rasterize(FTarget, path.Flatten(kFlatness), paint);
}

void TPainter::Stroke(const TPath& path, double width, const TPaint& paint, TLineCap cap, TLineJoin join) {
    Fill(StrokeOutline(path, width, cap, join), paint);
}

void TPainter::FillRect(double x, double y, double w, double h, const TPaint& paint) {
    Fill(TPath().AddRect(x, y, w, h), paint);
}

void TPainter::FillRoundRect(double x, double y, double w, double h, double r, const TPaint& paint) {
    Fill(TPath().AddRoundRect(x, y, w, h, r), paint);
}

void TPainter::FillEllipse(double cx, double cy, double rx, double ry, const TPaint& paint) {
    Fill(TPath().AddEllipse(cx, cy, rx, ry), paint);
}

void TPainter::Line(double x0, double y0, double x1, double y1, double width, const TPaint& paint,
                    TLineCap cap) {
    Stroke(TPath().MoveTo(x0, y0).LineTo(x1, y1), width, paint, cap);
}

} // namespace kit
