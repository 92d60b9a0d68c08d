"""The compositor part: what the hopping pig costs a compositing window
manager, beside what a plain X window moved along the same path costs it.

For each kind of desktop asked for, a desktop of its own on a screen of the
bench's size, and a copy of the kept project prefix of the bench's Wine:
  1. idle: nothing moves; the window manager's processor share;
  2. deskhop: the pig hops; after a warm-up, a quiet phase reads the
     processor time of the window manager, the program and the prefix's
     wineserver at both ends, and then the damage that X reports on the
     pig's X window is counted (harness/damage.py) for a while of its own,
     so that the counter's events stay out of the quiet phase;
  3. mover: x_window_mover.py, a plain X window of the pig's window size
     moved 3 px every 10 ms, two moves a step as the pig's window makes
     them, in one colour with no shape, measured the same way: the floor;
  4. the other references asked for, the same window with one thing
     changed, measured the same way (REFERENCES): moved once a step, both
     coordinates at once, which shows what the second move of each step
     costs; or given the pig's shape, or Wine's writes before each move, or
     both, which tell what each of those costs.
On a bare desktop the same runs give the pig's and the wineserver's share
with no window manager, the floor of the pig's own cost.
"""
import os
import subprocess
import sys
import time

from harness import pig_windows, processes
from harness.damage import DamageCounter
from harness.desktops import desktop, window_manager_process
from harness.prefixes import kept
from harness.waiting import wait_until
from harness.world import BuiltPrograms, World
from harness.x11 import XDisplay
from wine_programs import BenchError
import proc_snapshot

WARM_UP_SECONDS = 3
IDLE_SECONDS = 5
DAMAGE_SECONDS = 5
WINDOW_BOUND = 15.0
MOVER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "x_window_mover.py")
MOVER_NAME = "x window mover"
# The references: x_window_mover.py's arguments for each.
REFERENCES = {
    "mover": [],
    "mover_one_move": ["--moves-per-step", "1"],
    "mover_pig_shape": ["--pig-shape"],
    "mover_wine_hints": ["--wine-hints"],
    "mover_pig_shape_wine_hints": ["--pig-shape", "--wine-hints"],
}
DEFAULT_REFERENCES = ("mover", "mover_one_move", "mover_pig_shape")


def shares(pids, seconds):
    """Each process's share of one core over the next seconds, in per cent;
    None for one that went in between."""
    before = {role: _seconds(pid) for role, pid in pids.items()}
    start = time.monotonic()
    time.sleep(seconds)
    elapsed = time.monotonic() - start
    found = {}
    for role, pid in pids.items():
        after = _seconds(pid)
        known = before[role] is not None and after is not None
        found[role] = round(100 * (after - before[role]) / elapsed, 2) if known else None
    return found


def _seconds(pid):
    ticks = processes.processor_ticks(pid)
    return sum(ticks) / processes.CLOCK_TICKS_PER_SECOND if ticks else None


def wineserver_pid(prefix):
    for seen, role in proc_snapshot.prefix_processes(prefix):
        if role == "wineserver":
            return seen.pid
    return None


class CompositorPart:
    def __init__(self, readings, tree, wine, screen, store, quiet_seconds,
                 references=DEFAULT_REFERENCES):
        self.readings, self.tree, self.wine, self.screen = readings, tree, wine, screen
        self.store, self.quiet, self.references = store, quiet_seconds, references

    def measure(self, kind):
        with desktop(kind, screen=self.screen) as opened:
            manager = window_manager_process(kind, opened.display) if kind != "bare" else None
            copy = kept("project", self.wine, os.path.join(self.store, "kept")).copy(
                os.path.join(self.store, "runs"), opened.env())
            with copy:
                world = World.on(opened, copy, BuiltPrograms(self.tree))
                try:
                    world.x.park_pointer()
                    if manager:
                        print("[deskhop] compositor %s: idle" % kind, file=sys.stderr)
                        time.sleep(WARM_UP_SECONDS)
                        self.readings.record(kind, "compositor", "idle",
                                             shares({"window_manager": manager}, IDLE_SECONDS))
                    self.deskhop(kind, world, manager)
                    for name in self.references:
                        self.mover(kind, world, manager, name)
                finally:
                    world.close()

    def deskhop(self, kind, world, manager):
        print("[deskhop] compositor %s: deskhop, %d s quiet" % (kind, self.quiet),
              file=sys.stderr)
        program = world.start_deskhop()
        if not wait_until(lambda: pig_windows.pig_window(world.x, program.pid), WINDOW_BOUND):
            raise BenchError("deskhop showed no window on the %s desktop" % kind)
        time.sleep(WARM_UP_SECONDS)
        # Under Wine the program has the pig's X window made anew as it sets
        # the colour key (gui/host_system.h): the window to watch is the one
        # there after the start, not the first one seen.
        window = pig_windows.pig_window(world.x, program.pid)
        if not window:
            raise BenchError("deskhop's window went on the %s desktop" % kind)
        pids = {"program": program.pid, "wineserver": wineserver_pid(world.prefix.path)}
        if manager:
            pids["window_manager"] = manager
        self.readings.record(kind, "compositor", "deskhop", {
            "shares": shares(pids, self.quiet), "damage": self.damage(world, window)})
        program.end()

    def mover(self, kind, world, manager, name):
        print("[deskhop] compositor %s: %s, %d s quiet" % (kind, name, self.quiet),
              file=sys.stderr)
        mover = subprocess.Popen([sys.executable, MOVER, *REFERENCES[name]],
                                 env={**os.environ, **world.env}, stdin=subprocess.DEVNULL)
        try:
            window = wait_until(lambda: self.named_window(world, MOVER_NAME), WINDOW_BOUND)
            if not window:
                raise BenchError("the x window mover showed no window")
            time.sleep(WARM_UP_SECONDS)
            pids = {"program": mover.pid}
            if manager:
                pids["window_manager"] = manager
            self.readings.record(kind, "compositor", name, {
                "shares": shares(pids, self.quiet), "damage": self.damage(world, window)})
        finally:
            mover.terminate()
            mover.wait()

    @staticmethod
    def named_window(world, name):
        with XDisplay(world.display) as x:
            return x.window_named(name)

    @staticmethod
    def damage(world, window):
        with DamageCounter(world.display, [window]) as counter:
            return counter.count(DAMAGE_SECONDS)
