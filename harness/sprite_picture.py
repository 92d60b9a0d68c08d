"""What the screen must show of the sprite, worked out from the picture that
deskhop embeds (assets/sprite.png) without deskhop's own code.

The stage mirrors the 660 x 270 picture for the right-facing sprite, keeps it
as it is for the left-facing one, and takes every tenth pixel of every tenth
row (zoom 100 of 1000). It paints the sprite over its background colour,
which the window's colour key then cuts out, so a fully transparent pixel
shows the desktop, an opaque one its own colour, and a partly transparent one
its colour blended into the key colour, unless the blend is the key colour.
"""

import os
import struct
import zlib

from harness import facts

PICTURE_PATH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets",
                            "sprite.png")
KEY = facts.KEY_COLOUR
SAMPLING = facts.PICTURE_SAMPLING


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def read_rgba_png(path=PICTURE_PATH):
    """The rows of an 8-bit RGBA, non-interlaced PNG, each a bytes of r, g, b, a."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path} is no PNG")
    offset, compressed, header = 8, b"", None
    while offset + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[offset:offset + 8])
        body = data[offset + 8:offset + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            compressed += body
        elif kind == b"IEND":
            break
        offset += 12 + length
    width, height, depth, colour_type, _, _, interlace = header
    if (depth, colour_type, interlace) != (8, 6, 0):
        raise ValueError(f"{path}: depth {depth}, colour type {colour_type}, "
                         f"interlace {interlace}; only 8-bit RGBA, not interlaced, is read")
    raw, stride, rows = zlib.decompress(compressed), 4 * width, []
    previous = bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, row = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = row[i - 4] if i >= 4 else 0
            up = previous[i]
            corner = previous[i - 4] if i >= 4 else 0
            if kind == 1:
                row[i] = (row[i] + left) & 0xFF
            elif kind == 2:
                row[i] = (row[i] + up) & 0xFF
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                row[i] = (row[i] + _paeth(left, up, corner)) & 0xFF
        rows.append(bytes(row))
        previous = row
    return width, height, rows


def _mul_div(number, numerator, denominator):
    """Windows' MulDiv: the product divided, rounded to the nearest, halves away from 0."""
    product = number * numerator
    quotient = (abs(product) + denominator // 2) // denominator
    return quotient if product >= 0 else -quotient


def sprite(heading, picture=None):
    """The sprite's pixels (facts.SPRITE_SIZE) as (r, g, b, a), for heading "right" or "left"."""
    width, height, rows = picture or read_rgba_png()
    pixels = []
    for y in range(0, height, SAMPLING):
        row = rows[y]
        line = []
        for x in range(0, width, SAMPLING):
            source = width - 1 - x if heading == "right" else x
            line.append(tuple(row[4 * source:4 * source + 4]))
        pixels.append(line)
    return pixels


def on_screen(pixel, desktop):
    """The colour that a sprite pixel shows on the screen over that desktop."""
    *colour, alpha = pixel
    shown = tuple(k + _mul_div(c - k, alpha, 255) for c, k in zip(colour, KEY))
    return desktop if shown == KEY else shown
