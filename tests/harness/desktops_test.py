"""The harness's desktop on a real Xvfb: it names a display that answers with
the screen asked for and its root painted, and it is gone after the with
block; a kind it does not know is refused before anything starts."""

import subprocess
import unittest

from harness.desktops import desktop
from harness.screen import Frame


def on(env, *command):
    return subprocess.run(command, env=env, check=True, capture_output=True, timeout=30).stdout


class Desktops(unittest.TestCase):
    def test_bare_desktop_shows_its_screen_and_ends_with_the_block(self):
        with desktop("bare", screen="320x200x24", root_colour="#102030") as d:
            env = {"PATH": "/usr/bin:/bin", **d.env()}
            self.assertEqual(on(env, "xdotool", "getdisplaygeometry").split(), [b"320", b"200"])
            root = Frame(on(env, "import", "-window", "root", "-depth", "8", "ppm:-"))
            self.assertEqual({root.pixel(0, 0), root.pixel(319, 199)}, {(0x10, 0x20, 0x30)})
        gone = subprocess.run(["xdotool", "getdisplaygeometry"], env=env, capture_output=True,
                              timeout=30)
        self.assertNotEqual(gone.returncode, 0, "the display still answers after the block")

    def test_two_desktops_at_once_get_displays_of_their_own(self):
        with desktop(screen="320x200x24") as first, desktop(screen="200x100x24") as second:
            self.assertNotEqual(first.display, second.display)
            env = {"PATH": "/usr/bin:/bin", **second.env()}
            self.assertEqual(on(env, "xdotool", "getdisplaygeometry").split(), [b"200", b"100"])

    def test_unknown_kind_is_refused(self):
        with self.assertRaisesRegex(ValueError, "bare"):
            desktop("no such window manager")


if __name__ == "__main__":
    unittest.main()
