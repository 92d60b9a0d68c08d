"""What the release's tests share about its Debian package and its Windows
installer: unpacking the one, making the other for another version."""

import os
import subprocess

SOURCE_TREE = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
MAKE_MSI = os.path.join(SOURCE_TREE, "release", "windows", "make_msi.sh")
ICON = os.path.join(SOURCE_TREE, "assets", "deskhop.ico")
THEME_ICONS = os.path.join(SOURCE_TREE, "assets", "icons")
PUBLISHER = "deskhop developers"

# Where the package puts what it holds.
PACKAGE_EXE = "usr/share/games/deskhop/deskhop.exe"
LAUNCHER = "usr/games/deskhop"
DESKTOP_ENTRY = "usr/share/applications/deskhop.desktop"
THEME_ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)


def theme_icon_path(size):
    return "usr/share/icons/hicolor/%dx%d/apps/deskhop.png" % (size, size)


def unpack_deb(deb, folder):
    """The package's files, unpacked into folder."""
    subprocess.run(["dpkg-deb", "-x", deb, folder], check=True)
    return folder


def deb_entries(deb):
    """(mode, owner, date and time, path) of every entry, as dpkg-deb lists them."""
    listing = subprocess.run(["dpkg-deb", "-c", deb], capture_output=True, text=True, check=True).stdout
    entries = []
    for line in listing.splitlines():
        mode, owner, _size, day, clock, path = line.split(None, 5)
        entries.append((mode, owner, day + " " + clock, path))
    return entries


def make_installer(exe, readme, version, folder, epoch="0"):
    """A Windows installer of that version with those files, made in folder."""
    subprocess.run(["bash", MAKE_MSI, exe, readme, ICON, version, epoch, folder],
                   check=True, capture_output=True)
    return os.path.join(folder, "deskhop-%s-win32.msi" % version)
