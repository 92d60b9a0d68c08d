"""What follows Return on the box, on every kind of desktop, under each Wine.
While the box is open the pig's window is disabled, so the pig takes the
pointer for gone even where it rests on the figure. With the pointer left on
the pig, a move within the figure after Return is met anew, and a new box
opens. With the pointer gone from the pig, to an xterm (straight or
across the box) or to the bare desktop, the box stays closed: Wine sees the
pointer only over its own windows, keeps the last place it saw once the
pointer is over another program's window or none, and Wine 10 tells a window
that moves under that place that the mouse moved there."""

import time
from contextlib import contextmanager

import pytest

from harness import START_BOUND, WINDOW_MANAGERS, aiming, pig_windows
from harness.waiting import wait_until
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


def to_the_bare_desktop(world, term, pig, box):
    # Below the band of heights that the window keeps to, where no window is.
    world.x.park_pointer()


def stays_on_the_pig(world, term, pig, box):
    pass


def within_the_pig_after_return(world, info, point):
    """Puts the pointer within the figure once the box has gone and the pig
    hops again, as the first box was brought (aiming.hover_until_box: the pig
    can carry the figure from under one move before the program has it). The
    box can be gone before the program is back from it; until the pig hops
    again its window may still be disabled, and deaf to the move. A pig that
    shows a new box instead of hopping again has met the pointer resting on
    it, and needs no move."""
    stood = world.probe.window_info(info["hwnd"])["rect"]

    def back_from_the_box():
        return (world.probe.window_info(info["hwnd"])["rect"] != stood
                or world.probe.boxes(info["pid"]))

    assert wait_until(back_from_the_box, START_BOUND), \
        "the pig neither hopped again nor showed a new box after the box closed"
    if not world.probe.boxes(info["pid"]):
        aiming.hover_until_box(world, info, point)


# Each way: where the pointer goes while the box is open, what it does once
# the box has closed, and whether a new box is then the pig's due.
WAYS = {
    "straight to an xterm": (straight_to_the_xterm, None, False),
    "across the box to an xterm": (across_the_box, None, False),
    "to the bare desktop": (to_the_bare_desktop, None, False),
    "still on the pig, moved within it": (stays_on_the_pig, within_the_pig_after_return, True),
}


@pytest.mark.parametrize("way", list(WAYS))
def test_what_follows_return_on_the_box(world, way):
    while_open, after_close, box_due = WAYS[way]
    walk = world.walk()
    info = walk.info
    # Aimed before the xterm opens: the aim tells the pig from the desktop.
    point = walk.aim()
    with xterm_rect(world) as term:
        box = aiming.hover_until_box(world, info, point)
        pig = world.probe.window_info(info["hwnd"])["rect"]
        while_open(world, term, pig, world.probe.window_info(box["hwnd"])["rect"])
        time.sleep(OPEN_FOR)
        def box_has_the_keys():
            return pig_windows.box_has_the_keys(world.x, info["x11_window"])

        if not wait_until(box_has_the_keys, KEYS_BOUND):
            # A new box may be left without the keys (seen under marco, and
            # on a bare display, on a loaded machine); a user would pick it
            # first.
            world.x.hand_the_keys_to(world.probe.window_info(box["hwnd"])["x11_window"])
        assert wait_until(box_has_the_keys, START_BOUND), "the box did not get the keyboard"
        world.x.keys("Return")
        if after_close:
            assert wait_until(lambda: box["hwnd"] not in
                              [b["hwnd"] for b in world.probe.boxes(info["pid"])], START_BOUND), \
                "Return did not close the box"
            after_close(world, info, point)
        time.sleep(AFTER_CLOSE)
        left_open = world.probe.boxes(info["pid"])
        stands = world.probe.window_info(info["hwnd"])["rect"]
        world.x.park_pointer()
    assert box["hwnd"] not in [b["hwnd"] for b in left_open], \
        f"Return did not close the box: {left_open}"
    new = [b for b in left_open if b["hwnd"] != box["hwnd"]]
    if box_due:
        assert len(new) == 1, (f"{len(new)} new box(es) open {AFTER_CLOSE} s after a move within "
                               f"the pig: {new}; the pig stood at {pig} and stands at {stands}")
    else:
        assert not new, (f"{len(new)} new box(es) open {AFTER_CLOSE} s after Return: {new}; the "
                         f"pig stood at {pig} and stands at {stands}")
