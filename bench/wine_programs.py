"""The programs the bench measures under Wine, started and looked at through
the harness and its probe (harness/probe_client.py, harness/win32_probe/)."""
import os

from harness import processes
from harness.waiting import wait_until

WINDOW_TIMEOUT_MS = 15000
GONE_BOUND = 20.0


class BenchError(Exception):
    """A run that cannot give its figures; the message says why."""


class Measured:
    """One measured program: its name in the report, its .exe, its arguments
    and its window's class, the one thing no other window shares."""

    def __init__(self, name, exe, window_class, *args):
        self.name, self.exe, self.window_class, self.args = name, exe, window_class, args
        self.program = None
        self.window = None
        self._world = None

    def start(self, world):
        """Starts it in the world and waits for its window; the pid started
        must be the process that runs the .exe (Wine keeps it across its own
        start-up), or the process figures would be another process's."""
        self._world = world
        self.program = world.start(self.exe, *self.args)
        self.window = world.probe.find_window(self.window_class, WINDOW_TIMEOUT_MS)
        if not self.window.get("found"):
            raise BenchError("%s showed no window of class %s" % (self.name, self.window_class))
        exe_pids = processes.of_prefix(world.prefix.path, os.path.basename(self.exe))
        if self.program.proc.pid not in exe_pids:
            raise BenchError("%s runs as pids %s, not the pid %d that was started"
                             % (self.name, exe_pids, self.program.proc.pid))
        return self.window

    @property
    def pid(self):
        return self.program.proc.pid if self.program else 0

    def stop(self):
        if self.program:
            self.program.end()
            wait_for_no_window(self._world, self.window_class)
            self.program = None


def wait_for_no_window(world, window_class):
    """Wine takes the windows of an ended process away a moment after it ends;
    the next program of the class must not find the old one."""
    if not wait_until(lambda: not world.probe.find_window(window_class).get("found"), GONE_BOUND,
                      every=0.1):
        raise BenchError("a window of class %s outlived its program" % window_class)
