"""The pointer on the pig opens the rude box and holds the walk until OK; the
pointer on a see-through pixel of the sprite opens nothing."""

import time
import unittest

import harness as h
from harness import facts, hop_path, pointing, win32


# How long the window is watched for standing still while the box is open,
# and how long the pointer stays on the see-through corner.
WATCH = 1.0
CORNER_HOVER = 0.6
SAMPLE_MS = 120000


class MouseOver(h.DeskhopCase):
    def start(self):
        self.width, self.height = h.screen_size()
        self.deskhop = self.start_deskhop()
        self.info = h.wait_for_walker(self.deskhop)
        self.hwnd, self.pid = self.info["hwnd"], self.info["pid"]

    def aim(self):
        return pointing.aim(self.deskhop, self.info, (self.width, self.height))

    def boxes(self):
        return h.probe_one("boxes", self.pid)["boxes"]

    def hover_until_box(self, point, move=None):
        return pointing.hover_until_box(self.info, point, move)

    def assert_rude_box(self, box):
        self.assertEqual((box["title"], box["text"], box["buttons"], box["icon"], box["owner"]),
                         (facts.BOX_TITLE, facts.BOX_TEXT, ["OK"], False, self.hwnd))

    def test_pig_under_the_pointer_opens_one_box_and_stands_until_ok(self):
        self.start()
        sampler = self.stream("sample", self.hwnd, SAMPLE_MS)
        point = self.aim()

        self.assert_rude_box(self.hover_until_box(point))
        held = h.window_info(self.hwnd)["rect"]
        seen = len(h.positions(sampler.lines()))
        # Moving on inside the sprite opens nothing more.
        h.pointer_to_window(self.info["x11_window"], point[0] + 2, point[1] + 1)
        h.pointer_to_window(self.info["x11_window"], *point)
        lines = sampler.wait_until(lambda lines: len(h.positions(lines)) > seen, WATCH)
        boxes = self.boxes()
        self.assertEqual(len(boxes), 1, f"boxes: {boxes}")
        self.assertEqual(h.positions(lines)[seen - 1:], [(held["left"], held["top"])],
                         "the window moved while the box was open")

        h.probe("press", boxes[0]["hwnd"], win32.IDOK)
        lines = sampler.wait_until(lambda lines: len(h.positions(lines)) > seen, h.START_BOUND)
        walked = h.positions(lines)
        self.assertGreater(len(walked), seen, "the window did not move on after OK")
        path = hop_path.match(walked, self.width, self.height)
        stood, went_on = path[seen - 1], path[seen]
        self.assertEqual(went_on.pauses, stood.pauses + 1,
                         f"after OK the window went from {stood} to {went_on}, "
                         f"not to the next step")

        # Leaving for the desktop and coming back opens the box again.
        h.park_pointer()
        self.assert_rude_box(self.hover_until_box(point))

    def test_see_through_corner_of_the_sprite_opens_no_box(self):
        x11_window = None

        def hover_x_pointer(dx, dy, duration):
            end = time.monotonic() + duration
            while time.monotonic() < end:
                h.pointer_to_window(x11_window, dx, dy)
                time.sleep(0.005)

        def hover_windows_cursor(dx, dy, duration):
            h.probe("hover", self.hwnd, dx, dy, int(duration * 1000))

        # The X pointer meets the see-through pixel as the desktop; Windows'
        # cursor reaches the stage there and leaves it to the stage's own test.
        for name, hover in (("X pointer", hover_x_pointer),
                            ("Windows cursor", hover_windows_cursor)):
            with self.subTest(pointer=name):
                self.assertEqual(h.wait_for_no_windows(), [])
                self.start()
                x11_window = self.info["x11_window"]
                sampler = self.stream("sample", self.hwnd, SAMPLE_MS)
                # While the walk goes right the window moves away from a
                # pointer at its top-left corner and never onto it.
                hover(0, 0, CORNER_HOVER)
                self.assertEqual(self.boxes(), [], "a box opened on the see-through corner")
                headings = {p.heading for p in hop_path.match(
                    h.positions(sampler.lines()), self.width, self.height)}
                self.assertEqual(headings, {"right"}, "the walk turned during the check")
                # The same pointer on the figure does open the box.
                point = self.aim()
                self.assert_rude_box(self.hover_until_box(
                    point, move=lambda: hover(*point, 0.05)))
                self.deskhop.end()


if __name__ == "__main__":
    unittest.main()
