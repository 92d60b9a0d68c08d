"""Stray pixels in a band of a still shot: what shows neither the desktop
nor the sprite where it stands, whichever way the sprite faces. Shots are
made here from the sprite's own picture, with no Windows program."""

import pytest
from PIL import Image, ImageDraw

from harness import sprite_picture, stills
from harness.screen import Frame

DESKTOP = (0x3A, 0x6E, 0xA5)
SCREEN = (640, 480)
BAND = (30, 300)
RECT = {"left": 120, "top": 60}
# The shadow of the whole window, as a compositor draws it: a darker
# rectangle of the window's size, a few pixels down and to the right.
SHADOW_BOX = (RECT["left"] + 6, RECT["top"] + 6, RECT["left"] + 6 + 275, RECT["top"] + 6 + 134)


def shot_with_sprite(heading, shadow=False):
    image = Image.new("RGB", SCREEN, DESKTOP)
    if shadow:
        ImageDraw.Draw(image).rectangle(SHADOW_BOX[:2] + (SHADOW_BOX[2] - 1, SHADOW_BOX[3] - 1),
                                        fill=(0x13, 0x25, 0x37))
    for y, row in enumerate(sprite_picture.sprite(heading)):
        for x, pixel in enumerate(row):
            if pixel[3]:
                image.putpixel((RECT["left"] + x, RECT["top"] + y),
                               sprite_picture.colour_shown(pixel, DESKTOP))
    return Frame(image)


@pytest.mark.parametrize("heading", ["right", "left"])
def test_the_desktop_and_the_sprite_alone_leave_no_stray_pixel(heading):
    assert stills.stray_pixels(shot_with_sprite(heading), RECT, *BAND) == 0


def test_a_shadow_of_the_window_is_counted_where_the_sprite_does_not_cover_it():
    shot = shot_with_sprite("right", shadow=True)
    width, height = SHADOW_BOX[2] - SHADOW_BOX[0], SHADOW_BOX[3] - SHADOW_BOX[1]
    strays = stills.stray_pixels(shot, RECT, *BAND)
    # All of the shadow but what the sprite's own pixels cover of it.
    assert width * height - 66 * 27 <= strays <= width * height


def test_a_trail_outside_the_band_is_not_counted():
    image = shot_with_sprite("left").image
    ImageDraw.Draw(image).rectangle((0, 320, 199, 339), fill=(0, 0, 0))
    ImageDraw.Draw(image).rectangle((300, 280, 309, 289), fill=(0, 0, 0))
    assert stills.stray_pixels(Frame(image), RECT, *BAND) == 100
