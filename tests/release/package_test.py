"""Packs the release with CPack, twice, into folders of its own, and checks
what a Windows user downloads: one zip that opens to deskhop.exe and its
read-me, the checksums beside it, the version in every place, and bytes that
do not depend on when, where or in which time zone the packing ran.

    /usr/bin/python3 -m pytest tests/release/package_test.py [--tree build/win32]
"""

import hashlib
import os
import subprocess
import tempfile
import time
import zipfile

import pytest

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


class Packed:
    """The release packed once in each time zone, into folders of its own."""

    def __init__(self, build_tree, exe_path, top):
        unsigned = {name: value for name, value in os.environ.items() if name not in SIGNING_SETTINGS}
        self.version = build_tree.version
        self.folders = [os.path.join(top, zone) for zone in TIME_ZONES]
        self.outputs = []
        for folder, zone in zip(self.folders, TIME_ZONES):
            result = subprocess.run(
                [build_tree.cpack, "--config", build_tree.cpack_config, "-B", folder],
                env=dict(unsigned, TZ=zone), capture_output=True, text=True,
            )
            if result.returncode != 0:
                raise RuntimeError("cpack failed in TZ=%s:\n%s%s" % (zone, result.stdout, result.stderr))
            self.outputs.append(result.stdout + result.stderr)
        self.zip_name = "deskhop-%s-win32.zip" % self.version
        self.zips = [self.read(folder, self.zip_name) for folder in self.folders]
        self.sums = [self.read(folder, "SHA256SUMS") for folder in self.folders]
        with open(exe_path, "rb") as f:
            self.exe = f.read()
        self.archive = zipfile.ZipFile(os.path.join(self.folders[0], self.zip_name))

    @staticmethod
    def read(folder, name):
        with open(os.path.join(folder, name), "rb") as f:
            return f.read()


@pytest.fixture(scope="module")
def packed(build_tree, programs):
    with tempfile.TemporaryDirectory(prefix="deskhop-package-") as top:
        release = Packed(build_tree, programs.deskhop, top)
        with release.archive:
            yield release


def test_packing_elsewhere_in_another_time_zone_gives_the_same_bytes(packed):
    assert sha256(packed.zips[0]) == sha256(packed.zips[1])
    assert packed.sums[0] == packed.sums[1]


def test_zip_holds_the_built_program_and_its_read_me_in_name_order(packed):
    assert packed.archive.namelist() == sorted(ENTRY_MODES)
    assert packed.archive.read("deskhop.exe") == packed.exe


def test_packing_without_a_key_says_in_one_line_that_the_program_is_unsigned(packed):
    lines = [line for line in packed.outputs[0].splitlines() if "unsigned" in line]
    assert lines == ["[deskhop] no signing key (DESKHOP_SIGNING_PKCS12 is not set): deskhop.exe stays unsigned"]


def test_every_entry_is_dated_at_the_image_time_stamp_with_a_fixed_mode(packed):
    expected_date = zip_date_time(image_time_stamp(packed.exe))
    for info in packed.archive.infolist():
        assert info.date_time == expected_date, info.filename
        assert info.external_attr >> 16 == ENTRY_MODES[info.filename], info.filename
        assert info.extra == b"", "an extra field may carry owner or local times"


def test_checksums_beside_the_zip_are_those_of_the_zip_and_the_program(packed):
    lines = packed.sums[0].decode("ascii").splitlines()
    listed = {name: digest for digest, name in (line.split("  ", 1) for line in lines)}
    assert listed == {packed.zip_name: sha256(packed.zips[0]), "deskhop.exe": sha256(packed.exe)}


def test_version_reaches_the_version_resource_and_the_read_me(packed):
    numbers = tuple(int(part) for part in packed.version.split("."))
    assert pe_image.fixed_file_version(pe_image.load(data=packed.exe)) == numbers + (0,) * (4 - len(numbers))
    assert b"Version %s\r\n" % packed.version.encode("ascii") in packed.archive.read("README.txt")


def test_version_resource_names_the_commit_of_the_build(packed):
    commit = subprocess.run(
        ["git", "-C", SOURCE_TREE, "log", "-1", "--format=%H"], capture_output=True, text=True, check=True
    ).stdout.strip()
    texts = pe_image.version_texts(pe_image.load(data=packed.exe))
    assert texts["ProductVersion"] == "%s+%s" % (packed.version, commit[:12])
    assert texts["Comments"] == "Built from commit %s" % commit


def test_read_me_is_plain_text_with_windows_line_ends(packed):
    text = packed.archive.read("README.txt")
    text.decode("ascii")
    assert text.count(b"\n") == text.count(b"\r\n")
    assert text.endswith(b"\r\n")
