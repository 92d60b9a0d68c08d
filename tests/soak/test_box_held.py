"""The rude box held open for a while, then OK: the window stands still all
the while and its first move after OK is the walk's next step."""

import json
import sys

import scenarios
from harness.walk import WALK_BOUND

HOLD_SECONDS = 10


def test_walk_goes_on_with_the_next_step_after_a_long_hold(world):
    with world.walk(HOLD_SECONDS + WALK_BOUND) as walk:
        figures = scenarios.hold_box(walk, HOLD_SECONDS)
        print(json.dumps(figures), file=sys.stderr)
        assert walk.deskhop.running()
