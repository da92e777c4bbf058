#!/usr/bin/env python3
"""underline.py SCREENSHOT: the link on the Info page is underlined exactly as far as its text.

Finds the longest horizontal run of the link's blue (0, 0, 255) on the screenshot (the underline)
and the blue letters just above it; prints both ends and exits 0 when the underline ends within
one pixel of the last letter and starts within one pixel of the first.
"""
import subprocess
import sys

txt = subprocess.run(["convert", sys.argv[1], "+repage", "-depth", "8", "txt:-"], capture_output=True, text=True,
                     check=True).stdout
blue = set()
for line in txt.splitlines()[1:]:
    pos, rest = line.split(":", 1)
    rgb = tuple(int(float(v)) for v in rest.split("(")[1].split(")")[0].split(",")[:3])
    if rgb == (0, 0, 255):
        x, y = (int(v) for v in pos.split(","))
        blue.add((x, y))
best = (0, 0, 0, 0)  # length, y, first x, last x
for (x, y) in blue:
    if (x - 1, y) in blue:
        continue
    end = x
    while (end + 1, y) in blue:
        end += 1
    best = max(best, (end - x + 1, y, x, end))
length, y, first, last = best
if length < 20:
    print("no underline found")
    sys.exit(1)
letters = [x for (x, ly) in blue if y - 14 <= ly < y - 1]
if not letters:
    print("no letters above the underline")
    sys.exit(1)
print(f"underline {first}-{last} at row {y}, letters {min(letters)}-{max(letters)}")
sys.exit(0 if abs(last - max(letters)) <= 1 and abs(first - min(letters)) <= 1 else 1)
