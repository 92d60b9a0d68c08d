#!/usr/bin/python3
"""Builds deskhop.exe from the tree as an archive of it unpacks, with no git
history, and checks that the program says so: its version resource names no
commit, its header is dated SOURCE_DATE_EPOCH, and scripts/verify_release.sh
refuses it for want of a commit to rebuild.

Usage: tree_without_history_test.py BUILD_DIR
"""

import hashlib
import os
import re
import subprocess
import sys
import tempfile
import unittest
import zipfile

from package_test import image_time_stamp
from release import pe_image

SOURCE_TREE = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))

# 2023-11-14 22:13:20 UTC: any time that no commit of the tree has.
SOURCE_DATE_EPOCH = 1700000000
PROGRAM = "deskhop.exe"


def run(command, **options):
    result = subprocess.run(command, capture_output=True, **options)
    if result.returncode != 0:
        raise RuntimeError("%s failed:\n%s" % (command[0], result.stderr.decode(errors="replace")))
    return result.stdout


def cached_setting(build_dir, name):
    with open(os.path.join(build_dir, "CMakeCache.txt")) as f:
        return re.search(r"^%s:\w+=(.*)$" % name, f.read(), re.MULTILINE).group(1)


class TreeWithoutHistory(unittest.TestCase):
    build_dir = ""

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory(prefix="deskhop-no-history-")
        source, build = (os.path.join(cls.folder.name, name) for name in ("source", "build"))
        os.mkdir(source)
        archive = run(["git", "-C", SOURCE_TREE, "archive", "--format=tar", "HEAD"])
        subprocess.run(["tar", "-x", "-C", source], input=archive, check=True)
        env = dict(os.environ, SOURCE_DATE_EPOCH=str(SOURCE_DATE_EPOCH))
        run(["cmake", "-S", source, "-B", build,
             "-DCMAKE_TOOLCHAIN_FILE=" + os.path.join(source, "cmake", "mingw-i686.cmake"),
             "-DDESKHOP_DEPS_PREFIX=" + cached_setting(cls.build_dir, "DESKHOP_DEPS_PREFIX")], env=env)
        run(["cmake", "--build", build, "--target", "deskhop", "-j", str(os.cpu_count() or 2)], env=env)
        cls.exe_path = os.path.join(build, PROGRAM)
        with open(cls.exe_path, "rb") as f:
            cls.exe = f.read()

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def test_version_resource_says_there_was_no_history(self):
        texts = pe_image.version_texts(pe_image.load(data=self.exe))
        self.assertRegex(texts["ProductVersion"], r"^[0-9.]+ \(no git history\)$")
        self.assertEqual(texts["Comments"], "Built from a tree without git history")

    def test_header_is_dated_source_date_epoch(self):
        self.assertEqual(image_time_stamp(self.exe), SOURCE_DATE_EPOCH)

    def test_release_check_refuses_it_for_want_of_a_commit(self):
        release = os.path.join(self.folder.name, "release")
        os.mkdir(release)
        zip_path = os.path.join(release, "deskhop-win32.zip")
        with zipfile.ZipFile(zip_path, "w") as archive:
            archive.writestr(PROGRAM, self.exe)
        with open(zip_path, "rb") as f:
            zip_data = f.read()
        with open(os.path.join(release, "SHA256SUMS"), "w") as f:
            for name, data in (("deskhop-win32.zip", zip_data), (PROGRAM, self.exe)):
                f.write("%s  %s\n" % (hashlib.sha256(data).hexdigest(), name))
        result = subprocess.run(["bash", os.path.join(SOURCE_TREE, "scripts", "verify_release.sh"), zip_path],
                                capture_output=True, text=True)
        self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
        self.assertIn("deskhop.exe names no commit to rebuild; its version resource says: "
                      "Built from a tree without git history", result.stderr)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    TreeWithoutHistory.build_dir = sys.argv[1]
    del sys.argv[1]
    unittest.main(verbosity=2)
