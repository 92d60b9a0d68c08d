"""Running: each program walks while the probe times its steps, then walks
unwatched while its processor time is read from Linux's view of its
processes (proc_snapshot.py), and its census is
taken at both ends; deskhop then opens its message box the way a person
would, and the walk is checked to go on after OK.

For each program after a short warm-up:
  1. timing: the probe (step-times) polls the window from a process of its
     own and times each step, each change of the left edge;
  2. quiet: nothing watches the program for as long again (at least
     QUIET_MIN_SECONDS), and its processor time, the wineserver's and that of
     Wine's other processes are read at both ends, so that the
     probe's own load stays out;
  3. at the start and the end: the probe's census (resources): handles, GDI
     objects, windows and the pagefile counter (Wine's private bytes), with
     VmRSS and VmData as Linux counts them.
Before that, a short run of it under a relay trace tells which pause timer it
uses (timer_trace.py).
"""
import time

import proc_snapshot
import timer_trace
from harness import PROBE_BOUND, win32
from harness.waiting import wait_until
from wine_programs import BenchError

WARM_UP_SECONDS = 1
# Processor time comes in 10 ms clock ticks; twenty seconds keep one tick
# under 2 % of what a program spends at a few per cent of a core.
QUIET_MIN_SECONDS = 20
IDLE_SECONDS = 5
BOX_OPEN_SECONDS = 5
STEPS_AFTER_BOX = 60
BOX_TIMEOUT_MS = 1500
BOX_CLOSE_BOUND = 3.0
HOVER_ATTEMPTS = 5
# Twenty reads a millisecond apart span a few steps of the walk, so that the
# greatest handle count is the one while a pause holds its timer.
CENSUS_READS = 20
# Where the pointer is put to reach the sprite: the middle of the 66 x 27
# sprite, which stands at the window's top-left corner.
SPRITE_POINT = (33, 13)
# A step lasts about 13 ms under Wine; the bound only stops a hung run.
SECONDS_PER_STEP_BOUND = 0.05


class RunningPart:
    def __init__(self, readings, world, timed, trace_folder):
        """timed: "N" steps or "Ns" seconds, as step-times takes it."""
        self.readings, self.world, self.timed = readings, world, timed
        self.prefix = world.prefix.path
        self.trace_folder = trace_folder
        if timed.endswith("s"):
            self.sample_bound = float(timed[:-1]) + PROBE_BOUND
        else:
            self.sample_bound = int(timed) * SECONDS_PER_STEP_BOUND + PROBE_BOUND

    def snapshot(self, program, phase, which, pid):
        self.readings.record(program, phase, "snapshot_" + which,
                             proc_snapshot.snapshot(self.prefix, pid))

    def idle(self):
        self.snapshot("none", "idle", "start", 0)
        time.sleep(IDLE_SECONDS)
        self.snapshot("none", "idle", "end", 0)

    def census(self, measured, moment):
        reading = self.world.probe.one("resources", measured.window["pid"],
                                       CENSUS_READS)["reading"]
        self.readings.record(measured.name, moment, "objects", reading)

    def steps(self, hwnd, length, bound):
        return self.world.probe.one("step-times", hwnd, length, bound=bound)

    def measure(self, measured, open_box=False):
        name = measured.name
        self.readings.record(name, "timer", "trace", timer_trace.trace(
            self.world, measured.exe, measured.args, measured.window_class,
            "%s/%s.relay.log" % (self.trace_folder, name)))
        measured.start(self.world)
        try:
            self.readings.record(name, "start", "window", measured.window)
            time.sleep(WARM_UP_SECONDS)
            self.census(measured, "start")
            self.snapshot(name, "start", "mark", measured.pid)

            self.snapshot(name, "timing", "start", measured.pid)
            sample = self.steps(measured.window["hwnd"], self.timed, self.sample_bound)
            self.snapshot(name, "timing", "end", measured.pid)
            self.readings.record(name, "timing", "sample", sample)
            if not sample.get("complete"):
                raise BenchError("%s: the step sample ended short: %s"
                                 % (name, str(sample)[:300]))

            self.snapshot(name, "quiet", "start", measured.pid)
            time.sleep(max(sample["elapsed_ms"] / 1000, QUIET_MIN_SECONDS))
            self.snapshot(name, "quiet", "end", measured.pid)

            self.census(measured, "end")
            self.snapshot(name, "end", "mark", measured.pid)
            if open_box:
                self.open_box(measured)
        finally:
            measured.stop()

    def open_box(self, measured):
        """The message box, opened the way a person would: the X pointer onto
        the pig, placed relative to where the window is at that moment, so
        the walk between looking and moving does not carry the pig away."""
        name, hwnd = measured.name, measured.window["hwnd"]
        probe, x = self.world.probe, self.world.x
        x11_window = probe.window_info(hwnd)["x11_window"]
        box = {}
        for attempt in range(1, HOVER_ATTEMPTS + 1):
            x.pointer_to_window(x11_window, *SPRITE_POINT)
            box = probe.one("wait-box", measured.window["pid"], BOX_TIMEOUT_MS)
            if box.get("found"):
                break
            x.park_pointer()
        if not box.get("found"):
            raise BenchError("no message box after %d moves onto the pig" % HOVER_ATTEMPTS)
        self.readings.record(name, "box", "box_open", {"box_class": "#32770",
                                                       "caption": box["box"]["title"]})
        self.readings.record(name, "box", "hover", {"attempts": attempt})
        # First with the pointer resting on the pig, as a person leaves it,
        # then away from the pig and the box, so that nothing but the open
        # box is measured and the pig does not meet the pointer after OK.
        time.sleep(0.5)
        self.snapshot(name, "box_resting", "start", measured.pid)
        time.sleep(BOX_OPEN_SECONDS)
        self.snapshot(name, "box_resting", "end", measured.pid)
        x.park_pointer()
        time.sleep(0.5)
        self.snapshot(name, "box", "start", measured.pid)
        time.sleep(BOX_OPEN_SECONDS)
        self.snapshot(name, "box", "end", measured.pid)

        probe.one("press", box["box"]["hwnd"], win32.IDOK)
        closed = wait_until(lambda: not probe.window_info(box["box"]["hwnd"]).get("exists"),
                            BOX_CLOSE_BOUND, every=0.02)
        self.readings.record(name, "box", "box_pressed", {"pressed": True, "closed": closed})
        after = self.steps(hwnd, STEPS_AFTER_BOX, PROBE_BOUND)
        self.readings.record(name, "box", "steps_after", after)
        if not closed or not after.get("complete"):
            raise BenchError("the walk did not go on after OK: closed %s, %s"
                             % (closed, str(after)[:300]))
