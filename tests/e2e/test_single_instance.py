"""Only one copy runs: later starts end at once with code 0 and show nothing,
and the running copy goes on as if nothing had happened."""

import time
import unittest

import harness as h
from harness import facts, hop_path


COPIES = 10
WATCH_MS = 60000


class SingleInstance(h.DeskhopCase):
    def test_second_copy_exits_silently_and_the_first_walks_on(self):
        width, height = h.screen_size()
        first = self.start_deskhop()
        info = h.wait_for_walker(first)
        sampler = self.stream("sample", info["hwnd"], WATCH_MS)
        watcher = self.stream("watch-windows", facts.MAIN_WINDOW_CLASS, WATCH_MS)
        watcher.wait_until(lambda lines: lines, h.START_BOUND)

        second = self.start_deskhop()
        self.assertEqual(second.wait_exit(), 0, "exit code of the second copy")
        moved_before = len(h.positions(sampler.lines()))
        walked = h.positions(sampler.wait_until(
            lambda lines: len(h.positions(lines)) > moved_before + 10, h.START_BOUND))
        windows = watcher.stop()

        shown = [w for w in windows if w["hwnd"] != info["hwnd"] and w["visible"]]
        self.assertEqual(shown, [], "the second copy showed a window")
        self.assertGreater(len(walked), moved_before + 10,
                           "the first copy's window stopped moving")
        hop_path.match(walked, width, height)
        self.assertTrue(first.running())
        self.assertEqual(h.probe_one("boxes", info["pid"])["boxes"], [])

    def test_new_start_after_the_first_copy_ended_runs(self):
        first = self.start_deskhop()
        h.wait_for_walker(first)
        first.end()
        self.assertEqual(h.wait_for_no_windows(), [], "the ended copy's window stayed")
        again = self.start_deskhop()
        info = h.wait_for_walker(again)
        self.assertTrue(info["visible"])
        self.assertTrue(again.running(), "the new start ended")

    def test_copies_started_together_leave_exactly_one_running(self):
        copies = [self.start_deskhop() for _ in range(COPIES)]
        end = time.monotonic() + h.START_BOUND + h.EXIT_BOUND
        while sum(c.running() for c in copies) > 1 and time.monotonic() < end:
            time.sleep(0.05)
        running = [c for c in copies if c.running()]
        codes = [c.proc.returncode for c in copies if not c.running()]
        self.assertEqual(len(running), 1, f"copies still running; exit codes of the others {codes}")
        self.assertEqual(codes, [0] * (COPIES - 1))
        info = h.wait_for_walker(running[0])
        visible = [w for w in h.main_windows() if w["visible"]]
        self.assertEqual([w["hwnd"] for w in visible], [info["hwnd"]])


if __name__ == "__main__":
    unittest.main()
