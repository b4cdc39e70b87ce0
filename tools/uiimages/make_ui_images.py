#!/usr/bin/env python3
"""Writes the toolkit's own images into res/ (the AppRes folder layout).

res/res/CtrlBorder.png: the control border, one column of four 16 x 16 cells at LD. Each cell is
a nine-patch whose border is a quarter of the cell (4 pixels): a rounded frame 2 pixels wide with
a corner radius of 4, anti-aliased by 4 x 4 supersampling, transparent inside. Cell 0 is the
normal frame (grey), cell 1 the lit one (blue), cell 2 the pressed one (dark blue), cell 3 the
disabled one (light grey), the order of a drawable's four states.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "instruments"))
from make_instruments import png  # noqa: E402

CELL = 16
FRAME_COLOURS = [(0x9e, 0x9e, 0x9e), (0x2a, 0x7f, 0xe0), (0x1a, 0x56, 0xb0), (0xc8, 0xc8, 0xc8)]
RADIUS = 4.0
WIDTH = 2.0


def inside_round_rect(x, y, left, top, right, bottom, radius):
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius


def coverage(x, y):
    hits = 0
    for sy in range(4):
        for sx in range(4):
            px, py = x + (sx + 0.5) / 4, y + (sy + 0.5) / 4
            outer = inside_round_rect(px, py, 0, 0, CELL, CELL, RADIUS)
            inner = inside_round_rect(px, py, WIDTH, WIDTH, CELL - WIDTH, CELL - WIDTH, RADIUS - WIDTH)
            hits += outer and not inner
    return hits * 255 // 16


def cell_rows(colour):
    rows = []
    for y in range(CELL):
        row = bytearray()
        for x in range(CELL):
            row += bytes(colour) + bytes((coverage(x, y),))
        rows.append(bytes(row))
    return rows


def ctrl_border_png():
    """The PNG bytes of res/res/CtrlBorder.png (tools/images writes them with its own images)."""
    rows = []
    for colour in FRAME_COLOURS:
        rows += cell_rows(colour)
    return png(CELL, rows)


def main():
    res = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "res", "res")
    os.makedirs(res, exist_ok=True)
    with open(os.path.join(res, "CtrlBorder.png"), "wb") as f:
        f.write(ctrl_border_png())


if __name__ == "__main__":
    main()
