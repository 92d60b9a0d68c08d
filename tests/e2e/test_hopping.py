"""The pig hops: the window follows the path worked out from (0, 90), turns
at both screen edges with a sprite that faces the new way, and the program
ends cleanly when its window is asked to close."""

import unittest

import harness as h
from harness import facts, hop_path, stills


# A walk from the start to the left turn and back takes a few seconds on any
# usual screen; this only stops a walk that never gets there.
WALK_BOUND = 90.0
# Still shots taken of each heading before a mismatch counts.
SHOT_TRIES = 5


class Hopping(h.DeskhopCase):
    def test_walk_follows_the_path_turns_at_both_edges_and_mirrors_the_sprite(self):
        width, height = h.screen_size()
        turn_right, turn_left = hop_path.right_turn_left(width), hop_path.LEFT_TURN_LEFT
        deskhop = self.start_deskhop()
        info = h.wait_for_walker(deskhop)
        sampler = self.stream("sample", info["hwnd"], int(WALK_BOUND * 1000))

        def shot_while(heading):
            # A shot can catch the window a moment after a move, before it has
            # repainted the strip that the move brought onto the screen; a
            # later still shot then shows the sprite whole.
            for _ in range(SHOT_TRIES):
                shot, rect = stills.frozen_shot_facing(deskhop, info, sampler, heading,
                                                  (width, height), size=facts.SPRITE_SIZE,
                                                  bound=WALK_BOUND)
                mismatches = stills.sprite_mismatches(shot, rect, heading)
                if not mismatches:
                    break
            return rect, mismatches, stills.fringe(shot, rect, heading)

        sampler.wait_until(h.positions, h.START_BOUND)
        before = shot_while("right")
        sampler.wait_until(lambda lines: any(p[0] > width for p in h.positions(lines)),
                           WALK_BOUND)
        after = shot_while("left")
        sampler.wait_until(lambda lines: any(p[0] == turn_left for p in h.positions(lines))
                           and h.positions(lines)[-1][0] >= 0, WALK_BOUND)
        samples = sampler.stop()

        rects = [s for s in samples if "left" in s]
        self.assertTrue(rects, "no sample of the window's rectangle")
        sizes = {(s["right"] - s["left"], s["bottom"] - s["top"]) for s in rects}
        self.assertEqual(sizes, {facts.WINDOW_SIZE}, "the window changed its size")
        walked = h.positions(samples)
        hop_path.match(walked, width, height)
        lefts = [left for left, _ in walked]
        self.assertEqual((max(lefts), min(lefts)), (turn_right, turn_left),
                         f"turns on a {width} px screen; samples {walked[:3]} ... {walked[-3:]}")

        # Before the first turn the sprite faces right, after it left: each
        # shows on the screen as the picture, mirrored or not, says.
        # Either way round, every pixel of the window shows the desktop or
        # the opaque sprite: no edge blended with the key colour.
        for heading, (rect, mismatches, fringe) in (("right", before), ("left", after)):
            self.assertEqual(mismatches[:10], [],
                             f"{len(mismatches)} pixels of the sprite facing {heading} show "
                             f"otherwise (x, y, seen, expected); window at {rect}")
            self.assertEqual(fringe[:10], [],
                             f"{len(fringe)} pixels of the window facing {heading} show neither "
                             f"the desktop nor the opaque sprite (x, y, seen); window at {rect}")

    def test_close_requests_end_the_program_with_code_0_and_no_box(self):
        for request in ("esc", "close", "quit"):
            with self.subTest(request=request):
                self.assertEqual(h.wait_for_no_windows(), [])
                deskhop = self.start_deskhop()
                info = h.wait_for_walker(deskhop)
                outcome = h.probe_one("post", info["hwnd"], request, int(h.EXIT_BOUND * 1000))
                self.assertEqual(outcome["boxes"], [], f"boxes shown after {request}")
                self.assertTrue(outcome["exited"], f"still running after {request}: {outcome}")
                self.assertEqual(outcome["code"], 0)
                self.assertEqual(deskhop.wait_exit(), 0, f"wine's exit code after {request}")


if __name__ == "__main__":
    unittest.main()
