#!/usr/bin/python3
"""Packs the release with CPack, twice, into folders of its own, and checks
what a Windows user downloads: one zip that opens to deskhop.exe and its
read-me, the checksums beside it, the version in every place, and bytes that
do not depend on when, where or in which time zone the packing ran.

Usage: package_test.py CPACK CPackConfig.cmake PATH/TO/deskhop.exe VERSION
"""

import hashlib
import os
import subprocess
import sys
import tempfile
import time
import unittest
import zipfile

from release import pe_image

SOURCE_TREE = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))

# Two time zones far apart: an archiver that writes local times gives
# different bytes in each.
TIME_ZONES = ("UTC0", "XST-14")
# The packing signs when these are set; this test packs the unsigned release.
SIGNING_SETTINGS = ("DESKHOP_SIGNING_PKCS12", "DESKHOP_SIGNING_PASSWORD_FILE", "DESKHOP_SIGNING_PASSWORD", "DESKHOP_TIMESTAMP_URL")
ENTRY_MODES = {"README.txt": 0o100644, "deskhop.exe": 0o100755}


def image_time_stamp(image):
    """The COFF header's time stamp."""
    return pe_image.load(data=image).FILE_HEADER.TimeDateStamp


def zip_date_time(seconds):
    """A time as a zip entry stores it: UTC, to two seconds."""
    year, month, day, hour, minute, second = time.gmtime(seconds)[:6]
    return (year, month, day, hour, minute, second - second % 2)


def sha256(data):
    return hashlib.sha256(data).hexdigest()


class ReleasePackage(unittest.TestCase):
    cpack = config = exe_path = version = ""

    @classmethod
    def setUpClass(cls):
        cls.folders = [tempfile.TemporaryDirectory(prefix="deskhop-package-") for _ in TIME_ZONES]
        unsigned = {name: value for name, value in os.environ.items() if name not in SIGNING_SETTINGS}
        cls.outputs = []
        for folder, zone in zip(cls.folders, TIME_ZONES):
            result = subprocess.run(
                [cls.cpack, "--config", cls.config, "-B", folder.name],
                env=dict(unsigned, TZ=zone), capture_output=True, text=True,
            )
            if result.returncode != 0:
                raise RuntimeError("cpack failed in TZ=%s:\n%s%s" % (zone, result.stdout, result.stderr))
            cls.outputs.append(result.stdout + result.stderr)
        cls.zip_name = "deskhop-%s-win32.zip" % cls.version
        cls.zips = [cls.read(folder, cls.zip_name) for folder in cls.folders]
        cls.sums = [cls.read(folder, "SHA256SUMS") for folder in cls.folders]
        with open(cls.exe_path, "rb") as f:
            cls.exe = f.read()
        cls.archive = zipfile.ZipFile(os.path.join(cls.folders[0].name, cls.zip_name))

    @classmethod
    def tearDownClass(cls):
        cls.archive.close()
        for folder in cls.folders:
            folder.cleanup()

    @staticmethod
    def read(folder, name):
        with open(os.path.join(folder.name, name), "rb") as f:
            return f.read()

    def test_packing_elsewhere_in_another_time_zone_gives_the_same_bytes(self):
        self.assertEqual(sha256(self.zips[0]), sha256(self.zips[1]))
        self.assertEqual(self.sums[0], self.sums[1])

    def test_zip_holds_the_built_program_and_its_read_me_in_name_order(self):
        self.assertEqual(self.archive.namelist(), sorted(ENTRY_MODES))
        self.assertEqual(self.archive.read("deskhop.exe"), self.exe)

    def test_packing_without_a_key_says_in_one_line_that_the_program_is_unsigned(self):
        lines = [line for line in self.outputs[0].splitlines() if "unsigned" in line]
        self.assertEqual(lines, ["[deskhop] no signing key (DESKHOP_SIGNING_PKCS12 is not set): deskhop.exe stays unsigned"])

    def test_every_entry_is_dated_at_the_image_time_stamp_with_a_fixed_mode(self):
        expected_date = zip_date_time(image_time_stamp(self.exe))
        for info in self.archive.infolist():
            with self.subTest(entry=info.filename):
                self.assertEqual(info.date_time, expected_date)
                self.assertEqual(info.external_attr >> 16, ENTRY_MODES[info.filename])
                self.assertEqual(info.extra, b"", "an extra field may carry owner or local times")

    def test_checksums_beside_the_zip_are_those_of_the_zip_and_the_program(self):
        lines = self.sums[0].decode("ascii").splitlines()
        listed = {name: digest for digest, name in (line.split("  ", 1) for line in lines)}
        self.assertEqual(listed, {self.zip_name: sha256(self.zips[0]), "deskhop.exe": sha256(self.exe)})

    def test_version_reaches_the_version_resource_and_the_read_me(self):
        numbers = tuple(int(part) for part in self.version.split("."))
        self.assertEqual(pe_image.fixed_file_version(pe_image.load(data=self.exe)), numbers + (0,) * (4 - len(numbers)))
        self.assertIn(b"Version %s\r\n" % self.version.encode("ascii"), self.archive.read("README.txt"))

    def test_version_resource_names_the_commit_of_the_build(self):
        commit = subprocess.run(
            ["git", "-C", SOURCE_TREE, "log", "-1", "--format=%H"], capture_output=True, text=True, check=True
        ).stdout.strip()
        texts = pe_image.version_texts(pe_image.load(data=self.exe))
        self.assertEqual(texts["ProductVersion"], "%s+%s" % (self.version, commit[:12]))
        self.assertEqual(texts["Comments"], "Built from commit %s" % commit)

    def test_read_me_is_plain_text_with_windows_line_ends(self):
        text = self.archive.read("README.txt")
        text.decode("ascii")
        self.assertEqual(text.count(b"\n"), text.count(b"\r\n"))
        self.assertTrue(text.endswith(b"\r\n"))


if __name__ == "__main__":
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    ReleasePackage.cpack, ReleasePackage.config, ReleasePackage.exe_path, ReleasePackage.version = sys.argv[1:5]
    del sys.argv[1:5]
    unittest.main(verbosity=2)
