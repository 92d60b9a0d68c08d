"""Wine 10, from the Debian 13 tree that scripts/wine10_chroot.sh makes
(DESKHOP_WINE10_ROOT, by default /var/cache/deskhop/wine10-trixie).

Each Wine tool runs in a mount namespace of its own: the command binds the
kernel's file systems (/proc, /dev, /dev/pts, /sys), the X server's sockets
and the folders that the program and its prefix live in onto the same paths
inside the tree, changes root into it and becomes the tool, keeping its
process id. The binds belong to that namespace alone, so they end with the
last process in it (a wineserver outlives the tool that started it, and
keeps them until it ends) and the machine's own mount table never holds
them.

Paths are the same inside and out, so a prefix, an exe and a temporary file
are named alike on both sides. /tmp is bound whole: it holds the X sockets,
the harness's temporary prefixes and files, and Wine's own server sockets,
which every tool of a prefix must find whichever namespace it runs in.
"""

import os

DEFAULT_ROOT = "/var/cache/deskhop/wine10-trixie"
# Wine's tools as the tree's Debian installs them.
TOOLS = {"wine": "/usr/bin/wine", "wineboot": "/usr/bin/wineboot",
         "wineserver": "/usr/bin/wineserver", "winepath": "/usr/bin/winepath"}
# The machine's own folders that the tree sees at the same paths.
KERNEL_BINDS = ("/proc", "/sys", "/dev")
SHARED_FOLDERS = ("/tmp",)
INSIDE_PATH = "/usr/local/bin:/usr/bin:/bin:/usr/local/sbin:/usr/sbin:/sbin"
# Names of the machine's own that mean nothing inside the tree, or worse:
# Wine 10 aborts ("free(): invalid pointer") with the machine's TMPDIR, and
# LOCPATH would hand the tree's C library locales of another version.
DROPPED = ("TMPDIR", "LOCPATH", "LD_LIBRARY_PATH", "PYTHONPATH", "PYTHONHOME")

# Runs on the machine inside the fresh namespace: $1 the tree, then the
# folders to bind, "--", then the command. Mounts are made private first so
# that nothing propagates back out.
_ENTER = r'''
set -e
root=$1; shift
mount --make-rprivate /
for kernel in /proc /sys /dev; do mount --rbind "$kernel" "$root$kernel"; done
while [ "$1" != -- ]; do
  mkdir -p "$root$1"
  mount --rbind "$1" "$root$1"
  shift
done
shift
exec chroot "$root" "$@"
'''


def tree_root():
    return os.environ.get("DESKHOP_WINE10_ROOT", DEFAULT_ROOT)


def clone_root():
    """The clone this harness belongs to: its build products and prefixes."""
    return os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


class ChrootWine:
    """Debian 13's Wine 10, run in the tree."""

    name = "10"

    def __init__(self, root=None, folders=None):
        self.root = root or tree_root()
        self.folders = folders

    def available(self):
        return os.path.isfile(os.path.join(self.root, ".deskhop-packages"))

    def _folders(self):
        folders = list(self.folders or (clone_root(),)) + list(SHARED_FOLDERS)
        # A folder inside another that is bound already needs no bind of its own.
        folders.sort(key=len)
        kept = []
        for folder in map(os.path.realpath, folders):
            if not any(folder == k or folder.startswith(k + "/") for k in kept):
                kept.append(folder)
        return kept

    def argv(self, tool, *args):
        if tool not in TOOLS:
            raise ValueError(f"no Wine tool {tool!r}; there are {sorted(TOOLS)}")
        if not self.available():
            raise RuntimeError(f"no Wine 10 tree in {self.root} (scripts/wine10_chroot.sh makes it)")
        return ["unshare", "--mount", "--", "sh", "-c", _ENTER, "enter", self.root,
                *self._folders(), "--", TOOLS[tool], *map(str, args)]

    def environment(self, env):
        inside = {name: value for name, value in env.items() if name not in DROPPED}
        inside["PATH"] = INSIDE_PATH
        return inside
