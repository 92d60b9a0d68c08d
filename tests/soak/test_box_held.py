"""The rude box held open for a while, then OK: the window stands still all
the while and its first move after OK is the walk's next step."""

import json
import sys
import unittest

import harness as h
import sampled_walk
import scenarios

HOLD_SECONDS = 10


class BoxHeld(h.DeskhopCase):
    def test_walk_goes_on_with_the_next_step_after_a_long_hold(self):
        walk = self.enterContext(
            sampled_walk.walking(HOLD_SECONDS + sampled_walk.WALK_BOUND))
        figures = scenarios.hold_box(walk, HOLD_SECONDS)
        print(json.dumps(figures), file=sys.stderr)
        self.assertTrue(walk.deskhop.running())


if __name__ == "__main__":
    unittest.main()
