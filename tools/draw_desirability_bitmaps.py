#!/usr/bin/env python3
"""Draws the three desirability pictures of the optimizer's Setup dialog as
170 by 125 pixel, 16-colour bitmaps: d from 0 to 1 against the response for the
goals minimize, target and maximize, each with the curves of weights 0.1, 1 and
10 (d = fraction ** weight: 1 is the straight line, 0.1 bows towards d = 1 and 10
towards d = 0). Usage: draw_desirability_bitmaps.py OUTPUT_FOLDER"""
import os
import struct
import sys

W, H = 170, 125
# The 16 colours of the standard palette, as (blue, green, red).
PALETTE = [(0, 0, 0), (0, 0, 128), (0, 128, 0), (0, 128, 128), (128, 0, 0), (128, 0, 128), (128, 128, 0),
           (192, 192, 192), (128, 128, 128), (0, 0, 255), (0, 255, 0), (0, 255, 255), (255, 0, 0),
           (255, 0, 255), (255, 255, 0), (255, 255, 255)]
# Palette indexes (the tuples are blue, green, red).
BLACK, GREY, WHITE, BLUE, RED, GREEN = 0, 8, 15, 12, 9, 2

# A 3 by 5 pixel font for the few characters the labels need.
FONT = {
    'd': ["..#", "..#", "###", "#.#", "###"], '0': ["###", "#.#", "#.#", "#.#", "###"],
    '1': [".#.", "##.", ".#.", ".#.", "###"], '.': ["...", "...", "...", "...", ".#."],
    'w': ["...", "#.#", "#.#", "###", "#.#"], '=': ["...", "###", "...", "###", "..."],
    'L': ["#..", "#..", "#..", "#..", "###"], 'T': ["###", ".#.", ".#.", ".#.", ".#."],
    'U': ["#.#", "#.#", "#.#", "#.#", "###"], ' ': ["...", "...", "...", "...", "..."],
}

LEFT, RIGHT, TOP, BOTTOM = 14, 160, 10, 108  # the plot area: d = 1 at TOP, 0 at BOTTOM


def new_image():
    return [[WHITE] * W for _ in range(H)]


def put(img, x, y, c):
    if 0 <= x < W and 0 <= y < H:
        img[y][x] = c


def text(img, x, y, s, c=BLACK):
    for ch in s:
        for r, row in enumerate(FONT[ch]):
            for k, bit in enumerate(row):
                if bit == '#':
                    put(img, x + k, y + r, c)
        x += 4


def line(img, x0, y0, x1, y1, c):
    n = max(abs(x1 - x0), abs(y1 - y0), 1)
    for i in range(n + 1):
        put(img, round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n), c)


def axes(img, marks):
    line(img, LEFT, TOP - 4, LEFT, BOTTOM, BLACK)
    line(img, LEFT, BOTTOM, RIGHT + 4, BOTTOM, BLACK)
    text(img, 2, TOP - 3, "1")
    text(img, 2, BOTTOM - 3, "0")
    text(img, 2, (TOP + BOTTOM) // 2 - 3, "d")
    for x, label in marks:
        for y in range(TOP, BOTTOM, 3):
            put(img, x, y, GREY)
        text(img, x - 1, BOTTOM + 4, label)


def curve(img, x0, x1, rising, weight, c):
    """d from 0 to 1 (rising) or 1 to 0 between the pixel columns x0 and x1."""
    last = None
    for x in range(x0, x1 + 1):
        f = (x - x0) / (x1 - x0)
        d = (f if rising else 1 - f) ** weight
        y = round(BOTTOM - d * (BOTTOM - TOP))
        if last is not None:
            line(img, x - 1, last, x, y, c)
        last = y


WEIGHTS = [(0.1, BLUE), (1, BLACK), (10, RED)]


def legend(img, x, y):
    for i, (w, c) in enumerate(WEIGHTS):
        text(img, x, y + 7 * i, "w=" + ("0.1" if w == 0.1 else str(w)), c)


def minimize():
    img = new_image()
    t, u = 40, 150
    axes(img, [(t, "T"), (u, "U")])
    line(img, LEFT + 1, TOP, t, TOP, BLACK)
    for w, c in WEIGHTS:
        curve(img, t, u, False, w, c)
    legend(img, 17, 50)
    return img


def target():
    img = new_image()
    lo, t, u = 24, 87, 150
    axes(img, [(lo, "L"), (t, "T"), (u, "U")])
    for w, c in WEIGHTS:
        curve(img, lo, t, True, w, c)
        curve(img, t, u, False, w, c)
    return img


def maximize():
    img = new_image()
    lo, t = 24, 130
    axes(img, [(lo, "L"), (t, "T")])
    line(img, t, TOP, RIGHT, TOP, BLACK)
    for w, c in WEIGHTS:
        curve(img, lo, t, True, w, c)
    legend(img, 134, 50)
    return img


def write_bmp(path, img):
    """Writes rows of palette indexes as a 16-colour bitmap of the image's size."""
    w, h = len(img[0]), len(img)
    stride = ((w * 4 + 31) // 32) * 4
    rows = b""
    for y in range(h - 1, -1, -1):  # bottom-up
        row = bytearray()
        for x in range(0, w, 2):
            hi = img[y][x]
            lo = img[y][x + 1] if x + 1 < w else 0
            row.append((hi << 4) | lo)
        rows += bytes(row) + b"\0" * (stride - len(row))
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for (b, g, r) in PALETTE)
    offset = 14 + 40 + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(rows), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 4, 0, len(rows), 2835, 2835, 16, 0)
    with open(path, "wb") as f:
        f.write(header + info + palette + rows)


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    write_bmp(os.path.join(out, "DesirabilityMinimize.bmp"), minimize())
    write_bmp(os.path.join(out, "DesirabilityTarget.bmp"), target())
    write_bmp(os.path.join(out, "DesirabilityMaximize.bmp"), maximize())
