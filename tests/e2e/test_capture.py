"""The run command's pictures of the pig (harness/capture.py): the
still shows the whole sprite where the window is, facing the way it says, and
the animation holds the hop, cut to the band that the pig travels."""

import os
import subprocess
import tempfile
import time
import unittest

import harness as h
from harness import capture, facts, stills


# Long enough for a few hops' worth of frames.
RECORDING = 1.5


class Capture(h.DeskhopCase):
    def setUp(self):
        super().setUp()
        self.deskhop = self.start_deskhop()
        self.info = h.wait_for_walker(self.deskhop)
        self.pid = self.deskhop.proc.pid

    def test_still_shows_the_whole_sprite_as_the_picture_says(self):
        still = capture.whole_pig(self.pid, bound=h.START_BOUND)
        rect = {"left": still.x, "top": still.y}
        mismatches = stills.sprite_mismatches(still.frame, rect, still.heading)
        self.assertEqual(mismatches[:10], [], f"{len(mismatches)} pixels of the sprite facing "
                         f"{still.heading} at ({still.x}, {still.y}) show otherwise")

    def test_animation_holds_frames_of_the_band_with_the_pig_moving(self):
        with tempfile.TemporaryDirectory(prefix="e2e-capture-") as folder:
            recorder = capture.Recorder(self.pid, folder)
            time.sleep(RECORDING)
            recorder.stop()
            top, bottom = recorder.band()
            places = {place for _, _, place in recorder.frames if place}
            self.assertGreater(len(places), 1, "the pig stood still in every frame")
            for x, y in places:
                self.assertTrue(top <= y and y + facts.SPRITE_SIZE[1] <= bottom, (x, y, top, bottom))
            gif = os.path.join(folder, "run.gif")
            count, size = capture.write_gif(recorder, gif, (top, bottom))
            shown = subprocess.run(["identify", "-format", "%W %H\n", gif], check=True,
                                   capture_output=True, text=True).stdout.split("\n")
            self.assertEqual(len([line for line in shown if line]), count)
            self.assertEqual(shown[0], f"{size[0]} {bottom - top}")


if __name__ == "__main__":
    unittest.main()
