"""Wine prefixes that Windows programs run in, made once and kept on disk.

Kinds:
  project  the project's own: 32-bit, no Mono or Gecko, windows left
           unmanaged, and a CJK font linked to Wine's dialog font;
  default  what wineboot makes, with only the Mono and Gecko install offers
           turned off, as a user's own prefix would be.

    with desktop("bare") as d, prefix("project", path) as p:
        d.start(p, exe)

The prefix is made if missing, and its wineserver and Wine's services are
started for a desktop, when the first program is started on one (Wine's
services draw on the display they start with); the close ends the
wineserver with everything in it.

From the command line, for the scripts (scripts/lib/wine_prefix.sh):

    python3 -m harness.prefixes make|start|stop KIND PATH
"""

import fcntl
import os
import shutil
import subprocess
import sys

from harness.programs import WINE_SETTINGS

MAKE_BOUND = 600.0


def _reg_add(env, key, value, kind, data):
    subprocess.run(["wine", "reg", "add", key, "/v", value, "/t", kind, "/d", data, "/f"], env=env,
                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, timeout=MAKE_BOUND)


def _project_settings(env, path):
    # Without a window manager Wine holds back the exit of a process that
    # activated a window by about two seconds; unmanaged windows do not.
    _reg_add(env, r"HKCU\Software\Wine\X11 Driver", "Managed", "REG_SZ", "N")
    # Wine's own dialog font has no Chinese; linking a system CJK font to it
    # lets the message boxes show their texts instead of empty squares.
    _reg_add(env, r"HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink",
             "Tahoma", "REG_MULTI_SZ", "wqy-microhei.ttc,WenQuanYi Micro Hei")
    # The registry reaches the disk only when the wineserver ends.
    subprocess.run(["wineserver", "-w"], env=env, check=True, timeout=MAKE_BOUND)
    with open(os.path.join(path, "user.reg"), encoding="utf-8", errors="replace") as user:
        if '"Managed"="N"' not in user.read():
            raise RuntimeError(f"Wine prefix {path} did not keep its X11 driver setting")


# Each kind: the file that marks a prefix made in full, and what is done to it
# after wineboot has made it.
KINDS = {
    "project": (".deskhop-ready-2", _project_settings),
    "default": (".deskhop-ready-default-1", lambda env, path: None),
}


class Prefix:
    def __init__(self, kind, path):
        if kind not in KINDS:
            raise ValueError(f"no prefix of kind {kind!r}; there are {sorted(KINDS)}")
        self.kind, self.path = kind, os.path.abspath(path)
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
            subprocess.run(["wineboot", "-i"], env=env, stdin=subprocess.DEVNULL,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                           timeout=MAKE_BOUND)
            settle(env, self.path)
            subprocess.run(["wineserver", "-w"], env=env, check=True, timeout=MAKE_BOUND)
            open(os.path.join(self.path, marker), "w").close()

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
                 "stderr": subprocess.DEVNULL, "env": self._env(display), "timeout": MAKE_BOUND}
        subprocess.run(["wineserver", "-p"], **quiet)
        subprocess.run(["wine", "wineboot"], **quiet)
        self._started = True

    def stop(self):
        """Ends the prefix's wineserver, and with it every Windows process
        still running in it."""
        if not os.path.isdir(self.path):
            return
        quiet = {"stderr": subprocess.DEVNULL, "env": self._env(), "timeout": MAKE_BOUND}
        subprocess.run(["wineserver", "-k"], **quiet)
        subprocess.run(["wineserver", "-w"], **quiet)
        self._started = False

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()


def prefix(kind, path):
    return Prefix(kind, path)


def main(argv):
    actions = {"make": Prefix.make, "start": Prefix.start, "stop": Prefix.stop}
    if len(argv) != 4 or argv[1] not in actions:
        sys.stderr.write(__doc__)
        return 2
    try:
        actions[argv[1]](Prefix(argv[2], argv[3]))
    except (OSError, RuntimeError, ValueError, subprocess.SubprocessError) as error:
        sys.stderr.write(f"harness.prefixes: {error}\n")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
