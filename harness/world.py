"""Where a test's Windows programs run: a desktop, a Wine prefix on it, the
Wine they run under, and the programs of a Windows build tree, with the
probe, the X display and the screen of that desktop at hand.

    with desktop("bare") as d, kept("project", wine, store).copy(runs) as p:
        world = World.on(d, p, BuiltPrograms(tree))
        with world.walk(sample_seconds=60) as walk:
            walk.wait_for_positions(10)

The tests get one from their fixtures (tests/conftest.py); the scripts that
set a display and a prefix up in the shell take theirs from the environment
(from_environment()). From the command line, for scripts/wine-exec, which
ctest runs every Windows test binary through:

    python3 -m harness run --prefixes DIR [--kind KIND] [--wine NAME] PROGRAM.exe [ARG...]

runs the program to its end on a bare desktop of its own, in a copy of the
kept prefix of that kind, and exits with its code.
"""

import argparse
import os
import subprocess

from harness import wines
from harness.desktops import desktop
from harness.prefixes import Prefix, kept
from harness.probe_client import Probe
from harness.programs import WindowsProgram, environment
from harness.screen import grab
from harness.walk import Walk
from harness.x11 import XDisplay


# The screen of a program run alone, as the end-to-end checks have it.
RUN_ALONE_SCREEN = "640x480x24"


class BuiltPrograms:
    """The programs of a Windows build tree that the harness runs."""

    def __init__(self, tree):
        self.tree = os.path.abspath(tree)
        self.deskhop = os.path.join(self.tree, "deskhop.exe")
        self.windows_manners = os.path.join(self.tree, "deskhop_windows_manners.exe")
        self.plain_timer = os.path.join(self.tree, "deskhop_plain_timer.exe")
        # A library that marks its loading, for the planting check.
        self.marker_library = os.path.join(self.tree, "tests", "gui", "marker_library.dll")
        self.probe = os.path.join(self.tree, "harness", "win32_probe", "harness_probe.exe")

    def check(self):
        for program in (self.deskhop, self.probe):
            if not os.path.isfile(program):
                raise RuntimeError(f"{program} is missing: build the Windows tree "
                                   f"(cmake --build {self.tree})")
        return self


class World:
    """The programs and probe streams started through a world are ended
    together by end_programs(), whatever a test did with them."""

    def __init__(self, display, prefix, programs, env):
        self.display, self.prefix, self.programs = display, prefix, programs
        self.wine = prefix.wine
        self.env = env
        self.probe = Probe(self.wine, env, programs.probe)
        self.x = XDisplay(display)
        self._started = []

    @classmethod
    def on(cls, desktop, prefix, programs, extra_env=None):
        """The world of a desktop and a prefix, whose wineserver this starts on
        it; extra_env (a locale, say) goes to every program started in it."""
        desktop.start_wineserver(prefix, extra_env)
        return cls(desktop.display, prefix, programs, desktop.environment(prefix, extra_env))

    def start(self, exe, *args, **options):
        """A Windows program in this world."""
        program = WindowsProgram(self.wine, self.env, exe, *args, **options)
        self._started.append(program.end)
        return program

    def start_deskhop(self, exe=None):
        return self.start(exe or self.programs.deskhop)

    def walk(self, sample_seconds=None, exe=None):
        """deskhop (or exe) started here and walking, its window sampled for
        up to sample_seconds, or not sampled (harness/walk.py)."""
        return Walk(self, sample_seconds, exe)

    def stream(self, *args):
        """A probe command that keeps printing, read as it goes (ProbeStream)."""
        stream = self.probe.stream(*args)
        self._started.append(stream.stop)
        return stream

    def screenshot(self):
        return grab(self.display)

    def end_programs(self):
        while self._started:
            self._started.pop()()

    def close(self):
        self.end_programs()
        self.x.close()


def from_environment(tree=None):
    """The world that a script set up in the shell: DISPLAY, WINEPREFIX and
    DESKHOP_PREFIX_KIND (scripts/lib/display.sh, scripts/lib/wine_prefix.sh),
    with the Wine that DESKHOP_WINE names, the host's by default."""
    prefix = Prefix(os.environ.get("DESKHOP_PREFIX_KIND", "project"), os.environ["WINEPREFIX"],
                    wines.wine(os.environ.get("DESKHOP_WINE", wines.DEFAULT)))
    return World(os.environ["DISPLAY"], prefix, BuiltPrograms(tree or "build/win32"),
                 {**os.environ, **prefix.env()})


def run_alone(store, kind, wine, exe, *args):
    """Runs one Windows program to its end under that Wine in a world of its
    own: a bare desktop and a copy of the kept prefix of that kind. Its
    output goes where this process's goes; returns its exit code."""
    with desktop("bare", screen=RUN_ALONE_SCREEN) as opened:
        copy = kept(kind, wine, os.path.join(store, "kept")).copy(
            os.path.join(store, "runs"), opened.env())
        with copy:
            opened.start_wineserver(copy)
            env = opened.environment(copy)
            return subprocess.run(wine.argv("wine", exe, *args),
                                  env=wine.environment(environment(env)),
                                  stdin=subprocess.DEVNULL).returncode


def main(argv):
    parser = argparse.ArgumentParser(
        prog="python3 -m harness run",
        description="Runs one Windows program in a world of its own (scripts/wine-exec).")
    parser.add_argument("--prefixes", required=True,
                        help="where the kept prefixes and their copies live")
    parser.add_argument("--kind", default="project")
    parser.add_argument("--wine", default=wines.DEFAULT, choices=sorted(wines.WINES))
    parser.add_argument("exe")
    parser.add_argument("args", nargs=argparse.REMAINDER)
    options = parser.parse_args(argv)
    return run_alone(options.prefixes, options.kind, wines.wine(options.wine), options.exe,
                     *options.args)
