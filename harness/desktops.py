"""The X desktop that Windows programs show their windows on: a private Xvfb
screen on a free display number, its root painted one colour, with the window
manager of the kind asked for.

    with desktop("bare", screen="640x480x24") as d, prefix("project", path) as p:
        with d.start(p, exe) as program:
            Probe(d.environment(p)).one("window-info", ...)

d.env() hands back what names the display, and d.environment(p) a whole
environment for programs on it in prefix p, instead of changing this
process's own. From the command line, for the scripts
(scripts/lib/display.sh):

    python3 -m harness.desktops [--kind KIND] [--screen WxHxD] [--colour #rrggbb]

prints the display's name once the server accepts clients and keeps the
desktop until it is sent SIGTERM, SIGINT or SIGHUP.
"""

import argparse
import os
import signal
import subprocess
import sys
import time

from harness.programs import WindowsProgram, die_with_this_process, end_process

DEFAULT_SCREEN = "1024x768x24"
DEFAULT_ROOT_COLOUR = "#3a6ea5"
START_BOUND = 10.0

# The kinds of desktop, each the window manager's command line that runs on
# the screen, or None for none. A kind is added here and nowhere else; a
# window manager has started once it has set the root's EWMH check window.
WINDOW_MANAGERS = {
    # No window manager: X gives the keys to the window under the pointer,
    # and the project's prefix has Wine leave its windows unmanaged.
    "bare": None,
}


class Desktop:
    def __init__(self, kind="bare", screen=DEFAULT_SCREEN, root_colour=DEFAULT_ROOT_COLOUR):
        if kind not in WINDOW_MANAGERS:
            raise ValueError(f"no desktop of kind {kind!r}; there are {sorted(WINDOW_MANAGERS)}")
        self.kind, self.screen, self.root_colour = kind, screen, root_colour
        self.display = None
        self._server = self._manager = None

    def env(self):
        """What names this desktop to a program."""
        return {"DISPLAY": self.display}

    def environment(self, prefix):
        """This process's environment with this desktop and that prefix, whose
        wineserver this starts on this desktop if it has not started yet."""
        prefix.start(self.env())
        return {**os.environ, **self.env(), **prefix.env()}

    def start(self, prefix, exe, *args, **options):
        """A Windows program on this desktop, in that prefix."""
        return WindowsProgram(exe, *args, env=self.environment(prefix), **options)

    def __enter__(self):
        # -displayfd picks a free display and writes its number once the
        # server accepts clients. -noreset keeps the root colour when the
        # last client goes, which happens between tests.
        number_read, number_write = os.pipe()
        try:
            self._server = subprocess.Popen(
                ["Xvfb", "-displayfd", str(number_write), "-noreset", "-nolisten", "tcp",
                 "-screen", "0", self.screen], pass_fds=(number_write,),
                stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                preexec_fn=die_with_this_process)
            os.close(number_write)
            with os.fdopen(number_read) as number:
                written = number.readline().strip()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        if not written.isdigit():
            self.__exit__(None, None, None)
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + written
        env = {**os.environ, **self.env()}
        subprocess.run(["xsetroot", "-solid", self.root_colour], env=env, check=True,
                       timeout=START_BOUND)
        if WINDOW_MANAGERS[self.kind]:
            self._start_window_manager(WINDOW_MANAGERS[self.kind], env)
        return self

    def _start_window_manager(self, command, env):
        self._manager = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL,
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                         preexec_fn=die_with_this_process)
        end = time.monotonic() + START_BOUND
        while time.monotonic() < end and self._manager.poll() is None:
            root = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=env,
                                  capture_output=True, text=True, timeout=START_BOUND).stdout
            if "window id" in root:
                return
            time.sleep(0.05)
        self.__exit__(None, None, None)
        raise RuntimeError(f"the window manager {command[0]} did not start")

    def __exit__(self, *exc):
        for proc in (self._manager, self._server):
            if proc:
                proc.terminate()
                end_process(proc)
        self._manager = self._server = None


def desktop(kind="bare", screen=DEFAULT_SCREEN, root_colour=DEFAULT_ROOT_COLOUR):
    return Desktop(kind, screen, root_colour)


def _stop(signum, frame):
    sys.exit(0)


def main():
    parser = argparse.ArgumentParser(description="Keeps a desktop until it is ended.")
    parser.add_argument("--kind", default="bare", choices=sorted(WINDOW_MANAGERS))
    parser.add_argument("--screen", default=DEFAULT_SCREEN)
    parser.add_argument("--colour", default=DEFAULT_ROOT_COLOUR)
    args = parser.parse_args()
    for ending in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(ending, _stop)
    with desktop(args.kind, args.screen, args.colour) as held:
        print(held.display, flush=True)
        while True:
            signal.pause()


if __name__ == "__main__":
    main()
