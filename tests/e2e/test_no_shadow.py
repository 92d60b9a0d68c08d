"""The pig looks alike on every desktop, those whose compositors draw window
shadows (marco, metacity) included: no shadow of its whole window and no
trail of one along the hops. Counted as stray pixels in the band of heights
that the pig travels: pixels that show neither the desktop nor the sprite
where it stands, in still shots taken while the program is held."""

import statistics
import time

import pytest

from harness import WINDOW_MANAGERS, stills

pytestmark = pytest.mark.desktops(*WINDOW_MANAGERS)

# The rows of the 640 x 480 screen that the pig's window crosses (its top at
# 0-90, its height 134), with the shadow's few rows above and below.
BAND = (30, 300)
SHOTS = 12
BETWEEN_SHOTS = 0.25
# On a bare display a still shot shows a few hundred stray pixels at most: a
# strip of the window that the last move brought onto the screen and that it
# has not repainted yet. The shadow of the whole window (275 x 134) is over
# 30,000, and a trail of one some thousands.
BOUND = 1000


def test_the_band_shows_only_the_desktop_and_the_pig(world, desktop_kind):
    deskhop = world.start_deskhop()
    info = world.probe.wait_for_walker(deskhop)
    counts = []
    for _ in range(SHOTS):
        time.sleep(BETWEEN_SHOTS)
        shot, rect = stills.frozen_shot(world, deskhop, info)
        counts.append(stills.stray_pixels(shot, rect, *BAND))
    assert max(counts) <= BOUND, (
        f"under {desktop_kind}: stray pixels in rows {BAND[0]}-{BAND[1] - 1}, median "
        f"{statistics.median(counts)}, worst {max(counts)} (bound {BOUND}): {counts}")
