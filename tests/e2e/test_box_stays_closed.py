"""The box closed with Return stays closed once the pointer has gone from the
pig, under openbox and on a bare display, under each Wine. Wine sees the
pointer only over its own windows; over another program's window it keeps
the last place it saw, and Wine 10 tells a window that moves under that place
that the mouse moved there. The pointer goes from the pig to an xterm,
straight or across the box, or stays on the pig and moves within it; in none
of these may a new box be open 2 s after Return."""

import time
from contextlib import contextmanager

import pytest

from harness import aiming
from harness.xterm import xterm

pytestmark = pytest.mark.desktops("bare", "openbox")

# After Return, how long the walk goes on before the boxes are counted: a box
# that came back did so 20-100 ms after the close.
AFTER_CLOSE = 2.0
XTERM_COLOUR = "#00ff00"
# Steps of the way across the box, and the pause between them.
CROSSING_STEPS = 8
CROSSING_PAUSE = 0.02
# How long the box stays open with the pointer where it went.
OPEN_FOR = 0.5
# How long a move within the pig is left to reach it: a few of its steps of
# 3 pixels, well inside the solid patch that the pointer is aimed at.
SETTLE = 0.05


def outside(rect, x, y):
    return not (rect["left"] <= x < rect["right"] and rect["top"] <= y < rect["bottom"])


@contextmanager
def xterm_rect(world):
    """An xterm of one colour at the top left of the screen; gives its
    rectangle."""
    with xterm(world, XTERM_COLOUR, "80x16+0+0") as window:
        left, top, right, bottom = world.x.rect(window)
        yield {"left": left, "top": top, "right": right, "bottom": bottom}


def spot_away_from(term, *rects):
    """A point of the xterm that none of the rectangles holds."""
    return next((x, y) for y in range(term["bottom"] - 10, term["top"] + 5, -15)
                for x in range(term["left"] + 10, term["right"] - 5, 30)
                if all(outside(r, x, y) for r in rects))


def straight_to_the_xterm(world, term, pig, box):
    world.x.pointer_to(*spot_away_from(term, pig, box))


def across_the_box(world, term, pig, box):
    middle = (box["top"] + box["bottom"]) // 2
    left, right = box["left"] + 5, box["right"] - 5
    for step in range(CROSSING_STEPS + 1):
        world.x.pointer_to(left + (right - left) * step // CROSSING_STEPS, middle)
        time.sleep(CROSSING_PAUSE)
    world.x.pointer_to(*spot_away_from(term, pig, box))


def stays_on_the_pig(world, term, pig, box):
    pass


def within_the_pig_after_return(world, point):
    # Moved a pixel on from where it rests, as the pig takes its first steps:
    # still on it. Then away, before the pig has hopped from under it: a pig
    # that carries the pointer across a see-through gap of the sprite and
    # back onto the figure has been left and come back to, and may ask again.
    x, y = world.x.pointer_location()
    world.x.pointer_to(x + 1, y)
    time.sleep(SETTLE)
    world.x.park_pointer()


WAYS = {
    "straight to an xterm": (straight_to_the_xterm, None),
    "across the box to an xterm": (across_the_box, None),
    "still on the pig, moved within it": (stays_on_the_pig, within_the_pig_after_return),
}


@pytest.mark.parametrize("way", list(WAYS))
def test_a_box_closed_with_return_stays_closed(world, way):
    before_return, after_return = WAYS[way]
    deskhop = world.start_deskhop()
    info = world.probe.wait_for_walker(deskhop)
    # Aimed before the xterm opens: the aim tells the pig from the desktop.
    point = aiming.aim(world, deskhop, info, world.probe.screen_size())
    with xterm_rect(world) as term:
        box = aiming.hover_until_box(world, info, point)
        pig = world.probe.window_info(info["hwnd"])["rect"]
        before_return(world, term, pig, world.probe.window_info(box["hwnd"])["rect"])
        time.sleep(OPEN_FOR)
        world.x.keys("Return")
        if after_return:
            after_return(world, point)
        time.sleep(AFTER_CLOSE)
        left_open = world.probe.boxes(info["pid"])
    world.x.park_pointer()
    new = [b for b in left_open if b["hwnd"] != box["hwnd"]]
    assert not new, f"{len(new)} new box(es) open {AFTER_CLOSE} s after Return: {new}"
    assert not left_open, f"Return did not close the box: {left_open}"
