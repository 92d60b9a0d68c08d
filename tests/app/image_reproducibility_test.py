#!/usr/bin/python3
"""Checks that the built deskhop.exe carries nothing of the machine or the
moment that built it, so that two builds of one commit are the same bytes.

The linker would write the time of the link into the header's time stamp,
and a path compiled into the code would name the folders the tree was built
in. The stamp must be the time of the commit that was built, which this test
asks git for itself, and neither the source folder nor the build folder may
occur anywhere in the image.

Usage: image_reproducibility_test.py PATH/TO/deskhop.exe SOURCE_DIR BUILD_DIR
"""

import os
import subprocess
import sys
import time
import unittest

from image_protections_test import PeImage


def commit_time(source_dir):
    """HEAD's commit time in seconds since 1970, or None outside a git tree."""
    try:
        result = subprocess.run(
            ["git", "-C", source_dir, "log", "-1", "--format=%ct"],
            capture_output=True, text=True, check=True,
        )
    except (OSError, subprocess.CalledProcessError):
        return None
    return int(result.stdout.strip())


def spellings(path):
    """The ways a folder's path can be stored: as given and resolved, in
    8-bit and UTF-16 text."""
    forms = {path.rstrip("/"), os.path.realpath(path)}
    return {form.encode(encoding) for form in forms for encoding in ("utf-8", "utf-16-le")}


class ImageReproducibility(unittest.TestCase):
    path = source_dir = build_dir = ""

    @classmethod
    def setUpClass(cls):
        with open(cls.path, "rb") as f:
            cls.data = f.read()
        cls.image = PeImage(cls.data)

    def test_time_stamp_is_the_commit_time(self):
        expected = commit_time(self.source_dir)
        if expected is None:
            self.skipTest("the source tree has no git history to compare with")
        self.assertEqual(
            self.image.time_stamp, expected,
            "image stamped %s, commit made %s" % (time.ctime(self.image.time_stamp), time.ctime(expected)),
        )

    def test_holds_no_path_of_the_build_machine(self):
        for folder in (self.source_dir, self.build_dir):
            for spelling in spellings(folder):
                with self.subTest(folder=spelling):
                    self.assertNotIn(spelling, self.data)


if __name__ == "__main__":
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    ImageReproducibility.path, ImageReproducibility.source_dir, ImageReproducibility.build_dir = sys.argv[1:4]
    del sys.argv[1:4]
    unittest.main(verbosity=2)
