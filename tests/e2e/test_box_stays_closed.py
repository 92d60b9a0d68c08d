"""The box closed with Return stays closed once the pointer has gone from the
pig, on every kind of desktop, under each Wine. Wine sees the
pointer only over its own windows; over another program's window it keeps
the last place it saw, and Wine 10 tells a window that moves under that place
that the mouse moved there. The pointer goes from the pig to an xterm,
straight or across the box, or stays on the pig and moves within it; in none
of these may a new box be open 2 s after Return."""

import time
from contextlib import contextmanager

import pytest

from harness import START_BOUND, WINDOW_MANAGERS, aiming, hop_path, sprite_picture, win32
from harness.waiting import wait_until
from harness.facts import SPRITE_SIZE
from harness.xterm import xterm

pytestmark = pytest.mark.desktops(*WINDOW_MANAGERS)

# After Return, how long the walk goes on before the boxes are counted: a box
# that came back did so 20-100 ms after the close.
AFTER_CLOSE = 2.0
XTERM_COLOUR = "#00ff00"
# Steps of the way across the box, and the pause between them.
CROSSING_STEPS = 8
CROSSING_PAUSE = 0.02
# How long the box stays open with the pointer where it went.
OPEN_FOR = 0.5
# How long the box may take to get the keyboard by itself before it is given
# the keyboard as a user's choice would (XDisplay.hand_the_keys_to).
KEYS_BOUND = 3.0
# Tries of the way that leaves the pointer on the pig, when the pig itself
# carried the figure from under the pointer and back before it went.
CARRIED_TRIES = 3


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
    """Gives the screen point where the pointer rested on the pig."""
    # Moved a pixel on from where it rests, as the pig takes its first steps:
    # still on it. Then away at once, before the pig has hopped from under it:
    # a pig that carries the pointer across a see-through gap of the sprite
    # and back onto the figure has been left and come back to, and may ask
    # again, and how far it gets in a pause depends on how busy the machine
    # is. The X server hands Wine the two moves in the order they were made,
    # so the move within the pig still reaches it first.
    x, y = world.x.pointer_location()
    world.x.pointer_to(x + 1, y)
    world.x.park_pointer()
    return x + 1, y


WAYS = {
    "straight to an xterm": (straight_to_the_xterm, None),
    "across the box to an xterm": (across_the_box, None),
    "still on the pig, moved within it": (stays_on_the_pig, within_the_pig_after_return),
}


def on_the_figure(heading, x, y):
    """Whether (x, y) of the window is a pixel of the figure that the stage
    hits, for the sprite that faces that way."""
    width, height = SPRITE_SIZE
    return 0 <= x < width and 0 <= y < height and sprite_picture.sprite(heading)[y][x][3] != 0


def carried_off_and_back(stood, stands, at, screen):
    """Whether the walk from where the pig stood (at the closed box) to where
    it stands now (at a new box) took the figure from under a pointer that
    rested at `at` on the screen and brought it back: the pig was then left
    and come back to, and the new box is its due."""
    walk = hop_path.positions(*screen)
    for _ in range(hop_path.round_trip_moves(screen[0])):
        place = next(walk)
        if (place.left, place.top) == (stood["left"], stood["top"]):
            break
    else:
        return False
    left_it = False
    for _ in range(hop_path.MATCH_HORIZON):
        place = next(walk)
        under = on_the_figure(place.heading, at[0] - place.left, at[1] - place.top)
        if (place.left, place.top) == (stands["left"], stands["top"]):
            return left_it and under
        left_it = left_it or not under
    return False


@pytest.mark.parametrize("way", list(WAYS))
def test_a_box_closed_with_return_stays_closed(world, way):
    before_return, after_return = WAYS[way]
    deskhop = world.start_deskhop()
    info = world.probe.wait_for_walker(deskhop)
    screen = world.probe.screen_size()
    # Aimed before the xterm opens: the aim tells the pig from the desktop.
    point = aiming.aim(world, deskhop, info, screen)
    with xterm_rect(world) as term:
        for _ in range(CARRIED_TRIES):
            box = aiming.hover_until_box(world, info, point)
            pig = world.probe.window_info(info["hwnd"])["rect"]
            before_return(world, term, pig, world.probe.window_info(box["hwnd"])["rect"])
            time.sleep(OPEN_FOR)
            if not wait_until(lambda: world.x.box_has_the_keys(info["x11_window"]), KEYS_BOUND):
                # A new box may be left without the keys (seen under marco,
                # and on a bare display, on a loaded machine); a user would
                # pick it first.
                world.x.hand_the_keys_to(world.probe.window_info(box["hwnd"])["x11_window"])
            assert wait_until(lambda: world.x.box_has_the_keys(info["x11_window"]), START_BOUND), \
                "the box did not get the keyboard"
            world.x.keys("Return")
            rest = None
            if after_return:
                rest = after_return(world, point)
            time.sleep(AFTER_CLOSE)
            left_open = world.probe.boxes(info["pid"])
            stands = world.probe.window_info(info["hwnd"])["rect"]
            world.x.park_pointer()
            new = [b for b in left_open if b["hwnd"] != box["hwnd"]]
            # On a busy machine the pig may hop on far enough before the
            # pointer goes; a box it earned that way tells nothing.
            if not (new and rest and carried_off_and_back(pig, stands, rest, screen)):
                break
            for extra in new:
                world.probe.run("press", extra["hwnd"], win32.IDOK)
    assert not new, (f"{len(new)} new box(es) open {AFTER_CLOSE} s after Return: {new}; the pig "
                     f"stood at {pig} and stands at {stands}; the pointer rested at {rest}")
    assert not left_open, f"Return did not close the box: {left_open}"
