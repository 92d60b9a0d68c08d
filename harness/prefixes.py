"""Wine prefixes that Windows programs run in, made once and kept on disk.

Kinds:
  project  the project's own: 32-bit, no Mono or Gecko, windows left
           unmanaged, and a CJK font linked to Wine's dialog font;
  default  what wineboot makes, with only the Mono and Gecko install offers
           turned off, as a user's own prefix would be.

    with desktop("bare") as d, prefix("project", path) as p:
        d.start(p, exe)

A prefix belongs to one Wine (wines.py), and every Wine tool it runs is
started through that Wine. The tests keep one prefix of each kind for each
Wine, made once (kept()), and give every test a copy of its own (copy()),
which goes when it is closed.

The prefix is made if missing, and its wineserver and Wine's services are
started for a desktop, when the first program is started on one (Wine's
services draw on the display they start with); the close ends the
wineserver with everything in it.

From the command line, for the scripts (scripts/lib/wine_prefix.sh), with
the host's Wine or the one --wine names:

    python3 -m harness prefix [--wine NAME] make|start|stop KIND PATH
"""

import fcntl
import os
import shutil
import subprocess
import sys
import tempfile

from harness import wines
from harness.programs import WINE_SETTINGS

MAKE_BOUND = 600.0
# Copies of a prefix that is in use, before one taken whole is given up.
COPY_TRIES = 3


def _run(wine, env, tool, *args, **options):
    return subprocess.run(wine.argv(tool, *args), env=wine.environment(env),
                          timeout=MAKE_BOUND, **options)


def _reg_add(wine, env, key, value, kind, data):
    _run(wine, env, "wine", "reg", "add", key, "/v", value, "/t", kind, "/d", data, "/f",
         stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def _project_settings(wine, env, path):
    # Without a window manager Wine holds back the exit of a process that
    # activated a window by about two seconds; unmanaged windows do not.
    _reg_add(wine, env, r"HKCU\Software\Wine\X11 Driver", "Managed", "REG_SZ", "N")
    # Wine's own dialog font has no Chinese; linking a system CJK font to it
    # lets the message boxes show their texts instead of empty squares.
    _reg_add(wine, env, r"HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink",
             "Tahoma", "REG_MULTI_SZ", "wqy-microhei.ttc,WenQuanYi Micro Hei")
    # The registry reaches the disk only when the wineserver ends.
    _run(wine, env, "wineserver", "-w", check=True)
    with open(os.path.join(path, "user.reg"), encoding="utf-8", errors="replace") as user:
        if '"Managed"="N"' not in user.read():
            raise RuntimeError(f"Wine prefix {path} did not keep its X11 driver setting")


# Each kind: the file that marks a prefix made in full, and what is done to it
# after wineboot has made it.
KINDS = {
    "project": (".deskhop-ready-2", _project_settings),
    "default": (".deskhop-ready-default-1", lambda wine, env, path: None),
}


class Prefix:
    def __init__(self, kind, path, wine=None, temporary=False):
        if kind not in KINDS:
            raise ValueError(f"no prefix of kind {kind!r}; there are {sorted(KINDS)}")
        self.kind, self.path = kind, os.path.abspath(path)
        self.wine = wine or wines.wine()
        # A temporary prefix lives in a folder of its own, removed at the close.
        self._temporary = temporary
        self._started = False

    def env(self):
        """What names this prefix to Wine, and Wine's settings for it."""
        return {"WINEPREFIX": self.path, "WINEARCH": "win32", **WINE_SETTINGS}

    def _env(self, display=None):
        return {**os.environ, **(display or {}), **self.env()}

    def made(self):
        return os.path.exists(os.path.join(self.path, KINDS[self.kind][0]))

    def make(self, display=None):
        """Makes the prefix when it is missing or was left half made; display
        names the desktop to make it on (by default this process's own)."""
        if self.made():
            return
        for other, (marker, _) in KINDS.items():
            if os.path.exists(os.path.join(self.path, marker)):
                raise RuntimeError(f"{self.path} holds a prefix of kind {other}, "
                                   f"not {self.kind}")
        os.makedirs(os.path.dirname(self.path), exist_ok=True)
        marker, settle = KINDS[self.kind]
        # Processes that start together must not make the prefix twice.
        with open(self.path + ".lock", "w") as lock:
            fcntl.flock(lock, fcntl.LOCK_EX)
            if self.made():
                return
            print(f"[deskhop] creating Wine prefix {self.path}", file=sys.stderr)
            shutil.rmtree(self.path, ignore_errors=True)
            env = self._env(display)
            _run(self.wine, env, "wineboot", "-i", stdin=subprocess.DEVNULL,
                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            settle(self.wine, env, self.path)
            _run(self.wine, env, "wineserver", "-w", check=True)
            open(os.path.join(self.path, marker), "w").close()

    def copy(self, folder, display=None):
        """A copy of this prefix, made first if it is missing (on the desktop
        that display names), in a new folder under folder; the copy goes when
        it is closed. Copying takes a fraction of the time that making one
        takes."""
        self.make(display)
        os.makedirs(folder, exist_ok=True)
        place = tempfile.mkdtemp(prefix=f"{self.kind}-wine{self.wine.name}-", dir=folder)
        path = os.path.join(place, "prefix")
        # Wine's drive letters are symbolic links, which stay links. A prefix
        # whose wineserver runs may replace a registry file while it is
        # copied (its reg*.tmp goes before cp reaches it): then again.
        for _ in range(COPY_TRIES):
            copied = subprocess.run(["cp", "-a", "--reflink=auto", self.path, path],
                                    stderr=subprocess.PIPE, text=True, timeout=MAKE_BOUND)
            if copied.returncode == 0:
                return Prefix(self.kind, path, self.wine, temporary=True)
            shutil.rmtree(path, ignore_errors=True)
        raise RuntimeError(f"copying {self.path} failed {COPY_TRIES} times: {copied.stderr}")

    def start(self, display=None):
        """Starts the prefix's wineserver and Wine's own services for the rest
        of the run, on the desktop that display names (by default this
        process's own), once. They outlive the program that starts them and
        keep its output open; started here, with their output going nowhere,
        they let every test end when its own program does."""
        if self._started:
            return
        self.make(display)
        quiet = {"stdin": subprocess.DEVNULL, "stdout": subprocess.DEVNULL,
                 "stderr": subprocess.DEVNULL}
        env = self._env(display)
        _run(self.wine, env, "wineserver", "-p", **quiet)
        _run(self.wine, env, "wine", "wineboot", **quiet)
        self._started = True

    def stop(self):
        """Ends the prefix's wineserver, and with it every Windows process
        still running in it."""
        if not os.path.isdir(self.path):
            return
        env = self._env()
        _run(self.wine, env, "wineserver", "-k", stderr=subprocess.DEVNULL)
        _run(self.wine, env, "wineserver", "-w", stderr=subprocess.DEVNULL)
        self._started = False
        if self._temporary:
            shutil.rmtree(os.path.dirname(self.path), ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()


def prefix(kind, path, wine=None):
    return Prefix(kind, path, wine)


def kept(kind, wine, store):
    """The prefix of that kind for that Wine that the tests keep in store and copy."""
    return Prefix(kind, os.path.join(store, f"{kind}-wine{wine.name}"), wine)


def main(argv):
    actions = {"make": Prefix.make, "start": Prefix.start, "stop": Prefix.stop}
    chosen = wines.DEFAULT
    if len(argv) > 1 and argv[0] == "--wine":
        chosen, argv = argv[1], argv[2:]
    if len(argv) != 3 or argv[0] not in actions or chosen not in wines.WINES:
        sys.stderr.write(__doc__)
        return 2
    try:
        actions[argv[0]](Prefix(argv[1], argv[2], wines.wine(chosen)))
    except (OSError, RuntimeError, ValueError, subprocess.SubprocessError) as error:
        sys.stderr.write(f"harness.prefixes: {error}\n")
        return 1
    return 0
