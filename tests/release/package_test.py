"""Packs the release with CPack, twice, into folders of its own, and checks
what a user downloads: one zip that opens to deskhop.exe and its read-me,
the Debian package and the Windows installer beside it, the checksums of
all, the version in every place, and bytes that do not depend on when, where
or in which time zone the packing ran (the installer's contents, where wixl
writes a few values anew every time: release/msi_contents.py).

    /usr/bin/python3 -m pytest tests/release/package_test.py [--tree build/win32]
"""

import hashlib
import os
import subprocess
import tempfile
import time
import zipfile

import pytest

from release import msi_contents, pe_image
import packages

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
        self.deb_name = "deskhop_%s_all.deb" % self.version
        self.msi_name = "deskhop-%s-win32.msi" % self.version
        self.zips = [self.read(folder, self.zip_name) for folder in self.folders]
        self.debs = [self.read(folder, self.deb_name) for folder in self.folders]
        self.msi_paths = [os.path.join(folder, self.msi_name) for folder in self.folders]
        self.sums = [self.read(folder, "SHA256SUMS") for folder in self.folders]
        with open(exe_path, "rb") as f:
            self.exe = f.read()
        self.archive = zipfile.ZipFile(os.path.join(self.folders[0], self.zip_name))
        # The zip's files, as the installer is made from them.
        self.staged = os.path.join(top, "staged")
        self.archive.extractall(self.staged)
        self.staged_exe = os.path.join(self.staged, "deskhop.exe")
        self.staged_readme = os.path.join(self.staged, "README.txt")
        self.unpacked_deb = packages.unpack_deb(os.path.join(self.folders[0], self.deb_name),
                                                os.path.join(top, "deb"))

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


def sums_without_the_installer(packed, sums):
    return [line for line in sums.decode("ascii").splitlines() if not line.endswith(packed.msi_name)]


def test_packing_elsewhere_in_another_time_zone_gives_the_same_bytes(packed):
    assert sha256(packed.zips[0]) == sha256(packed.zips[1])
    assert sha256(packed.debs[0]) == sha256(packed.debs[1])
    assert sums_without_the_installer(packed, packed.sums[0]) == \
        sums_without_the_installer(packed, packed.sums[1])


def test_packing_elsewhere_in_another_time_zone_gives_an_installer_that_holds_the_same(packed):
    assert msi_contents.differences(*packed.msi_paths) == []


def test_installers_of_another_version_differ_in_what_they_hold(packed, tmp_path):
    """The comparison of installers sees a change: one made for another
    version differs in its tables."""
    older = packages.make_installer(packed.staged_exe, packed.staged_readme, "0.9.0", str(tmp_path))
    differing = msi_contents.differences(packed.msi_paths[0], older)
    assert "table Property" in differing and "summary information" in differing, differing


def test_zip_holds_the_built_program_and_its_read_me_in_name_order(packed):
    assert packed.archive.namelist() == sorted(ENTRY_MODES)
    assert packed.archive.read("deskhop.exe") == packed.exe


def test_packing_without_a_key_says_in_one_line_each_that_the_program_and_the_installer_are_unsigned(packed):
    lines = [line for line in packed.outputs[0].splitlines() if "unsigned" in line]
    assert lines == ["[deskhop] no signing key (DESKHOP_SIGNING_PKCS12 is not set): %s stays unsigned" % name
                     for name in ("deskhop.exe", packed.msi_name)]


def test_every_entry_is_dated_at_the_image_time_stamp_with_a_fixed_mode(packed):
    expected_date = zip_date_time(image_time_stamp(packed.exe))
    for info in packed.archive.infolist():
        assert info.date_time == expected_date, info.filename
        assert info.external_attr >> 16 == ENTRY_MODES[info.filename], info.filename
        assert info.extra == b"", "an extra field may carry owner or local times"


def test_checksums_beside_the_zip_are_those_of_every_package_and_the_program(packed):
    lines = packed.sums[0].decode("ascii").splitlines()
    listed = {name: digest for digest, name in (line.split("  ", 1) for line in lines)}
    with open(packed.msi_paths[0], "rb") as f:
        msi = f.read()
    assert listed == {packed.zip_name: sha256(packed.zips[0]), "deskhop.exe": sha256(packed.exe),
                      packed.deb_name: sha256(packed.debs[0]), packed.msi_name: sha256(msi)}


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


# --- the Debian package --------------------------------------------------------

def test_debian_package_passes_lintian_with_no_error_or_warning(packed):
    result = subprocess.run(["lintian", "--fail-on", "error,warning", os.path.join(packed.folders[0], packed.deb_name)],
                            capture_output=True, text=True)
    tags = [line for line in result.stdout.splitlines() if line[:2] in ("E:", "W:")]
    assert (result.returncode, tags) == (0, []), result.stdout + result.stderr


def test_debian_package_holds_its_files_owned_by_root_dated_at_the_commit_in_name_order(packed):
    entries = packages.deb_entries(os.path.join(packed.folders[0], packed.deb_name))
    commit_time = int(subprocess.run(["git", "-C", SOURCE_TREE, "log", "-1", "--format=%ct"],
                                     capture_output=True, text=True, check=True).stdout)
    date = time.strftime("%Y-%m-%d %H:%M", time.localtime(commit_time))
    files = {path[2:]: mode for mode, _, _, path in entries if not mode.startswith("d")}
    assert files == {
        packages.PACKAGE_EXE: "-rw-r--r--",
        packages.LAUNCHER: "-rwxr-xr-x",
        packages.DESKTOP_ENTRY: "-rw-r--r--",
        "usr/share/man/man6/deskhop.6.gz": "-rw-r--r--",
        "usr/share/doc/deskhop/copyright": "-rw-r--r--",
        "usr/share/doc/deskhop/changelog.gz": "-rw-r--r--",
        **{packages.theme_icon_path(size): "-rw-r--r--" for size in packages.THEME_ICON_SIZES},
    }
    assert {owner for _, owner, _, _ in entries} == {"root/root"}
    assert {when for _, _, when, _ in entries} == {date}
    paths = [path for _, _, _, path in entries]
    assert paths == sorted(paths)


def test_debian_package_holds_the_zips_program_and_the_generators_icons(packed):
    with open(os.path.join(packed.unpacked_deb, packages.PACKAGE_EXE), "rb") as f:
        assert f.read() == packed.exe
    for size in packages.THEME_ICON_SIZES:
        with open(os.path.join(packed.unpacked_deb, packages.theme_icon_path(size)), "rb") as f, \
                open(os.path.join(packages.THEME_ICONS, "deskhop-%d.png" % size), "rb") as g:
            assert f.read() == g.read(), size


def test_desktop_entry_validates_and_offers_stop(packed):
    entry = os.path.join(packed.unpacked_deb, packages.DESKTOP_ENTRY)
    result = subprocess.run(["desktop-file-validate", entry], capture_output=True, text=True)
    assert (result.returncode, result.stdout) == (0, ""), result.stdout + result.stderr
    with open(entry) as f:
        text = f.read()
    assert "Actions=stop;" in text and "[Desktop Action stop]\nName=Stop\nExec=deskhop --stop\n" in text


def test_launcher_names_the_packages_version(packed):
    result = subprocess.run(["sh", os.path.join(packed.unpacked_deb, packages.LAUNCHER), "--version"],
                            capture_output=True, text=True)
    assert (result.returncode, result.stdout) == (0, "deskhop %s\n" % packed.version)


# --- the Windows installer -----------------------------------------------------

def test_installer_holds_the_zips_program_and_read_me_for_program_files_and_names_its_publisher_and_icon(packed):
    held = msi_contents.contents(packed.msi_paths[0])
    files = {name: digest for name, digest in held.items() if name.startswith("file ")}
    assert files == {"file Program Files/deskhop/deskhop.exe": sha256(packed.exe),
                     "file Program Files/deskhop/README.txt": sha256(packed.archive.read("README.txt"))}
    assert "ProductVersion\t%s\r\n" % packed.version in held["table Property"]
    assert "Manufacturer\t%s\r\n" % packages.PUBLISHER in held["table Property"]
    # Programs and Features shows the program's own icon.
    assert "ARPPRODUCTICON\tdeskhop.ico\r\n" in held["table Property"]
    with open(packages.ICON, "rb") as f:
        assert held["stream Icon.deskhop.ico"] == sha256(f.read())
