"""WM_CLOSE, a posted Esc and a quit request, each a few times at moments
chosen at random from a fixed sequence, so that a failure comes back on the
next run: code 0, no box, and nothing of deskhop left running."""

import json
import random
import sys
import unittest

import harness as h
import scenarios

REQUESTS = ("close", "esc", "quit")
REPEATS = 3
# Seconds of walking before the request: from right after the start to past
# the first turn on the 640 px screen.
DELAYS = (0.0, 4.0)


class CloseRequests(h.DeskhopCase):
    def test_each_request_at_random_moments_ends_the_program_cleanly(self):
        rng = random.Random(5517)
        for repeat in range(REPEATS):
            for request in REQUESTS:
                delay = rng.uniform(*DELAYS)
                with self.subTest(request=request, repeat=repeat, delay=round(delay, 3)):
                    self.assertEqual(h.wait_for_no_windows(), [])
                    print(json.dumps(scenarios.close_request(request, delay)), file=sys.stderr)


if __name__ == "__main__":
    unittest.main()
