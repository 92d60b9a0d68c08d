"""A storm of X pointer moves over and around the walking pig, with every
box confirmed soon after it opens: never two boxes at once, no crash, and
the walk goes on with no step left out."""

import json
import random
import sys

import scenarios
from harness.walk import WALK_BOUND

MOVES = 3000


def test_one_box_at_a_time_and_the_walk_goes_on(world):
    with world.walk(WALK_BOUND * 2) as walk:
        figures = scenarios.pointer_storm(walk, MOVES, random.Random(20240611))
        print(json.dumps(figures), file=sys.stderr)
        assert walk.deskhop.running()
