"""The window moved by another process mid-hop, once on the way right and
once on the way left, at a moment chosen at random: the walk carries on from
the new place, step by step."""

import json
import random
import sys
import time

import pytest

import scenarios
from harness.walk import WALK_BOUND

# Seconds of walking after the start, or after the first turn, before the move.
MOVE_AFTER = (0.1, 1.5)
# The places and delays come from one fixed sequence, in this order.
RNG = random.Random(7031)


@pytest.mark.parametrize("heading, turns_first", [("right", 0), ("left", 1)])
def test_walk_carries_on_from_where_the_window_was_put(world, heading, turns_first):
    delay = RNG.uniform(*MOVE_AFTER)
    with world.walk(WALK_BOUND) as walk:
        if turns_first:
            walk.wait_for_turns(turns_first)
        time.sleep(delay)
        figures = scenarios.outside_move(walk, RNG)
        print(json.dumps({**figures, "delay": round(delay, 3)}), file=sys.stderr)
        assert figures["heading"] == heading
        assert walk.deskhop.running()
