"""The pig stands on the desktop: the main window's make-up, and what of it
the screen shows."""

import pytest

from harness import START_BOUND, facts, positions, stills, win32
from harness.screen import desktop_colour


# The samples go on for as long as the first one and a still shot may each
# take: the shot is placed on the path that they give.
SAMPLE_SECONDS = 2 * START_BOUND


@pytest.fixture
def walk(world):
    return world.walk(SAMPLE_SECONDS)


def test_window_is_a_frameless_owned_topmost_colour_keyed_popup(walk):
    info = walk.info
    rect, client = info["rect"], info["client"]
    assert info["class"] == facts.MAIN_WINDOW_CLASS
    assert info["visible"]
    assert info["style"] & (win32.WS_POPUP | win32.WS_VISIBLE) == \
        win32.WS_POPUP | win32.WS_VISIBLE, f"style {info['style']:#010x}"
    assert info["style"] & (win32.WS_CAPTION | win32.WS_THICKFRAME | win32.WS_SYSMENU) == 0, \
        f"style {info['style']:#010x} has a frame, caption or system menu"
    assert info["exstyle"] == win32.WS_EX_LAYERED | win32.WS_EX_TOPMOST, \
        f"extended style {info['exstyle']:#010x}"
    # Grown to whole tiles under Wine, where it runs here.
    size = facts.WINDOW_SIZE_UNDER_WINE
    assert (rect["right"] - rect["left"], rect["bottom"] - rect["top"]) == size, \
        f"window rectangle {rect}"
    assert (client["right"], client["bottom"]) == size, f"client rectangle {client}"
    # An owned window gets no taskbar button; the owner is the runtime's
    # hidden tool window.
    assert info["owner"] != 0, "the window has no owner"
    assert info["owner_class"] == facts.OWNER_CLASS
    assert info["owner_exstyle"] & win32.WS_EX_TOOLWINDOW, \
        f"owner extended style {info['owner_exstyle']:#010x}"
    assert not info["owner_visible"], "the owner window is visible"
    # Wine reads the alpha of a colour-key-only window back as 0, so only
    # the key and the flags say anything.
    assert info["layered_ok"], "GetLayeredWindowAttributes failed"
    assert (info["layered_key"], info["layered_flags"]) == \
        (facts.colorref(facts.KEY_COLOUR), win32.LWA_COLORKEY), \
        f"layered key {info['layered_key']:#010x}, flags {info['layered_flags']}"
    stages = [(c["class"], c["rect"]) for c in info["children"]]
    assert stages == [(facts.STAGE_CLASS, facts.STAGE_RECT)]


def test_screen_shows_the_pig_and_nothing_else_of_the_window(world, walk):
    walk.sampler.wait_until(positions, START_BOUND)
    shot, rect = stills.frozen_shot_facing(world, walk.deskhop, walk.info, walk.sampler, "right",
                                           walk.screen)
    desktop = desktop_colour(shot)
    assert desktop != facts.KEY_COLOUR, "the desktop is painted in the key colour"

    mismatches = stills.sprite_mismatches(shot, rect, "right")
    assert mismatches[:10] == [], (f"{len(mismatches)} pixels of the sprite show otherwise "
                                   f"than the picture (x, y, seen, expected); window at {rect}")
    sprite_w, sprite_h = facts.SPRITE_SIZE
    stray = [(x, y, shot.pixel(rect["left"] + x, rect["top"] + y))
             for y in range(facts.WINDOW_SIZE_UNDER_WINE[1])
             for x in range(facts.WINDOW_SIZE_UNDER_WINE[0])
             if (x >= sprite_w or y >= sprite_h)
             and shot.pixel(rect["left"] + x, rect["top"] + y) != desktop]
    assert stray[:10] == [], (f"{len(stray)} pixels of the window outside the sprite differ "
                              f"from the desktop {desktop}; window at {rect}")
    fringe = stills.fringe(shot, rect, "right")
    assert fringe[:10] == [], (f"{len(fringe)} pixels of the window show neither the desktop "
                               f"nor the opaque sprite (x, y, seen); window at {rect}")
    assert shot.count(facts.KEY_COLOUR) == 0, \
        f"pixels of exactly {facts.KEY_COLOUR} are on the screen"
