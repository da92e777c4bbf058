#!/usr/bin/env python3
"""Writes resources/Quindle.ico: a calendar page with two binder rings and a red "31".

Besides the two 16-colour pictures the icon has always had (32x32, which the Info page shows as it
is, and 16x16) it holds 32-bit pictures with alpha at 16, 20, 24, 32, 40, 48, 64 and 256 pixels
for scaled displays. Those are drawn at each size from outlines, everything straight on pixel
borders, with the details worked out pixel by pixel up to 32.

    make-icon.py [out.ico]                    writes the icon (default resources/Quindle.ico)
    make-icon.py --sheet out.png [--zoom N]   every picture of the icon side by side on white, dark
                                              grey and blue; those up to 64 pixels N times
                                              enlarged (default 1)
"""
import math, struct, sys, zlib

PAGE = [
    "....KK....KK....",
    "...K..K..K..K...",
    ".WWKWWKWWKWWKWK.",
    ".WWWKKWWWWKKWWK.",
] + [".WWWWWWWWWWWWWK."] * 11 + [".KKKKKKKKKKKKKK."]

DIGITS = {  # 3 x 5
    "3": ["RRR", "..R", ".RR", "..R", "RRR"],
    "1": [".R.", "RR.", ".R.", ".R.", "RRR"],
}
# The 16-colour VGA palette (B, G, R, 0); only a few entries are used.
PALETTE = [(0, 0, 0), (0, 0, 128), (0, 128, 0), (0, 128, 128), (128, 0, 0), (128, 0, 128), (128, 128, 0),
           (192, 192, 192), (128, 128, 128), (0, 0, 255), (0, 255, 0), (0, 255, 255), (255, 0, 0),
           (255, 0, 255), (255, 255, 0), (255, 255, 255)]  # (R, G, B)
INDEX = {"K": 0, "W": 15, "R": 12, ".": 0}


def picture(size):
    k = size // 16
    rows = [[PAGE[y // k][x // k] for x in range(size)] for y in range(size)]
    # "31" centred on the page, each font pixel k x k.
    text = "31"
    w = (len(text) * 4 - 1) * k
    left = (size - 2 * k - w) // 2 + k
    top = 7 * k
    for i, ch in enumerate(text):
        for gy, line in enumerate(DIGITS[ch]):
            for gx, c in enumerate(line):
                if c == "R":
                    for dy in range(k):
                        for dx in range(k):
                            rows[top + gy * k + dy][left + (i * 4 + gx) * k + dx] = "R"
    return rows


def bmp(size):
    rows = picture(size)
    hdr = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0, 0, 0, 0, 16, 0)
    pal = b"".join(struct.pack("BBBB", b, g, r, 0) for (r, g, b) in PALETTE)
    xor = b""
    for row in reversed(rows):
        line = bytearray()
        for x in range(0, size, 2):
            line.append((INDEX[row[x]] << 4) | INDEX[row[x + 1]])
        while len(line) % 4:
            line.append(0)
        xor += bytes(line)
    andm = b""
    for row in reversed(rows):
        bits = bytearray((size + 7) // 8)
        for x, c in enumerate(row):
            if c == ".":
                bits[x // 8] |= 0x80 >> (x % 8)
        while len(bits) % 4:
            bits.append(0)
        andm += bytes(bits)
    return hdr + pal + xor + andm


# ---- The 32-bit pictures --------------------------------------------------------------------------

SUB_ROWS = 16     # sub-scanlines per pixel row; along each one the covered length is exact
FLATNESS = 0.02   # how far, in pixels, the chords that replace arcs may stray from them


class Canvas:
    """Premultiplied RGBA, 0..1, top-down; shapes are composited "source over"."""

    def __init__(self, size):
        self.size = size
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(size * size)]

    def coverage(self, polys):
        """{row: [coverage per pixel]} of the polygons' union (non-zero rule)."""
        edges = []
        for pts in polys:
            for i in range(len(pts)):
                (x0, y0), (x1, y1) = pts[i], pts[(i + 1) % len(pts)]
                if y0 == y1:
                    continue
                d = 1
                if y0 > y1:
                    x0, y0, x1, y1, d = x1, y1, x0, y0, -1
                edges.append((y0, y1, x0, (x1 - x0) / (y1 - y0), d))
        rows = {}
        if not edges:
            return rows
        n = self.size
        top = max(0, int(math.floor(min(e[0] for e in edges))))
        bottom = min(n - 1, int(math.ceil(max(e[1] for e in edges))))
        weight = 1.0 / SUB_ROWS
        for y in range(top, bottom + 1):
            cover = [0.0] * (n + 2)
            run = [0.0] * (n + 2)
            any_span = False
            for s in range(SUB_ROWS):
                sy = y + (s + 0.5) / SUB_ROWS
                xs = sorted((e[2] + (sy - e[0]) * e[3], e[4]) for e in edges if e[0] <= sy < e[1])
                wind, start = 0, 0.0
                for x, d in xs:
                    before = wind
                    wind += d
                    if before == 0 and wind != 0:
                        start = x
                    elif before != 0 and wind == 0:
                        a, b = max(start, 0.0), min(x, float(n))
                        if b <= a:
                            continue
                        any_span = True
                        ia, ib = int(a), int(b)
                        if ia == ib:
                            cover[ia] += (b - a) * weight
                        else:
                            cover[ia] += (ia + 1 - a) * weight
                            run[ia + 1] += weight
                            run[ib] -= weight
                            cover[ib] += (b - ib) * weight
            if any_span:
                out, whole = [0.0] * n, 0.0
                for x in range(n):
                    whole += run[x]
                    out[x] = min(1.0, cover[x] + whole)
                rows[y] = out
        return rows

    def fill(self, polys, paint, opacity=1.0, clip=None):
        """clip: (top, bottom), the rows to paint; the others are left alone."""
        rows = self.coverage(polys)
        if clip:
            rows = {y: cov for y, cov in rows.items() if clip[0] <= y < clip[1]}
        self.paint_coverage(rows, paint, opacity)

    def paint_coverage(self, rows, paint, opacity=1.0):
        n = self.size
        for y, cov in rows.items():
            for x in range(n):
                c = cov[x] * opacity
                if c <= 1e-6:
                    continue
                r, g, b, a = paint(x + 0.5, y + 0.5)
                sa = a / 255.0 * c
                p = self.px[y * n + x]
                keep = 1.0 - sa
                p[0] = r / 255.0 * sa + p[0] * keep
                p[1] = g / 255.0 * sa + p[1] * keep
                p[2] = b / 255.0 * sa + p[2] * keep
                p[3] = sa + p[3] * keep

    def rgba(self):
        """Straight (not premultiplied) 8-bit RGBA rows, top-down."""
        out = []
        n = self.size
        for y in range(n):
            row = bytearray()
            for x in range(n):
                r, g, b, a = self.px[y * n + x]
                a8 = int(a * 255 + 0.5)
                if a8 == 0:
                    row += b"\0\0\0\0"
                    continue
                row += bytes((min(255, int(r / a * 255 + 0.5)), min(255, int(g / a * 255 + 0.5)),
                              min(255, int(b / a * 255 + 0.5)), a8))
            out.append(bytes(row))
        return out


def solid(color):
    c = tuple(color) + (255,) * (4 - len(color))
    return lambda x, y: c


def vertical(y0, c0, y1, c1):
    """A gradient from colour c0 at y0 to c1 at y1, the end colours continuing beyond."""
    c0, c1 = tuple(c0) + (255,) * (4 - len(c0)), tuple(c1) + (255,) * (4 - len(c1))

    def paint(x, y):
        t = 0.0 if y1 == y0 else min(1.0, max(0.0, (y - y0) / (y1 - y0)))
        return tuple(a + (b - a) * t for a, b in zip(c0, c1))
    return paint


def horizontal(x0, c0, x1, c1):
    v = vertical(x0, c0, x1, c1)
    return lambda x, y: v(y, x)


def clockwise(pts):
    area = sum(pts[i][0] * pts[(i + 1) % len(pts)][1] - pts[(i + 1) % len(pts)][0] * pts[i][1]
               for i in range(len(pts)))
    return pts if area >= 0 else pts[::-1]


def arc(cx, cy, rx, ry, a0, a1):
    """Points of an elliptic arc, angles in degrees clockwise on screen from +x."""
    r = max(rx, ry)
    if r <= 0:
        return [(cx, cy)]
    step = 2 * math.acos(max(-1.0, 1 - FLATNESS / r)) if r > FLATNESS else math.pi
    n = max(1, int(math.ceil(abs(math.radians(a1 - a0)) / step)))
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


def rect(l, t, r, b):
    return [(l, t), (r, t), (r, b), (l, b)]


def round_rect(l, t, r, b, rad):
    rad = min(rad, (r - l) / 2, (b - t) / 2)
    if rad <= 0:
        return rect(l, t, r, b)
    return (arc(r - rad, t + rad, rad, rad, 270, 360) + arc(r - rad, b - rad, rad, rad, 0, 90)
            + arc(l + rad, b - rad, rad, rad, 90, 180) + arc(l + rad, t + rad, rad, rad, 180, 270))


def ellipse(cx, cy, rx, ry):
    return arc(cx, cy, rx, ry, 0, 360)[:-1]


def blur(rows, size, radius):
    """Three box blurs, near enough a Gaussian, of a coverage map; returns a full map."""
    grid = [rows.get(y, [0.0] * size)[:] for y in range(size)]
    if radius < 1:
        return grid

    def box(line):
        out, n = [0.0] * len(line), 2 * radius + 1
        pad = [0.0] * radius + line + [0.0] * radius
        acc = sum(pad[:n])
        for i in range(len(line)):
            out[i] = acc / n
            acc += (pad[i + n] if i + n < len(pad) else 0.0) - pad[i]
        return out
    for _ in range(3):
        grid = [box(line) for line in grid]
        cols = [box([grid[y][x] for y in range(size)]) for x in range(size)]
        grid = [[cols[x][y] for x in range(size)] for y in range(size)]
    return grid


# Colours (R, G, B[, A]).
PAGE_TOP, PAGE_BOTTOM = (255, 255, 255), (228, 233, 240)
HEADER_TOP, HEADER_BOTTOM = (236, 240, 245), (214, 221, 230)
EDGE = (84, 92, 104)
RED_TOP, RED_BOTTOM = (228, 52, 40), (176, 24, 18)
RING_LINE = (46, 52, 62)
RING_LIGHT, RING_DARK = (226, 230, 236), (120, 128, 140)
RING_LIT = (150, 158, 170)  # the left pixel column of a ring two pixels wide
HOLE = (58, 64, 74)


def snap(v):
    return math.floor(v + 0.5)


# The "31" in whole pixels at the small sizes, where every pixel counts:
#   h, th, t  height, bar (horizontal stroke) height, stem width
#   cu        height of the 3's upper counter (the lower one takes the rest)
#   w3, mid   width of the 3, where its middle bar starts
#   gap       between the digits
#   flag      the 1's flag: "steps" (a block of whole pixels) or "slant"; its width left of the
#             stem, how far its top lies under the stem's top there, its thickness
#   notch     the 3's outer corners cut by a square of this many pixels ...
#   radius    ... or rounded with this radius
SMALL_DIGITS = {
    16: dict(h=7, th=1, t=2, cu=2, w3=5, mid=1, gap=1, flag=("steps", 1, 1, 1), notch=1, radius=0),
    20: dict(h=10, th=2, t=3, cu=2, w3=7, mid=2, gap=2, flag=("steps", 1, 1, 2), notch=1, radius=0),
    24: dict(h=11, th=2, t=3, cu=2, w3=8, mid=2, gap=2, flag=("steps", 1, 1, 2), notch=1, radius=0),
    32: dict(h=15, th=3, t=4, cu=3, w3=10, mid=3, gap=2, flag=("slant", 3, 3, 3), notch=0, radius=4),
}


def layout(n):
    """Pixel geometry of the picture at n x n; designed on a grid of 16 units."""
    u = n / 16
    L = {}
    L["page"] = (snap(u), snap(2 * u), n - snap(u), n - snap(u))
    L["edge"] = 1 if n <= 64 else snap(n / 80)
    L["corner"] = 0 if n <= 20 else (1 if n <= 32 else 0.5 * u)
    # Rings of an even width, so that both lie on pixel borders symmetric to the middle.
    rw = 2 if n < 32 else 2 * max(2, snap(0.62 * u))
    off = snap(3 * u)
    L["rings"] = [(n // 2 - x - rw // 2, n // 2 - x + rw // 2) for x in (off, -off)]
    L["ring_top"], L["ring_bottom"] = snap(0.4 * u), snap(4 * u)
    # The header band ends in a line; up to 20 pixels there is no room for it.
    L["header"] = {16: None, 20: None, 24: 7, 32: 10}.get(n, snap(5.5 * u))
    L["line"] = max(1, snap(n / 48))
    if n in SMALL_DIGITS:
        d = dict(SMALL_DIGITS[n])
    else:
        room = (n - snap(u) - L["edge"]) - (L["header"] + L["line"])
        h = room - 2 * max(2, snap(0.9 * u))
        th = max(2, snap(1.3 * u))
        t = max(th, snap(1.6 * u))
        cu = (h - 3 * th) // 2
        d = dict(h=h, th=th, t=t, cu=cu, w3=snap(0.74 * h), mid=snap(1.55 * u), gap=snap(0.7 * u),
                 flag=("slant", snap(1.5 * u), 1.0 * u, th * 1.05), notch=0, radius=(2 * th + cu) / 2)
    L["digits"] = d
    return L


def three(x, y, d):
    """The 3 as two bowls open to the left that share the middle bar."""
    h, th, t, cu, w = d["h"], d["th"], d["t"], d["cu"], d["w3"]
    xr = x + w
    mid = x + d["mid"]

    def bowl(yt, yb, left_top, left_bottom):
        R = min(d["radius"], (yb - yt) / 2, w - t)
        k = d["notch"]
        pts = [(left_top, yt)]
        if R > 0:
            pts += arc(xr - R, yt + R, R, R, 270, 360) + arc(xr - R, yb - R, R, R, 0, 90)
        elif k:
            pts += [(xr - k, yt), (xr - k, yt + k), (xr, yt + k),
                    (xr, yb - k), (xr - k, yb - k), (xr - k, yb)]
        else:
            pts += [(xr, yt), (xr, yb)]
        pts += [(left_bottom, yb), (left_bottom, yb - th)]
        # The counter: its corners rounded so that the stroke keeps its weight around the bend.
        rx, ry = max(0.0, R - t), max(0.0, R - th)
        if rx > 0 and ry > 0:
            pts += arc(xr - t - rx, yb - th - ry, rx, ry, 90, 0)
            pts += arc(xr - t - rx, yt + th + ry, rx, ry, 0, -90)
        else:
            pts += [(xr - t, yb - th), (xr - t, yt + th)]
        pts += [(left_top, yt + th)]
        return clockwise(pts)
    ym = y + th + cu
    return [bowl(y, ym + th, x, mid), bowl(ym, y + h, mid, x)]


def one(x, y, d):
    """The 1: a stem with a flag to the upper left; x is the flag's left end."""
    h, t = d["h"], d["t"]
    shape, fw, fdrop, fth = d["flag"]
    xs = x + fw
    stem = rect(xs, y, xs + t, y + h)
    if shape == "steps":
        flag = rect(x, y + fdrop, xs, y + fdrop + fth)
    else:
        flag = clockwise([(xs, y), (xs, y + fth), (x, y + fdrop + fth), (x, y + fdrop)])
    return [stem, flag]


def draw(n):
    """The 32-bit picture at n x n."""
    L = layout(n)
    c = Canvas(n)
    pl, pt, pr, pb = L["page"]
    e, rad = L["edge"], L["corner"]
    u = n / 16

    # Shadow: up to 24 pixels a crisp line under the page, from 32 on a soft one mostly below it.
    if n < 32:
        c.fill([rect(pl, pb, pr, pb + 1)], solid((0, 0, 0, 70)))
    else:
        rows = c.coverage([round_rect(pl, pt + 0.35 * u, pr, pb + 0.35 * u, rad)])
        soft = blur(rows, n, max(1, snap(0.28 * u)))
        c.paint_coverage(dict(enumerate(soft)), solid((0, 0, 0)), 0.38)

    # The sheet: an edge, white graded to a cool grey, a darker header band under the rings.
    c.fill([round_rect(pl, pt, pr, pb, rad)], solid(EDGE))
    il, it, ir, ib = pl + e, pt + e, pr - e, pb - e
    c.fill([round_rect(il, it, ir, ib, max(0, rad - e))], vertical(it, PAGE_TOP, ib, PAGE_BOTTOM))
    if L["header"]:
        hb = L["header"]
        c.fill([round_rect(il, it, ir, ib, max(0, rad - e))], vertical(it, HEADER_TOP, hb, HEADER_BOTTOM),
               clip=(it, hb))
        c.fill([rect(il, hb, ir, hb + L["line"])], solid(EDGE + (90,)))

    # Binder rings, each coming out of a punched hole.
    rt, rb = L["ring_top"], L["ring_bottom"]
    for l, r in L["rings"]:
        w = r - l
        if n >= 40:
            hole = ellipse((l + r) / 2, rb - w * 0.2, w * 0.5 + max(1, 0.25 * u), max(1.0, 0.55 * u))
            c.fill([hole], solid(HOLE))
        elif n >= 24:
            c.fill([rect(l - 1, rb - 1, r + 1, rb)], solid(HOLE + (150,)))
        if w <= 2:
            # Lit on the left, so that the rings also stand out against a dark background.
            c.fill([rect(l, rt, l + 1, rb)], solid(RING_LIT))
            c.fill([rect(r - 1, rt, r, rb)], solid(RING_LINE))
        else:
            c.fill([round_rect(l, rt, r, rb, w / 2)], solid(RING_LINE))
            c.fill([round_rect(l + e, rt + e, r - e, rb - e, w / 2 - e)],
                   horizontal(l, RING_LIGHT, r, RING_DARK))

    # The red 31 centred under the header (or the rings); a pixel left over goes below.
    d = L["digits"]
    total = d["w3"] + d["gap"] + d["flag"][1] + d["t"]
    x0 = (il + ir - total) // 2
    top = L["header"] + L["line"] if L["header"] else rb
    y0 = top + (ib - top - d["h"]) // 2
    polys = three(x0, y0, d) + one(x0 + d["w3"] + d["gap"], y0, d)
    c.fill(polys, vertical(y0, RED_TOP, y0 + d["h"], RED_BOTTOM))
    return c


SIZES = (256, 64, 48, 40, 32, 24, 20, 16)
# The 32-bit pictures at these sizes are stored as bitmaps (BITMAPINFOHEADER, BGRA and AND mask),
# the others as PNG. Windows reads PNG pictures in icons at any size since Vista, and so does Wine.
# As bitmaps the seven pictures up to 64 pixels alone would take 42 KB of Quindle.exe (which has
# to stay under 512 KB), as PNG all eight take 11 KB.
BITMAP_SIZES = ()


# ---- Files ----------------------------------------------------------------------------------------

def dib32(rows):
    """A 32-bit icon image: BITMAPINFOHEADER, BGRA bottom-up, then the AND mask (1 = transparent)."""
    n = len(rows)
    hdr = struct.pack("<IiiHHIIiiII", 40, n, n * 2, 1, 32, 0, n * n * 4, 0, 0, 0, 0)
    xor = bytearray()
    andm = bytearray()
    for row in reversed(rows):
        for x in range(n):
            r, g, b, a = row[4 * x:4 * x + 4]
            xor += bytes((b, g, r, a))
        bits = bytearray((n + 31) // 32 * 4)
        for x in range(n):
            if row[4 * x + 3] == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        andm += bits
    return hdr + bytes(xor) + bytes(andm)


def png(rows, filters=range(5)):
    """RGBA PNG, each row with the filter (of those given) that leaves the smallest sum,
    compressed at level 9."""
    n, w = len(rows), len(rows[0]) // 4
    bpp = 4
    raw = bytearray()
    prev = bytes(len(rows[0]))
    for row in rows:
        best = None
        for ftype in filters:
            out = bytearray(len(row))
            for i in range(len(row)):
                a = row[i - bpp] if i >= bpp else 0
                b = prev[i]
                c = prev[i - bpp] if i >= bpp else 0
                if ftype == 0:
                    p = 0
                elif ftype == 1:
                    p = a
                elif ftype == 2:
                    p = b
                elif ftype == 3:
                    p = (a + b) // 2
                else:
                    q = a + b - c
                    pa, pb, pc = abs(q - a), abs(q - b), abs(q - c)
                    p = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                out[i] = (row[i] - p) & 0xFF
            score = sum(v if v < 128 else 256 - v for v in out)
            if best is None or score < best[0]:
                best = (score, ftype, out)
        raw.append(best[1])
        raw += best[2]
        prev = row

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, n, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def entries():
    """(width, bit count, image bytes) in directory order: from the largest picture to the smallest,
    and at one size the 32-bit picture before the 16-colour one. Wine takes the first of two
    pictures equally near a size it is asked for, so it scales a larger one down, as Windows does."""
    out = []
    for n in SIZES:
        rows = draw(n).rgba()
        out.append((n, 32, dib32(rows) if n in BITMAP_SIZES else png(rows)))
        if n in (32, 16):
            out.append((n, 4, bmp(n)))
    return out


def write_ico(out):
    images = entries()
    data = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for n, bits, img in images:
        colours = 16 if bits == 4 else 0
        data += struct.pack("<BBBBHHII", n % 256, n % 256, colours, 0, 1, bits, len(img), offset)
        offset += len(img)
    data += b"".join(img for _, _, img in images)
    with open(out, "wb") as f:
        f.write(data)


def write_sheet(out, zoom):
    """Every picture of the icon side by side, on white, dark grey and blue; those up to 64 pixels
    zoom times enlarged, pixel by pixel, the 256-pixel one as it is."""
    pics = []
    for n in sorted(SIZES):
        if n in (16, 32):
            # The 16-colour picture as it shows: palette colours, "." transparent.
            pics.append([[(*PALETTE[INDEX[ch]], 0 if ch == "." else 255) for ch in row]
                         for row in picture(n)])
        pics.append([[tuple(r[4 * x:4 * x + 4]) for x in range(n)] for r in draw(n).rgba()])
    scale = [zoom if len(p) <= 64 else 1 for p in pics]
    gap = 12
    cell = max(len(p) * k for p, k in zip(pics, scale))
    width = gap + sum(len(p) * k + gap for p, k in zip(pics, scale))
    band = cell + 2 * gap
    backs = [(255, 255, 255), (45, 45, 48), (0, 95, 184)]
    img = [[backs[y // band]] * width for y in range(band * len(backs))]
    for i, back in enumerate(backs):
        x0 = gap
        for p, k in zip(pics, scale):
            size = len(p) * k
            y0 = i * band + gap + cell - size
            for y in range(size):
                line = img[y0 + y] = img[y0 + y][:]
                for x in range(size):
                    r, g, b, a = p[y // k][x // k]
                    line[x0 + x] = tuple((c * a + bc * (255 - a) + 127) // 255
                                         for c, bc in zip((r, g, b), back))
            x0 += size + gap
    rows = [bytes(v for px in row for v in (*px, 255)) for row in img]
    with open(out, "wb") as f:
        f.write(png(rows, filters=(1,)))


def main(argv):
    if argv[:1] == ["--sheet"] and len(argv) >= 2:
        zoom = int(argv[argv.index("--zoom") + 1]) if "--zoom" in argv else 1
        write_sheet(argv[1], zoom)
    else:
        write_ico(argv[0] if argv else "resources/Quindle.ico")


if __name__ == "__main__":
    main(sys.argv[1:])
