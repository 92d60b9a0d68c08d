"""How a person stops the pig on Windows without Task Manager: with the
pointer resting on the pig while its box is open, Enter closes the box, a
click on the pig at once (before it has hopped from under the pointer)
activates its window, and Esc closes that; the program then ends."""

import subprocess
import unittest

import harness as h
from harness import pointing



class Stopping(h.DeskhopCase):
    def test_enter_click_and_esc_on_the_pig_end_it_with_code_0_and_no_other_box(self):
        screen = h.screen_size()
        deskhop = self.start_deskhop()
        info = h.wait_for_walker(deskhop)
        point = pointing.aim(deskhop, info, screen)
        box = pointing.hover_until_box(info, point)

        watch = self.stream("watch-exit", info["pid"], int(h.EXIT_BOUND * 1000))
        # The keys go only once the watch holds the process: a program that
        # ended before the probe had started could not be opened any more.
        opened = watch.wait_until(lambda lines: lines, h.PROBE_BOUND)
        self.assertEqual(opened[:1], [{"opened": True}], "the watch could not open the process")
        # One xdotool run, as quick as a person's hand: the pig hops on as
        # soon as the box is gone.
        subprocess.run(["xdotool", "key", "Return", "click", "1", "key", "Escape"], check=True,
                       timeout=h.PROBE_BOUND)
        outcome = watch.wait_until(lambda lines: len(lines) > 1, h.EXIT_BOUND + h.PROBE_BOUND)
        self.assertGreater(len(outcome), 1, "the watch of the process told nothing")
        outcome = outcome[-1]
        self.assertTrue(outcome["exited"], f"still running after Enter, click, Esc: {outcome}")
        self.assertEqual(outcome["code"], 0)
        others = [b for b in outcome["boxes"] if b["hwnd"] != box["hwnd"]]
        self.assertEqual(others, [], "boxes shown after the rude one")
        self.assertEqual(deskhop.wait_exit(), 0, "wine's exit code")


if __name__ == "__main__":
    unittest.main()
