"""How a person stops the pig.

On Windows, without Task Manager: with the pointer resting on the pig while
its box is open, Enter closes the box, a click on the pig at once (before it
has hopped from under the pointer) activates its window, and Esc closes
that; the program then ends. Under Wine the shipped program never lets its
window become active, or Wine would hand it to the window manager, so there
the twin that keeps the window manners of Windows (deskhop_windows_manners.exe)
stands for Windows.

Under Wine the README's way is `wine taskkill /im deskhop.exe`: taskkill
without /f posts WM_CLOSE to the program's top-level windows, and the
program ends as when its window is closed."""

import os
import subprocess
import unittest

import harness as h
import readme_commands
from harness import pointing


class Stopping(h.DeskhopCase):
    @unittest.skipIf(os.environ.get("DESKHOP_DESKTOP", "bare") != "bare",
                     "the twin stands for Windows, which has no X window manager")
    def test_enter_click_and_esc_on_the_pig_end_it_with_code_0_and_no_other_box(self):
        screen = h.screen_size()
        deskhop = self.start_deskhop(os.environ["DESKHOP_WINDOWS_MANNERS_EXE"])
        info = h.wait_for_walker(deskhop)
        point = pointing.aim(deskhop, info, screen)
        box = pointing.hover_until_box(info, point)
        self.assertEqual(box["owner"], info["hwnd"], "on Windows the box is owned by the pig")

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

    def test_wine_taskkill_by_image_name_ends_it_with_code_0(self):
        deskhop = self.start_deskhop()
        info = h.wait_for_walker(deskhop)
        watch = self.stream("watch-exit", info["pid"], int(h.EXIT_BOUND * 1000))
        opened = watch.wait_until(lambda lines: lines, h.PROBE_BOUND)
        self.assertEqual(opened[:1], [{"opened": True}], "the watch could not open the process")
        # The README names the program as the release ships it.
        command = readme_commands.readme_command("wine taskkill")
        self.assertEqual(os.path.basename(os.environ["DESKHOP_EXE"]), command[-1])
        taskkill = h.WindowsProgram(*command[1:])
        self.assertEqual(taskkill.wait_exit(h.PROBE_BOUND), 0, "taskkill's own exit code")
        outcome = watch.wait_until(lambda lines: len(lines) > 1, h.EXIT_BOUND + h.PROBE_BOUND)[-1]
        self.assertTrue(outcome.get("exited"), f"still running after taskkill: {outcome}")
        self.assertEqual(outcome["code"], 0)
        self.assertEqual(outcome["boxes"], [], "boxes shown on the way out")
        self.assertEqual(deskhop.wait_exit(), 0, "wine's exit code")


if __name__ == "__main__":
    unittest.main()
