"""Another program's window on a test's desktop: an xterm of one colour,
text and cursor alike, so that a screenshot tells it from the pig and the
desktop at a glance, and Wine sees nothing of the pointer over it."""

import os
import subprocess
from contextlib import contextmanager

from harness.programs import EXIT_BOUND, PROBE_BOUND


@contextmanager
def xterm(world, colour, geometry="80x12+0+0"):
    """An xterm on the world's display, of that colour and X geometry
    (columns x rows + left + top); gives its X window, and ends it."""
    proc = subprocess.Popen(["xterm", "-bg", colour, "-fg", colour, "-cr", colour, "+sb",
                             "-geometry", geometry, "-e", "sleep", "600"],
                            env={**os.environ, "DISPLAY": world.display},
                            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    try:
        yield world.x.first_window_of(proc.pid, PROBE_BOUND)
    finally:
        proc.kill()
        proc.wait(timeout=EXIT_BOUND)
