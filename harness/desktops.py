"""The X desktop that Windows programs show their windows on: a private Xvfb
screen on a free display number, its root painted one colour, with the window
manager of the kind asked for.

    with desktop("bare", screen="640x480x24") as d, prefix("project", path) as p:
        d.start_wineserver(p)
        subprocess.run(p.wine.argv("wine", exe), env=p.wine.environment(d.environment(p)))

d.env() hands back what names the display, and d.environment(p) a whole
environment for programs on it in prefix p, instead of changing this
process's own; d.start_wineserver(p) starts the prefix's wineserver on it.
window_manager_process(kind, display) finds the window manager that a
desktop of that kind runs (to hold it up, say). From the command line, for
the scripts (scripts/lib/display.sh):

    python3 -m harness desktop [--kind KIND] [--screen WxHxD] [--colour #rrggbb]

prints the display's name once the server accepts clients and keeps the
desktop until it is sent SIGTERM, SIGINT or SIGHUP.
"""

import argparse
import os
import signal
import subprocess
import sys

from harness import processes, screen
from harness.programs import die_with_this_process, end_process
from harness.waiting import wait_until
from harness.x11 import XDisplay

DEFAULT_SCREEN = "1024x768x24"
DEFAULT_ROOT_COLOUR = "#3a6ea5"
START_BOUND = 10.0

class WindowManager:
    """How a kind of desktop runs its window manager: the program, the
    command line that starts it on the screen, and whether it composites,
    and so paints the desktop from the root's pixmap, unless it paints a
    background of its own over it (shows_root False)."""

    def __init__(self, program, command, composites=False, shows_root=True):
        self.program, self.command, self.composites = program, command, composites
        self.shows_root = shows_root


# The kinds of desktop, each with its window manager, or None for none. A kind
# is added here and nowhere else; a window manager has started once it has set
# the root's EWMH check window.
WINDOW_MANAGERS = {
    # No window manager: X gives the keys to the window under the pointer,
    # and the project's prefix has Wine leave its windows unmanaged.
    "bare": None,
    "openbox": WindowManager("openbox", ["openbox", "--sm-disable"]),
    # xfwm4 reads its settings from its settings daemon, which it reaches over
    # D-Bus, and ends at once with no session bus: it runs in a session of its
    # own, which ends when xfwm4 does.
    "xfwm4": WindowManager("xfwm4", ["dbus-run-session", "--", "xfwm4", "--compositor=on",
                                     "--sm-client-disable"], composites=True),
    # MATE's window manager and GNOME's older one, each compositing as it
    # does by default, draw shadows. They read their settings through
    # GSettings, in a session bus of their own as xfwm4 does; marco's
    # schemas name keys of mate-settings-daemon-common's, without which it
    # ends at start.
    "marco": WindowManager("marco", ["dbus-run-session", "--", "marco", "--sm-disable"],
                           composites=True),
    "metacity": WindowManager("metacity", ["dbus-run-session", "--", "metacity",
                                           "--sm-disable"], composites=True),
}

# Kinds that only the bench runs (scripts/bench.sh installs their packages,
# scripts/setup.sh --bench-desktops): the tests and ctest take theirs from
# WINDOW_MANAGERS alone. Both read their settings over a session bus of their
# own, as xfwm4 does, and paint a background of their own, which the bench
# does not look at.
BENCH_WINDOW_MANAGERS = {
    "mutter": WindowManager("mutter", ["dbus-run-session", "--", "mutter", "--x11",
                                       "--replace"], composites=True, shows_root=False),
    "kwin_x11": WindowManager("kwin_x11", ["dbus-run-session", "--", "kwin_x11", "--replace"],
                              composites=True, shows_root=False),
}
KINDS = {**WINDOW_MANAGERS, **BENCH_WINDOW_MANAGERS}


class Desktop:
    def __init__(self, kind="bare", screen=DEFAULT_SCREEN, root_colour=DEFAULT_ROOT_COLOUR):
        if kind not in KINDS:
            raise ValueError(f"no desktop of kind {kind!r}; there are {sorted(KINDS)}")
        self.kind, self.screen, self.root_colour = kind, screen, root_colour
        self.display = None
        self._server = self._manager = None

    def env(self):
        """What names this desktop to a program."""
        return {"DISPLAY": self.display}

    def environment(self, prefix, extra=None):
        """This process's environment with this desktop and that prefix, and
        extra (a locale, say) on top."""
        return {**os.environ, **self.env(), **prefix.env(), **(extra or {})}

    def start_wineserver(self, prefix, extra=None):
        """Starts the prefix's wineserver and Wine's services on this desktop,
        unless they run already, with extra (a locale, say) in their
        environment too (Prefix.start)."""
        prefix.start({**self.env(), **(extra or {})})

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
        if KINDS[self.kind]:
            self._start_window_manager(KINDS[self.kind], env)
        return self

    @property
    def server_pid(self):
        """The pid of its X server, while it runs."""
        return self._server.pid if self._server else None

    def _start_window_manager(self, manager, env):
        # No accessibility bus: nothing here reads the screen that way.
        self._manager = subprocess.Popen(manager.command, env={**env, "NO_AT_BRIDGE": "1"},
                                         stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                         stderr=subprocess.DEVNULL,
                                         preexec_fn=die_with_this_process)
        with XDisplay(self.display) as x:
            checked = wait_until(lambda: self._manager.poll() is not None
                                 or x.window_manager_check(), START_BOUND)
        if checked is True or not checked:
            self.__exit__(None, None, None)
            raise RuntimeError(f"the window manager {manager.program} did not start")
        # A compositor would paint a root of one colour black: it paints the
        # desktop from the root's pixmap, which xsetroot does not set.
        if manager.composites:
            subprocess.run(["hsetroot", "-solid", self.root_colour], env=env, check=True,
                           stdout=subprocess.DEVNULL, timeout=START_BOUND)
            # The compositor repaints the new pixmap a few milliseconds later,
            # and on a busy machine a corner can still be black when the
            # first test looks.
            if manager.shows_root and not wait_until(self._shows_only_root, START_BOUND):
                self.__exit__(None, None, None)
                raise RuntimeError(f"{manager.program} did not paint the root {self.root_colour}")

    def _shows_only_root(self):
        frame = screen.grab(self.display)
        colour = tuple(int(self.root_colour[i:i + 2], 16) for i in (1, 3, 5))
        return frame.count(colour) == frame.width * frame.height

    def __exit__(self, *exc):
        if self._manager:
            # A window manager run inside a session of its own is that
            # session's child; the session ends once it has gone.
            children = processes.children(self._manager.pid)
            processes.end_children(self._manager.pid)
            if children:
                try:
                    self._manager.wait(timeout=START_BOUND)
                except subprocess.TimeoutExpired:
                    pass
        for proc in (self._manager, self._server):
            if proc:
                proc.terminate()
                end_process(proc)
        self._manager = self._server = None


def window_manager_process(kind, display):
    """The pid of the window manager that a desktop of that kind runs on that
    display, found among the processes that run its program there."""
    program = KINDS[kind].program
    for seen in processes.with_environment("DISPLAY", display):
        if seen.program == program:
            return seen.pid
    raise RuntimeError(f"no {program} runs on {display}")


# The kinds that run a window manager.
MANAGED = tuple(kind for kind, manager in WINDOW_MANAGERS.items() if manager)


def desktop(kind="bare", screen=DEFAULT_SCREEN, root_colour=DEFAULT_ROOT_COLOUR):
    return Desktop(kind, screen, root_colour)


def _stop(signum, frame):
    sys.exit(0)


def main(argv):
    parser = argparse.ArgumentParser(prog="python3 -m harness desktop",
                                     description="Keeps a desktop until it is ended.")
    parser.add_argument("--kind", default="bare", choices=sorted(KINDS))
    parser.add_argument("--screen", default=DEFAULT_SCREEN)
    parser.add_argument("--colour", default=DEFAULT_ROOT_COLOUR)
    args = parser.parse_args(argv)
    for ending in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(ending, _stop)
    with desktop(args.kind, args.screen, args.colour) as held:
        print(held.display, flush=True)
        while True:
            signal.pause()
