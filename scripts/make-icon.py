#!/usr/bin/env python3
"""Writes resources/Quindle.ico: the calendar page with a red "31", 32x32 and 16x16, 16 colours."""
import struct, sys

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


def main(out):
    images = [bmp(32), bmp(16)]
    data = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, img in zip((32, 16), images):
        data += struct.pack("<BBBBHHII", size, size, 16, 0, 1, 4, len(img), offset)
        offset += len(img)
    data += b"".join(images)
    with open(out, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "resources/Quindle.ico")
