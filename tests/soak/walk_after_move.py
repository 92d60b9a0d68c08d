"""Where the window goes after another process has moved it mid-hop.

The walker keeps no position: every step reads the window's edges afresh, so
after the move the hop carries on, step for step, from the new place. Moves
from outside reach the window only while the walker pauses, so the new place
is where the next step starts. hop_path works the path out from the start;
this works out the rest of the hop from wherever the window was put, and the
hop after it, which the places chosen for the move keep clear of any turn.
"""

from harness.hop_path import HALF_HOP_STEPS, STEP

HOP_STEPS = 2 * HALF_HOP_STEPS


def moves_from(place, heading, steps_done):
    """The window's top-left after each move that follows, from place, when
    steps_done steps of the walk had been made before it was put there: the
    rest of that hop and the whole of the next one, each step a horizontal
    move and then a vertical one."""
    left, top = place
    sideways = STEP if heading == "right" else -STEP
    moves = []
    for step in range(steps_done % HOP_STEPS, 2 * HOP_STEPS):
        rising = (step % HOP_STEPS < HALF_HOP_STEPS) == (heading == "right")
        left += sideways
        moves.append((left, top))
        top += -STEP if rising else STEP
        moves.append((left, top))
    return moves


def follows_on(samples, place, heading, steps_done):
    """Whether the samples, in order, are place and then the moves after it,
    with none missed at the start: the sampler may miss a move now and then,
    but the first sample lies at most one step on."""
    expected = [tuple(place)] + moves_from(place, heading, steps_done)
    index = -1
    for n, sample in enumerate(samples):
        try:
            index = expected.index(tuple(sample), index + 1)
        except ValueError:
            return False
        if n == 0 and index > 2:
            return False
    return True
