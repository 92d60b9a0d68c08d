"""The window positions that deskhop goes through, worked out from the start.

The window is created centred and, under Wine, where the harness runs it,
grown to whole tiles (facts.WINDOW_SIZE_UNDER_WINE) where it stands, moved to
where no screen is (its bottom-right corner on the screen's top-left one),
shown and keyed there, moved to left 0 and then to top 90
(on Windows it is shown where it was created and moved from there), and then
hopped: every step is two moves, the horizontal one first, and a pause
follows every step. A turn is one vertical move of 90 with no pause of
its own. Each position below is the window's top-left corner after one move,
with the number of pauses made before that move, so that "the next step"
after a standstill can be told from any later one.
"""

import itertools
from typing import NamedTuple

from harness import facts

WINDOW_WIDTH, WINDOW_HEIGHT = facts.WINDOW_SIZE
GROWN_WIDTH, GROWN_HEIGHT = facts.WINDOW_SIZE_UNDER_WINE
STEP = 3
HALF_HOP_STEPS = 30
HOP_LENGTH = 2 * HALF_HOP_STEPS * STEP
TURN_SHIFT = 90
START = facts.START
# The places of the start-up, the start itself the last of them.
START_PLACES = 4


class Position(NamedTuple):
    left: int
    top: int
    pauses: int  # pauses made before this move
    heading: str  # "right" or "left": which way the sprite faces here


def _truncated_half(n):
    return int(n / 2)  # C division: towards zero


def right_turn_left(screen_width):
    """The left edge at which the walk turns back from the right edge: the
    first hop end beyond the screen width."""
    return HOP_LENGTH * (screen_width // HOP_LENGTH + 1)


LEFT_TURN_LEFT = -HOP_LENGTH


def positions(screen_width, screen_height):
    """Every position of the window from its creation on, without end."""
    centre = (_truncated_half(screen_width - WINDOW_WIDTH),
              _truncated_half(screen_height - WINDOW_HEIGHT))
    yield Position(centre[0], centre[1], 0, "right")
    yield Position(-GROWN_WIDTH, -GROWN_HEIGHT, 0, "right")
    yield Position(0, -GROWN_HEIGHT, 0, "right")
    left, top = START
    yield Position(left, top, 0, "right")
    heading, pauses = "right", 0
    while True:
        if heading == "right" and left > screen_width:
            heading, top = "left", top - TURN_SHIFT
            yield Position(left, top, pauses, heading)
            continue
        if heading == "left" and left < 0:
            heading, top = "right", top + TURN_SHIFT
            yield Position(left, top, pauses, heading)
            continue
        sideways = STEP if heading == "right" else -STEP
        for step in range(2 * HALF_HOP_STEPS):
            rising = (step < HALF_HOP_STEPS) == (heading == "right")
            left += sideways
            yield Position(left, top, pauses, heading)
            top += -STEP if rising else STEP
            yield Position(left, top, pauses, heading)
            pauses += 1


# Samples come about a millisecond apart and the window makes a move every
# few milliseconds, so two samples in a row lie a few moves apart. Two hops
# leave room for a sampler that was held up, and keep a sample from being
# matched to the same place a whole round trip later. The first sample may
# come from anywhere in the first round trip.
MATCH_HORIZON = 2 * 4 * HALF_HOP_STEPS


def round_trip_moves(screen_width):
    hops = 2 * (right_turn_left(screen_width) - LEFT_TURN_LEFT) // HOP_LENGTH
    return hops * 4 * HALF_HOP_STEPS + 2


def match(samples, screen_width, screen_height):
    """Places every sampled (left, top) on the path, each at a later point than
    the one before. Returns the matched positions, or raises AssertionError
    naming the first sample that is not a later point of the path."""
    source = positions(screen_width, screen_height)
    path = []
    matched, previous = [], -1
    for n, sample in enumerate(samples):
        horizon = MATCH_HORIZON if matched else round_trip_moves(screen_width)
        found = None
        for index in itertools.count(previous + 1):
            while index >= len(path):
                path.append(next(source))
            if (path[index].left, path[index].top) == tuple(sample):
                found = index
                break
            if index > previous + horizon:
                break
        if found is None:
            expected = [(p.left, p.top) for p in path[previous + 1:previous + 6]]
            before = (path[previous].left, path[previous].top) if previous >= 0 else None
            raise AssertionError(
                f"sample {n} at {tuple(sample)} is no later point of the path "
                f"(previous sample at {before}, path goes on with {expected}); "
                f"samples up to it: {list(map(tuple, samples[max(0, n - 5):n + 1]))}")
        matched.append(path[found])
        previous = found
    return matched


# A sampler that starts mid-walk may begin where a hop to the right crosses
# a hop to the left. The path from the start passes that point twice, the
# first sample may then be placed on the wrong pass, and the second cannot
# follow it; leaving the first few samples out places the rest.
LEADING_SAMPLES_LEFT_OUT = 4


def place_on_path(samples, screen_width, screen_height):
    """match for samples that may begin anywhere in the walk; the samples left
    out at the start come back as None."""
    for left_out in range(LEADING_SAMPLES_LEFT_OUT + 1):
        try:
            return [None] * left_out + match(samples[left_out:], screen_width, screen_height)
        except AssertionError as failure:
            last_failure = failure
    raise AssertionError(f"with the first {LEADING_SAMPLES_LEFT_OUT} samples left out, "
                         f"{last_failure}")


def turns(path):
    """How often the heading changes along matched positions (None for a
    sample that place_on_path left out)."""
    placed = [p for p in path if p is not None]
    return sum(a.heading != b.heading for a, b in zip(placed, placed[1:]))
