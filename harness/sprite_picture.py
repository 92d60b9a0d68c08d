"""What the screen must show of the sprite, worked out from the picture that
deskhop embeds (assets/sprite.png) without deskhop's own code.

The stage mirrors the 660 x 270 picture for the right-facing sprite, keeps it
as it is for the left-facing one, and takes every tenth pixel of every tenth
row (zoom 100 of 1000). It paints the sprite over its background colour,
which the window's colour key then cuts out, so a fully transparent pixel
shows the desktop, an opaque one its own colour, and a partly transparent one
its colour blended into the key colour, unless the blend is the key colour.
"""

import functools
import os

from PIL import Image

from harness import facts

PICTURE_PATH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets",
                            "sprite.png")
KEY = facts.KEY_COLOUR
SAMPLING = facts.PICTURE_SAMPLING


@functools.lru_cache(maxsize=None)
def read_rgba_png(path=PICTURE_PATH):
    """The picture's width, height and rows, each a bytes of r, g, b, a;
    decoded once."""
    with Image.open(path) as picture:
        if picture.mode != "RGBA":
            raise ValueError(f"{path} is {picture.mode}; the sprite picture is 8-bit RGBA")
        width, height = picture.size
        data = picture.tobytes()
    stride = 4 * width
    return width, height, tuple(data[y * stride:(y + 1) * stride] for y in range(height))


def _mul_div(number, numerator, denominator):
    """Windows' MulDiv: the product divided, rounded to the nearest, halves away from 0."""
    product = number * numerator
    quotient = (abs(product) + denominator // 2) // denominator
    return quotient if product >= 0 else -quotient


@functools.lru_cache(maxsize=None)
def sprite(heading, picture=None):
    """The sprite's pixels (facts.SPRITE_SIZE) as (r, g, b, a), for heading
    "right" or "left"; worked out once for each."""
    width, height, rows = picture or read_rgba_png()
    pixels = []
    for y in range(0, height, SAMPLING):
        row = rows[y]
        line = []
        for x in range(0, width, SAMPLING):
            source = width - 1 - x if heading == "right" else x
            line.append(tuple(row[4 * source:4 * source + 4]))
        pixels.append(tuple(line))
    return tuple(pixels)


def colour_shown(pixel, desktop):
    """The colour that a sprite pixel shows on the screen over that desktop."""
    *colour, alpha = pixel
    shown = tuple(k + _mul_div(c - k, alpha, 255) for c, k in zip(colour, KEY))
    return desktop if shown == KEY else shown
