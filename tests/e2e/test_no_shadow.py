"""The pig leaves nothing on the screen but itself, on every desktop, those
whose compositors draw window shadows (marco, metacity) or keep something of
a window that has gone (xfwm4's) included: no shadow of its window, no trail
of one along the hops, and nothing of the window it starts in, whose shadow
would fall below the start place, where the hopping window never goes and
nothing repaints it. Counted as stray pixels over the whole screen: pixels
that show neither the desktop nor the sprite where it stands, in still shots
taken while the program is held, over several starts, since the start's
window is met by the compositor, or not, by the luck of the moment."""

import statistics
import time

import pytest

from harness import WINDOW_MANAGERS, stills
from harness.facts import SPRITE_SIZE

pytestmark = pytest.mark.desktops(*WINDOW_MANAGERS)

STARTS = 3
SHOTS_A_START = 6
BETWEEN_SHOTS = 0.25
# Not one pixel: what the program shows is the sprite alone, the rest of its
# window keyed out. The shadow of the whole window (288 x 160) is over
# 30,000 stray pixels, a trail of one some thousands, the lower edge of the
# shadow of the window at the start place some hundreds to 3,000.
BOUND = 0


def strays_outside_the_sprite(shot, rect):
    """The smallest rectangle (left, top, right, bottom) that holds every
    pixel outside the sprite's rectangle that does not show the desktop, or
    None: where a stray is found."""
    desktop = stills.desktop_colour(shot)
    inside = (rect["left"], rect["top"], rect["left"] + SPRITE_SIZE[0],
              rect["top"] + SPRITE_SIZE[1])
    found = [(x, y) for y in range(shot.height) for x in range(shot.width)
             if not (inside[0] <= x < inside[2] and inside[1] <= y < inside[3])
             and shot.pixel(x, y) != desktop]
    if not found:
        return None
    xs, ys = [x for x, _ in found], [y for _, y in found]
    return min(xs), min(ys), max(xs) + 1, max(ys) + 1


def test_the_screen_shows_only_the_desktop_and_the_pig(world, desktop_kind):
    counts, worst = [], None
    for start in range(STARTS):
        walk = world.walk()
        for _ in range(SHOTS_A_START):
            time.sleep(BETWEEN_SHOTS)
            shot, rect = stills.frozen_shot(world, walk.deskhop, walk.info)
            counts.append(stills.stray_pixels(shot, rect, 0, shot.height))
            if counts[-1] > BOUND and worst is None:
                worst = (start + 1, rect, strays_outside_the_sprite(shot, rect))
        world.end_programs()
        assert world.probe.wait_for_no_windows() == [], "deskhop's window stays after its end"
    assert max(counts) <= BOUND, (
        f"under {desktop_kind}: stray pixels over the screen, median "
        f"{statistics.median(counts)}, worst {max(counts)} (bound {BOUND}), "
        f"{SHOTS_A_START} shots a start: {counts}; first seen in start {worst[0]}, the sprite "
        f"at {worst[1]}, those outside its rectangle within {worst[2]}")
