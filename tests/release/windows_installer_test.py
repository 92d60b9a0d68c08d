"""The Windows installer under the Wine that --wine names, in a copy of a
prefix as wineboot makes it, on a bare desktop: an older version installed
first, then this one, which replaces it and leaves one copy in Program
Files with its Start-menu shortcut and its entry in Programs and Features;
the installed program starts from there and hops; the uninstall leaves no
file, shortcut or registry key of it.

The checks run in order on one prefix: each builds on what the one before
left.

    /usr/bin/python3 -m pytest tests/release/windows_installer_test.py [--tree build/win32] [--wine 10]
"""

import os
import subprocess
import tempfile
import zipfile

import pytest

import packages
from harness import START_BOUND, World, desktop, kept, positions

UNINSTALL = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall"
# What the installer's shortcut component keeps as its key.
PRODUCT_KEY = r"HKLM\Software\deskhop"
OLDER_VERSION = "0.9.0"
INSTALL_BOUND = 300.0
SAMPLE_MS = 10000


class Installing:
    """A world to install in, and the installers: this release's and an
    older version's, made from the same files."""

    def __init__(self, world, top, build_tree):
        self.world, self.top = world, top
        folder = os.path.join(top, "release")
        result = subprocess.run([build_tree.cpack, "--config", build_tree.cpack_config, "-B", folder],
                                capture_output=True, text=True)
        if result.returncode != 0:
            raise RuntimeError("cpack failed:\n%s%s" % (result.stdout, result.stderr))
        self.version = build_tree.version
        self.msi = os.path.join(folder, "deskhop-%s-win32.msi" % self.version)
        staged = os.path.join(top, "staged")
        with zipfile.ZipFile(os.path.join(folder, "deskhop-%s-win32.zip" % self.version)) as archive:
            archive.extractall(staged)
        self.older_msi = packages.make_installer(os.path.join(staged, "deskhop.exe"),
                                                 os.path.join(staged, "README.txt"), OLDER_VERSION,
                                                 os.path.join(top, "older"))
        self.drive_c = os.path.join(world.prefix.path, "drive_c")
        self.installed = os.path.join(self.drive_c, "Program Files", "deskhop")

    def wine(self, *args, bound=INSTALL_BOUND):
        wine = self.world.wine
        return subprocess.run(wine.argv("wine", *args), env=wine.environment(self.world.env),
                              capture_output=True, text=True, errors="replace",
                              stdin=subprocess.DEVNULL, timeout=bound)

    def msiexec(self, action, msi):
        return self.wine("msiexec", action, "Z:" + msi.replace("/", "\\"), "/qn").returncode

    def registry(self, key):
        """reg query's lines for a key and all below it, or None when it is missing."""
        result = self.wine("reg", "query", key, "/s")
        return result.stdout.splitlines() if result.returncode == 0 else None

    def uninstall_entries(self):
        """Each entry of Programs and Features that names deskhop: its values."""
        entries, current = [], None
        for line in self.registry(UNINSTALL) or []:
            if line.startswith("HKEY_"):
                current = {}
                entries.append(current)
            elif current is not None and line.strip():
                name, _, rest = line.strip().partition("    ")
                current[name] = rest.strip().partition("    ")[2]
        return [entry for entry in entries if entry.get("DisplayName") == "deskhop"]

    def files_named(self, *names):
        """The files of the prefix's drive C: with those names, in any case."""
        wanted = {name.lower() for name in names}
        return sorted(os.path.relpath(os.path.join(parent, name), self.drive_c)
                      for parent, _, files in os.walk(self.drive_c)
                      for name in files if name.lower() in wanted)


@pytest.fixture(scope="module")
def installing(request, build_tree, programs, wine):
    store = request.config.getoption("prefixes")
    with tempfile.TemporaryDirectory(prefix="deskhop-msi-") as top, \
            desktop("bare") as shown:
        copy = kept("default", wine, os.path.join(store, "kept")).copy(os.path.join(store, "runs"), shown.env())
        with copy:
            world = World.on(shown, copy, programs)
            try:
                yield Installing(world, top, build_tree)
            finally:
                world.close()


def test_an_older_version_then_this_one_leave_one_copy_with_its_entry_and_shortcut(installing):
    assert installing.msiexec("/i", installing.older_msi) == 0
    assert [entry["DisplayVersion"] for entry in installing.uninstall_entries()] == [OLDER_VERSION]
    assert installing.msiexec("/i", installing.msi) == 0
    entries = installing.uninstall_entries()
    assert len(entries) == 1, entries
    assert (entries[0]["DisplayVersion"], entries[0]["Publisher"]) == (installing.version, packages.PUBLISHER)
    assert installing.files_named("deskhop.exe", "README.txt") == [
        os.path.join("Program Files", "deskhop", "README.txt"),
        os.path.join("Program Files", "deskhop", "deskhop.exe")]
    shortcuts = installing.files_named("deskhop.lnk")
    assert len(shortcuts) == 1 and "Start Menu" in shortcuts[0], shortcuts


def test_the_installed_program_starts_from_program_files_and_hops(installing):
    world = installing.world

    def hopped(walked):
        return len({left for left, _ in walked}) > 2 and len({top for _, top in walked}) > 2

    with world.walk(SAMPLE_MS / 1000, exe=os.path.join(installing.installed, "deskhop.exe")) as walk:
        walk.sampler.wait_until(lambda lines: hopped(positions(lines)), START_BOUND)
        walked = walk.positions()
    world.end_programs()
    assert hopped(walked), f"the window moved so, sideways and up or down: {walked}"


def test_uninstall_leaves_no_file_shortcut_or_registry_key(installing):
    assert installing.msiexec("/x", installing.msi) == 0
    assert installing.uninstall_entries() == []
    assert installing.registry(PRODUCT_KEY) is None
    assert installing.files_named("deskhop.exe", "README.txt", "deskhop.lnk", "deskhop.ico") == []
    assert not os.path.exists(installing.installed)
