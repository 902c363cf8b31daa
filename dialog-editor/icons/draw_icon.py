#!/usr/bin/env python3
"""Draws icon.ico: two linked speech cards on a dark tile, at 16, 32 and 48 pixels.

Run it again after changing the drawing: python3 draw_icon.py > icon.ico
"""
import struct
import sys

TILE = (0x1e, 0x29, 0x3b, 0xff)
CARD = (0xf8, 0xfa, 0xfc, 0xff)
ACCENT = (0x38, 0xbd, 0xf8, 0xff)
LINK = (0xfb, 0xbf, 0x24, 0xff)
CLEAR = (0, 0, 0, 0)


def pixel(u, v):
    """The colour at (u, v) in the unit square, v downwards."""
    if not (0.04 <= u <= 0.96 and 0.04 <= v <= 0.96):
        return CLEAR
    # Rounded tile corners.
    for cu, cv in ((0.16, 0.16), (0.84, 0.16), (0.16, 0.84), (0.84, 0.84)):
        if abs(u - cu) > 0 and (u < 0.16 or u > 0.84) and (v < 0.16 or v > 0.84):
            if (u - cu) ** 2 + (v - cv) ** 2 > 0.12 ** 2:
                return CLEAR
    # Upper card with its title bar, and its tail.
    if 0.14 <= u <= 0.62 and 0.14 <= v <= 0.44:
        return ACCENT if v <= 0.22 else CARD
    if 0.22 <= u <= 0.30 and 0.44 < v <= 0.52 and (v - 0.44) <= (0.30 - u):
        return CARD
    # Lower card.
    if 0.40 <= u <= 0.86 and 0.58 <= v <= 0.86:
        return ACCENT if v <= 0.66 else CARD
    # The link from the upper card's port to the lower card's.
    if 0.68 <= u <= 0.74 and 0.28 <= v <= 0.58:
        return LINK
    if 0.62 <= u <= 0.74 and 0.26 <= v <= 0.32:
        return LINK
    return TILE


def image(size):
    rows = []
    for y in range(size - 1, -1, -1):  # bitmaps run bottom-up
        row = b""
        for x in range(size):
            r, g, b, a = pixel((x + 0.5) / size, (y + 0.5) / size)
            row += bytes((b, g, r, a))
        rows.append(row)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    mask_row = ((size + 31) // 32) * 4
    return header + b"".join(rows) + b"\0" * (mask_row * size)


def ico(sizes):
    images = [image(s) for s in sizes]
    out = struct.pack("<HHH", 0, 1, len(sizes))
    offset = 6 + 16 * len(sizes)
    for s, data in zip(sizes, images):
        out += struct.pack("<BBBBHHII", s % 256, s % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return out + b"".join(images)


sys.stdout.buffer.write(ico([16, 32, 48]))
