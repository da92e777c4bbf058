#!/usr/bin/env python3
"""menu_gap.py SCREENSHOT X,Y,W,H SIZE: the tray menu's pictures keep clear of their captions.

The menu (its window rectangle on the screenshot) has a picture of SIZE pixels in front of every
caption. The picture column starts at the leftmost picture pixel of all items; no caption pixel
(the menu text's colour, black) may lie inside it or touch it: at least one column of the menu's
background between the column and the first caption pixel of every item (a highlighted item,
the one under the mouse, is left out). Prints one line per item
band and ends with "ok" or "FAIL"; exit code 0 only when every item keeps the gap.
"""
import subprocess
import sys
from collections import Counter

shot, rect, size = sys.argv[1], sys.argv[2], int(sys.argv[3])
x0, y0, w, h = (int(v) for v in rect.split(","))
# The menu's pixels through ImageMagick, as "x,y: (r,g,b)" lines.
txt = subprocess.run(["convert", shot, "-crop", f"{w}x{h}+{x0}+{y0}", "+repage", "-depth", "8", "txt:-"],
                     capture_output=True, text=True, check=True).stdout
px = {}
for line in txt.splitlines()[1:]:
    pos, rest = line.split(":", 1)
    x, y = (int(v) for v in pos.split(","))
    rgb = tuple(int(float(v)) for v in rest.split("(")[1].split(")")[0].split(",")[:3])
    px[(x, y)] = rgb
background = Counter(px.values()).most_common(1)[0][0]
border = 3  # the menu's frame

# Item bands: runs of rows with something besides the background inside the frame.
def content(y):
    return [x for x in range(border, w - border) if px[(x, y)] != background]

def band_background(band):
    a, b = band
    return Counter(px[(x, y)] for y in range(a, b) for x in range(border, w - border)).most_common(1)[0][0]


bands, start = [], None
for y in range(border, h - border):
    if content(y):
        if start is None:
            start = y
    elif start is not None:
        bands.append((start, y))
        start = None
if start is not None:
    bands.append((start, h - border))
items = [(a, b) for a, b in bands if b - a >= size // 2]  # separators are a line or two
# The item under the mouse is highlighted, its text white like parts of its picture: left out.
items = [band for band in items if band_background(band) == background]
if not items:
    print("no items found in the menu")
    print("FAIL")
    sys.exit(1)

TEXT = {(0, 0, 0)}  # the menu's text


def columns(band, pick):
    a, b = band
    back = band_background(band)
    return sorted({x for y in range(a, b) for x in range(border, w - border) if px[(x, y)] != back and pick(px[(x, y)])})


def is_picture(c):
    return c not in TEXT


def is_text(c):
    return c in TEXT


picture_left = min(columns(band, is_picture)[0] for band in items if columns(band, is_picture))
column_right = picture_left + size  # first column after the pictures
failed = False
for band in items:
    first_text = next((x for x in columns(band, is_text) if x >= picture_left), None)
    has_picture = any(picture_left <= x < column_right for x in columns(band, is_picture))
    ok = has_picture and first_text is not None and first_text > column_right
    failed |= not ok
    print(f"rows {band[0]}-{band[1]}: picture column {picture_left}-{column_right - 1}, "
          f"first caption pixel at {first_text}{'' if ok else '  <-- touches or covers the picture'}")
print("FAIL" if failed else "ok")
sys.exit(1 if failed else 0)
