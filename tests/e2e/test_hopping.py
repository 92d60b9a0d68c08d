"""The pig hops: the window follows the path worked out from (0, 90), turns
at both screen edges with a sprite that faces the new way, and the program
ends cleanly when its window is asked to close."""

import pytest

from harness import EXIT_BOUND, START_BOUND, WINDOW_MANAGERS, facts, hop_path, positions, stills

pytestmark = pytest.mark.desktops(*WINDOW_MANAGERS)

# A walk from the start to the left turn and back takes a few seconds on any
# usual screen; this only stops a walk that never gets there.
WALK_BOUND = 90.0
# Still shots taken of each heading before a mismatch counts.
SHOT_TRIES = 5


def test_walk_follows_the_path_turns_at_both_edges_and_mirrors_the_sprite(world):
    width, height = world.probe.screen_size()
    turn_right, turn_left = hop_path.right_turn_left(width), hop_path.LEFT_TURN_LEFT
    walk = world.walk(WALK_BOUND)
    deskhop, info, sampler = walk.deskhop, walk.info, walk.sampler

    def shot_while(heading):
        # A shot can catch the window a moment after a move, before it has
        # repainted the strip that the move brought onto the screen; a later
        # still shot then shows the sprite whole.
        for _ in range(SHOT_TRIES):
            shot, rect = stills.frozen_shot_facing(world, deskhop, info, sampler, heading,
                                                   (width, height), size=facts.SPRITE_SIZE,
                                                   bound=WALK_BOUND)
            mismatches = stills.sprite_mismatches(shot, rect, heading)
            if not mismatches:
                break
        return rect, mismatches, stills.fringe(shot, rect, heading)

    sampler.wait_until(positions, START_BOUND)
    before = shot_while("right")
    sampler.wait_until(lambda lines: any(p[0] > width for p in positions(lines)), WALK_BOUND)
    after = shot_while("left")
    sampler.wait_until(lambda lines: any(p[0] == turn_left for p in positions(lines))
                       and positions(lines)[-1][0] >= 0, WALK_BOUND)
    samples = sampler.stop()

    rects = [s for s in samples if "left" in s]
    assert rects, "no sample of the window's rectangle"
    sizes = {(s["right"] - s["left"], s["bottom"] - s["top"]) for s in rects}
    assert sizes == {facts.WINDOW_SIZE_UNDER_WINE}, "the window changed its size"
    walked = positions(samples)
    hop_path.match(walked, width, height)
    lefts = [left for left, _ in walked]
    assert (max(lefts), min(lefts)) == (turn_right, turn_left), \
        f"turns on a {width} px screen; samples {walked[:3]} ... {walked[-3:]}"

    # Before the first turn the sprite faces right, after it left: each shows
    # on the screen as the picture, mirrored or not, says. Either way round,
    # every pixel of the window shows the desktop or the opaque sprite: no
    # edge blended with the key colour.
    for heading, (rect, mismatches, fringe) in (("right", before), ("left", after)):
        assert mismatches[:10] == [], (f"{len(mismatches)} pixels of the sprite facing "
                                       f"{heading} show otherwise (x, y, seen, expected); "
                                       f"window at {rect}")
        assert fringe[:10] == [], (f"{len(fringe)} pixels of the window facing {heading} show "
                                   f"neither the desktop nor the opaque sprite (x, y, seen); "
                                   f"window at {rect}")


@pytest.mark.parametrize("request_", ["esc", "close", "quit"])
def test_close_requests_end_the_program_with_code_0_and_no_box(world, request_):
    walk = world.walk()
    deskhop, info = walk.deskhop, walk.info
    outcome = world.probe.one("post", info["hwnd"], request_, int(EXIT_BOUND * 1000))
    assert outcome["boxes"] == [], f"boxes shown after {request_}"
    assert outcome["exited"], f"still running after {request_}: {outcome}"
    assert outcome["code"] == 0
    assert deskhop.wait_exit() == 0, f"wine's exit code after {request_}"
