"""The window moved by another process mid-hop, once on the way right and
once on the way left, at a moment chosen at random: the walk carries on from
the new place, step by step."""

import json
import random
import sys
import time
import unittest

import harness as h
import sampled_walk
import scenarios

# Seconds of walking after the start, or after the first turn, before the move.
MOVE_AFTER = (0.1, 1.5)


class OutsideMove(h.DeskhopCase):
    def test_walk_carries_on_from_where_the_window_was_put(self):
        rng = random.Random(7031)
        for heading, turns_first in (("right", 0), ("left", 1)):
            delay = rng.uniform(*MOVE_AFTER)
            with self.subTest(heading=heading, delay=round(delay, 3)):
                self.assertEqual(h.wait_for_no_windows(), [])
                with sampled_walk.walking(sampled_walk.WALK_BOUND) as walk:
                    if turns_first:
                        sampled_walk.wait_for_turns(walk, turns_first)
                    time.sleep(delay)
                    figures = scenarios.outside_move(walk, rng)
                    print(json.dumps(figures), file=sys.stderr)
                    self.assertEqual(figures["heading"], heading)
                    self.assertTrue(walk.deskhop.running())


if __name__ == "__main__":
    unittest.main()
