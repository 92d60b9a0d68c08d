"""openbox, held up for a while as the pig hops, settles again: within a
while of going on it is back under the share of a core that it takes when
nothing is asked of it. It measures a share of a core, so it runs on a quiet
machine (ctest RUN_SERIAL)."""

import signal
import time

import pytest

from harness import processes
from harness.desktops import window_manager_process

pytestmark = pytest.mark.desktops("openbox")

# openbox is held up this long, then has this long to come back under the
# share of one core that it takes when nothing is asked of it.
STALL = 5.0
SETTLE_BOUND = 30.0
SETTLED_SHARE = 0.05
SHARE_WINDOW = 3.0


def test_openbox_held_up_for_a_while_settles_again_while_the_pig_hops(world, desktop_kind):
    openbox = window_manager_process(desktop_kind, world.display)
    world.walk()
    processes.send(openbox, signal.SIGSTOP)
    try:
        time.sleep(STALL)
    finally:
        processes.send(openbox, signal.SIGCONT)
    resumed = time.monotonic()
    readings = [(resumed, processes.processor_seconds(openbox))]
    shares = []
    while readings[-1][0] - resumed < SETTLE_BOUND:
        time.sleep(0.5)
        readings.append((time.monotonic(), processes.processor_seconds(openbox)))
        start = next(r for r in readings if r[0] >= readings[-1][0] - SHARE_WINDOW - 0.01)
        if readings[-1][0] - start[0] >= SHARE_WINDOW:
            share = (readings[-1][1] - start[1]) / (readings[-1][0] - start[0])
            shares.append((round(readings[-1][0] - resumed, 1), round(share, 3)))
            if share < SETTLED_SHARE:
                return
    pytest.fail(f"openbox still above {SETTLED_SHARE:.0%} of a core {SETTLE_BOUND:.0f} s after "
                f"a {STALL:.0f} s stall; (seconds after, share over {SHARE_WINDOW:.0f} s): "
                f"{shares}")
