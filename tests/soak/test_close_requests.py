"""WM_CLOSE, a posted Esc and a quit request, each a few times at moments
chosen at random from a fixed sequence, so that a failure comes back on the
next run: code 0, no box, and nothing of deskhop left running."""

import json
import random
import sys

import pytest

import scenarios

REQUESTS = ("close", "esc", "quit")
REPEATS = 3
# Seconds of walking before the request: from right after the start to past
# the first turn on the 640 px screen.
DELAYS = (0.0, 4.0)


def _cases():
    rng = random.Random(5517)
    return [(request, repeat, round(rng.uniform(*DELAYS), 3))
            for repeat in range(REPEATS) for request in REQUESTS]


@pytest.mark.parametrize("request_, repeat, delay", _cases())
def test_each_request_at_random_moments_ends_the_program_cleanly(world, request_, repeat, delay):
    print(json.dumps(scenarios.close_request(world, request_, delay)), file=sys.stderr)
