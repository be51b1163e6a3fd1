#!/usr/bin/env python3
"""Draws the graph editor's palette pictures as 16-colour bitmaps, which the hosts
(the program, the graph server and the graph library's tests) carry as named bitmap
resources:

- BUpPalette, BGrayed: the attribute palette's body, 54 pixels wide, in the window's
  client coordinates (the rows under the thin caption strip are covered by the strip).
  Four framed groups (text, line, fill, marker), each with its picture at the left and
  its 19 by 19 pixel cells between x 33 and 52: raised buttons with their pictures in
  BUpPalette, flat and embossed in grey in BGrayed, which the palette copies over the
  cells of a disabled group.
- BArrow, BText, BRectangl, BEllipse, BLine, BPolyline, BPolygon, BMarker: the tool
  palette's 27 by 27 pixel buttons, raised; the pressed pictures (BArrowd, BTextd,
  BRectangd, BEllipsed, BLined, BPolylind, BPolygond, BMarkerd) are sunken, on a
  dithered face, with the picture one pixel right and down.
- bClose, bClosed: the palettes' 12 by 6 pixel close box, up and pressed.
- BLineType, BLineSize, BARROWTYPE, BFillType, BMarkerType, BMarkerSize, BTextSize,
  BTextType: the strips the attribute palette's popups cut their item pictures from,
  one slot per item side by side, each slot as wide as its item and the strip as high
  as the popup's tallest item: the line patterns, the line weights 1 to 5, the arrow
  directions and head styles, the fill patterns, the 30 marker symbols, the marker
  sizes, the text sizes and the five built-in fonts by name, each list ending with
  "Other..." where the popup has it.
- BCustom: the colour popup's "Custom:" entry.

Usage: draw_palette_bitmaps.py OUTPUT_FOLDER"""
import os
import sys

from draw_desirability_bitmaps import write_bmp

# Palette indexes of the standard 16 colours.
BLACK, LTGREY, DKGREY, RED, GREEN, BLUE, WHITE, TEAL = 0, 7, 8, 9, 10, 12, 15, 6

PALETTE_W, PALETTE_H = 54, 292
CELL_X, CELL = 33, 19
CELL_TOPS = [11, 31, 51, 83, 103, 123, 143, 175, 195, 227, 247, 267]
# The groups' first and last cells, top to bottom: text, line, fill, marker.
GROUPS = [("text", 0, 2), ("line", 3, 6), ("fill", 7, 8), ("marker", 9, 11)]
BUTTON = 27

# A 5 by 7 pixel font for the letters the pictures show.
FONT = {
    'A': [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    'a': [".....", ".....", ".###.", "....#", ".####", "#...#", ".####"],
    'b': ["#....", "#....", "####.", "#...#", "#...#", "#...#", "####."],
    'T': ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    'C': [".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."],
    'N': ["#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"],
    'O': [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    'R': ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    'S': [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
    'W': ["#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"],
    'd': ["....#", "....#", ".####", "#...#", "#...#", "#...#", ".####"],
    'e': [".....", ".....", ".###.", "#...#", "#####", "#....", ".###."],
    'g': [".....", ".####", "#...#", "#...#", ".####", "....#", ".###."],
    'h': ["#....", "#....", "####.", "#...#", "#...#", "#...#", "#...#"],
    'i': ["..#..", ".....", ".##..", "..#..", "..#..", "..#..", ".###."],
    'l': [".##..", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."],
    'm': [".....", ".....", "##.#.", "#.#.#", "#.#.#", "#.#.#", "#.#.#"],
    'n': [".....", ".....", "####.", "#...#", "#...#", "#...#", "#...#"],
    'o': [".....", ".....", ".###.", "#...#", "#...#", "#...#", ".###."],
    'r': [".....", ".....", "#.##.", "##..#", "#....", "#....", "#...."],
    's': [".....", ".....", ".####", "#....", ".###.", "....#", "####."],
    't': [".#...", ".#...", "####.", ".#...", ".#...", ".#..#", "..##."],
    'u': [".....", ".....", "#...#", "#...#", "#...#", "#..##", ".##.#"],
    'w': [".....", ".....", "#...#", "#...#", "#.#.#", "#.#.#", ".#.#."],
    'y': [".....", "#...#", "#...#", "#...#", ".####", "....#", ".###."],
    '0': [".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."],
    '1': ["..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."],
    '2': [".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"],
    '3': ["####.", "....#", "....#", ".###.", "....#", "....#", "####."],
    '4': ["...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."],
    '5': ["#####", "#....", "####.", "....#", "....#", "#...#", ".###."],
    '6': [".###.", "#....", "#....", "####.", "#...#", "#...#", ".###."],
    '7': ["#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."],
    '9': [".###.", "#...#", "#...#", ".####", "....#", "....#", ".###."],
    '8': [".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."],
    '.': ["..", "..", "..", "..", "..", "..", "#."],
    ':': ["..", "..", "#.", "..", "..", "#.", ".."],
    ' ': ["...", "...", "...", "...", "...", "...", "..."],
}


def text(img, x, y, words, c):
    """Writes the words in the 5 by 7 font, one pixel between letters."""
    for ch in words:
        img.glyph(x, y, ch, c)
        x += len(FONT[ch][0]) + 1



class Image:
    def __init__(self, w, h, fill):
        self.px = [[fill] * w for _ in range(h)]
        self.w, self.h = w, h

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):
        """Fills the rectangle with both corners included."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, c)

    def frame(self, x0, y0, x1, y1, c):
        self.line(x0, y0, x1, y0, c)
        self.line(x0, y1, x1, y1, c)
        self.line(x0, y0, x0, y1, c)
        self.line(x1, y0, x1, y1, c)

    def line(self, x0, y0, x1, y1, c):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            self.put(round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n), c)

    def glyph(self, x, y, ch, c, scale=1):
        for r, row in enumerate(FONT[ch]):
            for k, bit in enumerate(row):
                if bit == '#':
                    self.rect(x + k * scale, y + r * scale, x + k * scale + scale - 1, y + r * scale + scale - 1, c)

    def ellipse(self, cx, cy, rx, ry, c, filled=False):
        """The pixels inside the ellipse; for an outline, those not inside one a pixel smaller."""
        def inside(x, y, a, b):
            return ((x - cx) / (a + 0.5)) ** 2 + ((y - cy) / (b + 0.5)) ** 2 <= 1
        for y in range(cy - ry, cy + ry + 1):
            for x in range(cx - rx, cx + rx + 1):
                if inside(x, y, rx, ry) and (filled or not inside(x, y, rx - 1, ry - 1)):
                    self.put(x, y, c)


class Pen:
    """Draws a picture at an offset, in its own colours or, grayed, all in dark grey
    with a white copy one pixel right and down beneath (the embossed look of a
    disabled control)."""

    def __init__(self, img, ox, oy, grayed):
        self.img, self.ox, self.oy, self.grayed = img, ox, oy, grayed

    def draw(self, shape):
        if self.grayed:
            shape(Shifted(self.img, self.ox + 1, self.oy + 1, WHITE))
            shape(Shifted(self.img, self.ox, self.oy, DKGREY))
        else:
            shape(Shifted(self.img, self.ox, self.oy, None))


class Shifted:
    """The image seen from an offset, with every colour replaced when `only` is set."""

    def __init__(self, img, ox, oy, only):
        self.img, self.ox, self.oy, self.only = img, ox, oy, only

    def c(self, c):
        return c if self.only is None else self.only

    def put(self, x, y, c):
        self.img.put(self.ox + x, self.oy + y, self.c(c))

    def rect(self, x0, y0, x1, y1, c):
        self.img.rect(self.ox + x0, self.oy + y0, self.ox + x1, self.oy + y1, self.c(c))

    def frame(self, x0, y0, x1, y1, c):
        self.img.frame(self.ox + x0, self.oy + y0, self.ox + x1, self.oy + y1, self.c(c))

    def line(self, x0, y0, x1, y1, c):
        self.img.line(self.ox + x0, self.oy + y0, self.ox + x1, self.oy + y1, self.c(c))

    def glyph(self, x, y, ch, c, scale=1):
        self.img.glyph(self.ox + x, self.oy + y, ch, self.c(c), scale)

    def ellipse(self, cx, cy, rx, ry, c, filled=False):
        self.img.ellipse(self.ox + cx, self.oy + cy, rx, ry, self.c(c), filled)


def arrowhead(p, x, y, c):
    """An arrowhead pointing right with its tip at (x, y)."""
    for k in range(4):
        p.line(x - k, y - k, x - k, y + k, c)


def marker_plus(p, x, y, c):
    p.line(x - 2, y, x + 2, y, c)
    p.line(x, y - 2, x, y + 2, c)


def marker_cross(p, x, y, c):
    p.line(x - 2, y - 2, x + 2, y + 2, c)
    p.line(x - 2, y + 2, x + 2, y - 2, c)


# The cells' pictures, 15 by 15 pixels each, in the order of the cells.
CELL_PICTURES = [
    lambda p: (p.glyph(1, 4, 'A', BLACK), p.glyph(8, 4, 'b', BLACK)),                       # text font
    lambda p: (p.glyph(5, 1, 'A', BLACK), p.rect(1, 10, 13, 13, RED)),                      # text colour
    lambda p: (p.glyph(0, 8, 'A', BLACK), p.glyph(5, 0, 'A', BLACK, 2)),                    # text size: small, large
    lambda p: (p.line(1, 3, 13, 3, BLACK),                                                  # line type: solid,
               [p.line(x, 7, x + 2, 7, BLACK) for x in range(1, 14, 5)],                    # dashed,
               [p.put(x, 11, BLACK) for x in range(1, 14, 2)]),                             # dotted
    lambda p: p.rect(1, 6, 13, 8, BLUE),                                                    # line colour
    lambda p: (p.line(1, 2, 13, 2, BLACK), p.rect(1, 6, 13, 7, BLACK), p.rect(1, 11, 13, 13, BLACK)),  # line size
    lambda p: (p.line(1, 7, 12, 7, BLACK), arrowhead(p, 13, 7, BLACK)),                     # arrows
    lambda p: (p.frame(1, 1, 13, 13, BLACK),                                                # fill type: hatched
               [p.line(max(1, k - 12), min(13, k), min(13, k), max(1, k - 12), BLACK) for k in range(4, 26, 4)]),
    lambda p: (p.rect(1, 1, 13, 13, GREEN), p.frame(1, 1, 13, 13, BLACK)),                  # fill colour
    lambda p: (marker_plus(p, 3, 3, BLACK), marker_cross(p, 11, 3, BLACK),                  # marker type
               p.rect(1, 9, 5, 13, BLACK), p.frame(9, 9, 13, 13, BLACK)),
    lambda p: p.ellipse(7, 7, 4, 4, RED, filled=True),                                      # marker colour
    lambda p: (p.rect(1, 10, 3, 12, BLACK), p.rect(6, 3, 12, 9, BLACK)),                    # marker size: small, large
]

# The groups' pictures left of their cells, 22 pixels wide, centred on the group.
GROUP_PICTURES = {
    "text": lambda p: p.glyph(3, -10, 'T', BLACK, 3),
    "line": lambda p: (p.line(2, 8, 18, -8, BLACK), p.line(3, 8, 19, -8, BLACK)),
    "fill": lambda p: (p.rect(2, -7, 19, 7, TEAL), p.frame(2, -7, 19, 7, BLACK)),
    "marker": lambda p: (marker_plus(p, 5, -6, BLACK), marker_cross(p, 15, -6, BLACK),
                         p.rect(3, 4, 7, 8, BLACK), p.ellipse(15, 6, 3, 3, BLACK)),
}


def attribute_palette(grayed):
    img = Image(PALETTE_W, PALETTE_H, LTGREY)
    for name, first, last in GROUPS:
        top, bottom = CELL_TOPS[first], CELL_TOPS[last] + CELL - 1
        # An etched frame round the group.
        img.frame(2, top - 4, PALETTE_W - 2, bottom + 3, DKGREY)
        img.frame(3, top - 3, PALETTE_W - 1, bottom + 4, WHITE)
        img.line(3, top - 3, PALETTE_W - 3, top - 3, WHITE)
        Pen(img, 6, (top + bottom) // 2, grayed).draw(GROUP_PICTURES[name])
    for cell, top in enumerate(CELL_TOPS):
        x1, y1 = CELL_X + CELL - 1, top + CELL - 1
        img.rect(CELL_X, top, x1, y1, LTGREY)
        if grayed:
            img.frame(CELL_X, top, x1, y1, DKGREY)
        else:
            img.line(CELL_X, top, x1, top, WHITE)
            img.line(CELL_X, top, CELL_X, y1, WHITE)
            img.line(CELL_X, y1, x1, y1, BLACK)
            img.line(x1, top, x1, y1, BLACK)
            img.line(CELL_X + 1, y1 - 1, x1 - 1, y1 - 1, DKGREY)
            img.line(x1 - 1, top + 1, x1 - 1, y1 - 1, DKGREY)
        Pen(img, CELL_X + 2, top + 2, grayed).draw(CELL_PICTURES[cell])
    return img


# The tools' pictures on their 27 by 27 pixel buttons, in the order of the tools.
ARROW = ["#", "##", "#.#", "#..#", "#...#", "#....#", "#.....#", "#......#", "#....####", "#.#..#", "##.#..#",
         "#..#..#", "....#..#", "....####"]


def draw_arrow(p):
    for r, row in enumerate(ARROW):
        for k, bit in enumerate(row):
            if bit == '#':
                p.put(9 + k, 6 + r, BLACK)
            elif bit == '.' and 0 < k:
                p.put(9 + k, 6 + r, WHITE)


TOOLS = [
    ("BArrow", "BArrowd", draw_arrow),
    ("BText", "BTextd", lambda p: p.glyph(8, 6, 'A', BLACK, 2)),
    ("BRectangl", "BRectangd", lambda p: p.frame(6, 8, 20, 18, BLACK)),
    ("BEllipse", "BEllipsed", lambda p: p.ellipse(13, 13, 8, 5, BLACK)),
    ("BLine", "BLined", lambda p: p.line(6, 20, 20, 6, BLACK)),
    ("BPolyline", "BPolylind", lambda p: (p.line(5, 19, 10, 8, BLACK), p.line(10, 8, 15, 17, BLACK),
                                          p.line(15, 17, 21, 7, BLACK))),
    ("BPolygon", "BPolygond", lambda p: (p.line(6, 18, 9, 7, BLACK), p.line(9, 7, 18, 6, BLACK),
                                         p.line(18, 6, 21, 15, BLACK), p.line(21, 15, 13, 20, BLACK),
                                         p.line(13, 20, 6, 18, BLACK))),
    ("BMarker", "BMarkerd", lambda p: (p.rect(11, 11, 15, 15, BLACK), p.line(13, 6, 13, 20, BLACK),
                                       p.line(6, 13, 20, 13, BLACK))),
]


def tool_button(picture, pressed):
    img = Image(BUTTON, BUTTON, LTGREY)
    last = BUTTON - 1
    if pressed:
        for y in range(2, last):
            for x in range(2, last):
                if (x + y) % 2 == 0:
                    img.put(x, y, WHITE)
        img.line(0, 0, last, 0, BLACK)
        img.line(0, 0, 0, last, BLACK)
        img.line(1, 1, last - 1, 1, DKGREY)
        img.line(1, 1, 1, last - 1, DKGREY)
        img.line(0, last, last, last, WHITE)
        img.line(last, 0, last, last, WHITE)
    else:
        img.line(0, 0, last, 0, WHITE)
        img.line(0, 0, 0, last, WHITE)
        img.line(0, last, last, last, BLACK)
        img.line(last, 0, last, last, BLACK)
        img.line(1, last - 1, last - 1, last - 1, DKGREY)
        img.line(last - 1, 1, last - 1, last - 1, DKGREY)
    Pen(img, 1 if pressed else 0, 1 if pressed else 0, False).draw(picture)
    return img


def close_box(pressed):
    img = Image(12, 6, DKGREY if pressed else LTGREY)
    img.frame(0, 0, 11, 5, BLACK)
    shift = 1 if pressed else 0
    img.rect(3 + shift, 2, 8 + shift, 3, WHITE)
    return img


# The strips of the attribute palette's popups: (name, slot width, strip height, the
# slots' pictures, each drawn with its slot's left edge at x 0).
OTHER = "Other..."


def line_pattern(p, pattern):
    """The line pattern across the slot at y 8: runs of on and off pixels."""
    runs = {0: [], 1: [(47, 0)], 2: [(4, 3)], 3: [(1, 1)], 4: [(6, 2), (1, 2)], 5: [(6, 2), (1, 2), (1, 2)],
            6: [(6, 2), (1, 2), (1, 2), (1, 2)], 7: [(9, 4)]}[pattern]
    x = 4
    while runs and x <= 50:
        for on, off in runs:
            for k in range(on):
                if x + k <= 50:
                    p.put(x + k, 8, BLACK)
            x += on + off


def arrow_slot(p, slot):
    """Slots 0-2: heads forward, backward, both; 3-5: head styles 0-2; 6: no head."""
    p.line(6, 9, 43, 9, BLACK)
    def head(tip, way, style):
        for k in range(1, 6):
            x = tip - way * k
            if style == 0:
                p.put(x, 9 - k, BLACK), p.put(x, 9 + k, BLACK)
            elif style == 1 or k <= 3:
                p.line(x, 9 - k, x, 9 + k, BLACK)
            else:
                p.put(x, 9 - k, BLACK), p.put(x, 9 + k, BLACK)
    if slot in (0, 2):
        head(44, 1, 1)
    if slot in (1, 2):
        head(5, -1, 1)
    if 3 <= slot <= 5:
        head(44, 1, slot - 3)


def fill_pattern(p, pattern):
    """A framed square from 3 to 19 with the face pattern inside."""
    inside = {
        0: lambda x, y: False,
        1: lambda x, y: True,
        2: lambda x, y: (x + y) % 4 == 0,
        3: lambda x, y: (x - y) % 4 == 0,
        4: lambda x, y: (x + y) % 6 == 0 or (x - y) % 6 == 0,
        5: lambda x, y: y % 3 == 0,
        6: lambda x, y: x % 3 == 0,
        7: lambda x, y: x % 3 == 0 or y % 3 == 0,
        8: lambda x, y: x % 3 == 0 and y % 3 == 0,
        9: lambda x, y: y % 4 == 0 or (x + (4 if y % 8 >= 4 else 0)) % 8 == 0,
    }[pattern]
    for y in range(4, 19):
        for x in range(4, 19):
            if inside(x, y):
                p.put(x, y, BLACK)
    p.frame(3, 3, 19, 19, BLACK)


def marker_symbol(p, index):
    """The symbol centred at (11, 11): an outline (circle, square, diamond or a
    triangle pointing up, right, left or down) with its inside empty, filled, dotted,
    crossed or plussed, or one of the plain marks."""
    cx = cy = 11
    plain = {0: "circle", 1: "plus", 2: "cross", 3: "star", 4: "dot", 5: "disc", 9: "rings"}
    kinds = {6: ("circle", "dot"), 7: ("circle", "plus"), 8: ("circle", "cross"),
             10: ("square", ""), 11: ("square", "fill"), 12: ("square", "dot"), 13: ("square", "cross"),
             14: ("diamond", ""), 15: ("diamond", "fill"), 16: ("diamond", "dot"), 17: ("diamond", "plus"),
             18: ("up", ""), 19: ("up", "fill"), 20: ("up", "dot"), 21: ("right", ""), 22: ("right", "fill"),
             23: ("right", "dot"), 24: ("left", ""), 25: ("left", "fill"), 26: ("left", "dot"),
             27: ("down", ""), 28: ("down", "fill"), 29: ("down", "dot")}
    if index in plain:
        kind = plain[index]
        if kind in ("circle", "rings"):
            p.ellipse(cx, cy, 5, 5, BLACK)
            if kind == "rings":
                p.ellipse(cx, cy, 2, 2, BLACK)
        if kind in ("plus", "star"):
            marker_plus(p, cx, cy, BLACK), p.line(cx - 4, cy, cx + 4, cy, BLACK), p.line(cx, cy - 4, cx, cy + 4, BLACK)
        if kind in ("cross", "star"):
            p.line(cx - 4, cy - 4, cx + 4, cy + 4, BLACK), p.line(cx - 4, cy + 4, cx + 4, cy - 4, BLACK)
        if kind == "dot":
            p.rect(cx - 1, cy - 1, cx + 1, cy + 1, BLACK)
        if kind == "disc":
            p.ellipse(cx, cy, 5, 5, BLACK, filled=True)
        return
    outline, inner = kinds[index]
    def row_span(dy):
        """The outline's extent across the row dy below the centre, for the filled shapes."""
        if outline == "square":
            return 5
        if outline == "diamond":
            return 5 - abs(dy)
        if outline == "up":
            return (dy + 5) // 2
        if outline == "down":
            return (5 - dy) // 2
        return None
    if outline == "circle":
        p.ellipse(cx, cy, 5, 5, BLACK)
    elif outline in ("right", "left"):
        way = 1 if outline == "right" else -1
        for dx in range(-5, 6):
            half = (5 - way * dx) // 2
            if inner == "fill":
                p.line(cx + dx, cy - half, cx + dx, cy + half, BLACK)
            else:
                p.put(cx + dx, cy - half, BLACK), p.put(cx + dx, cy + half, BLACK)
        p.line(cx - 5 * way, cy - 5, cx - 5 * way, cy + 5, BLACK)
    else:
        for dy in range(-5, 6):
            half = row_span(dy)
            if inner == "fill" or dy in (-5, 5) and outline in ("square",) or \
                    (outline == "up" and dy == 5) or (outline == "down" and dy == -5):
                p.line(cx - half, cy + dy, cx + half, cy + dy, BLACK)
            else:
                p.put(cx - half, cy + dy, BLACK), p.put(cx + half, cy + dy, BLACK)
    if inner == "dot":
        p.rect(cx - 1, cy - 1, cx + 1, cy + 1, BLACK)
    if inner == "plus":
        marker_plus(p, cx, cy, BLACK)
    if inner == "cross":
        marker_cross(p, cx, cy, BLACK)


MARKER_SIZES = ["0.3", "0.4", "0.5", "0.6", "0.8", "1.0", "1.2", "1.4"]
TEXT_SIZES = ["0.5", "0.6", "0.7", "0.8", "0.9", "1.0", "1.25", "1.5"]
FONT_NAMES = ["Times New Roman", "Arial", "Courier New", "Symbol", "Wingdings"]


def marker_size(p, size):
    """A filled square of ten pixels a unit of size, centred at (28, 10)."""
    half = round(float(size) * 10) // 2
    p.rect(28 - half, 10 - half, 28 - half + round(float(size) * 10) - 1, 10 - half + round(float(size) * 10) - 1,
           BLACK)


STRIPS = [
    ("BLineType", 55, 22, [lambda p, k=k: line_pattern(p, k) for k in range(8)]),
    ("BLineSize", 50, 22, [lambda p, k=k: p.rect(4, 8 - k // 2, 45, 8 - k // 2 + k, BLACK) for k in range(5)]
     + [lambda p: text(p, 1, 7, OTHER, BLACK)]),
    ("BARROWTYPE", 50, 22, [lambda p, k=k: arrow_slot(p, k) for k in range(7)]),
    ("BFillType", 23, 23, [lambda p, k=k: fill_pattern(p, k) for k in range(10)]),
    ("BMarkerType", 23, 23, [lambda p, k=k: marker_symbol(p, k) for k in range(30)]),
    ("BMarkerSize", 57, 22, [lambda p, s=s: marker_size(p, s) for s in MARKER_SIZES]
     + [lambda p: text(p, 4, 7, OTHER, BLACK)]),
    ("BTextSize", 57, 22, [lambda p, s=s: text(p, 4, 7, s, BLACK) for s in TEXT_SIZES]
     + [lambda p: text(p, 4, 7, OTHER, BLACK)]),
    ("BTextType", 134, 22, [lambda p, s=s: text(p, 4, 7, s, BLACK) for s in FONT_NAMES]
     + [lambda p: text(p, 4, 7, OTHER, BLACK)]),
    ("BCustom", 92, 23, [lambda p: text(p, 4, 8, "Custom:", BLACK)]),
]


def strip(width, height, pictures):
    img = Image(width * len(pictures), height, LTGREY)
    for slot, picture in enumerate(pictures):
        picture(Shifted(img, slot * width, 0, None))
    return img


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    write_bmp(os.path.join(out, "BUpPalette.bmp"), attribute_palette(False).px)
    write_bmp(os.path.join(out, "BGrayed.bmp"), attribute_palette(True).px)
    for up, down, picture in TOOLS:
        write_bmp(os.path.join(out, up + ".bmp"), tool_button(picture, False).px)
        write_bmp(os.path.join(out, down + ".bmp"), tool_button(picture, True).px)
    write_bmp(os.path.join(out, "bClose.bmp"), close_box(False).px)
    write_bmp(os.path.join(out, "bClosed.bmp"), close_box(True).px)
    for name, width, height, pictures in STRIPS:
        write_bmp(os.path.join(out, name + ".bmp"), strip(width, height, pictures).px)


if __name__ == "__main__":
    main()
