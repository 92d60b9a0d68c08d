"""Start-up: from process start to the first picture on the screen, for
deskhop and for the minimal window, timed by the probe (time-start), which
starts each program from inside Wine and watches the screen for its colour.

A warm-up start of each, then the pairs: one start of each program, one after
the other, the order alternating from pair to pair, so that a slow moment of
the machine or of Wine falls on both starts of a pair and not on one program's
figure."""
import subprocess

import proc_snapshot
from harness import PROBE_BOUND, facts
from harness.programs import environment
from wine_programs import BenchError

PAIRS = 11
TIMEOUT_MS = 15000
DESKHOP_CLASS = facts.MAIN_WINDOW_CLASS
MINIMAL_CLASS = "DeskhopMinimalWindow"
# The middle of the minimal program's window, all of one colour.
MINIMAL_MARKER = (facts.WINDOW_SIZE[0] // 2, facts.WINDOW_SIZE[1] // 2)


def windows_path(world, path):
    """The Windows name of a path of this machine, as the world's Wine gives it."""
    return subprocess.run(world.wine.argv("wine", "winepath", "-w", path), check=True,
                          capture_output=True, text=True, timeout=PROBE_BOUND,
                          env=world.wine.environment(environment(world.env))).stdout.strip()


def measure(readings, world, deskhop_exe, minimal_exe, marker):
    """marker: the pixel of the pig to watch and its colour, from sprite_marker."""
    readings.record("deskhop", "startup", "marker", marker)
    readings.record("minimal", "startup", "marker",
                    {"x": MINIMAL_MARKER[0], "y": MINIMAL_MARKER[1], "colour": marker["colour"]})
    # The minimal program paints the pig's colour, so both are looked for alike.
    programs = {
        "deskhop": (DESKHOP_CLASS, marker["x"], marker["y"], windows_path(world, deskhop_exe)),
        "minimal": (MINIMAL_CLASS, *MINIMAL_MARKER, windows_path(world, minimal_exe), marker["colour"]),
    }
    prefix = world.prefix.path
    readings.record("none", "startup", "snapshot_start", proc_snapshot.snapshot(prefix, 0))
    for run in range(PAIRS + 1):
        kind = "run_%d" % run if run else "warm_up"
        order = ("deskhop", "minimal") if run % 2 == 0 else ("minimal", "deskhop")
        for name in order:
            window_class, x, y, *command = programs[name]
            sighting = world.probe.one("time-start", window_class, x, y, marker["colour"],
                                       TIMEOUT_MS, *command)
            if not sighting.get("painted"):
                raise BenchError("%s: no picture within %d ms of its start: %s"
                                 % (name, TIMEOUT_MS, sighting))
            readings.record(name, "startup", kind, sighting)
    readings.record("none", "startup", "snapshot_end", proc_snapshot.snapshot(prefix, 0))
