"""The harness's probe (win32_probe/probe_win.cpp), run under Wine, and the
questions the tests ask it about a running deskhop.

Windows-side questions go to the probe, which answers in JSON lines; the
pointer is moved and the screen read at the X level (x11.py, screen.py),
because Wine's own hit test is rectangle-based and would reach the window
over see-through pixels.

The probe's output goes to a file, never to a pipe: when a probe is the first
Windows process of a Wine session, the wineserver and Wine's services that it
starts inherit its standard handles and keep a pipe open long after the probe
has ended, so reading to the end of a pipe would wait for them.
"""

import json
import os
import subprocess
import tempfile
import threading
import time

from harness import facts
from harness.programs import EXIT_BOUND, PROBE_BOUND, START_BOUND, end_process, spawn_windows
from harness.waiting import Deadline, wait_until
from harness.win32 import WS_EX_LAYERED


def json_lines(text):
    return [json.loads(line) for line in text.splitlines() if line.strip()]


def positions(lines):
    """The (left, top) of every rectangle line of a sample stream."""
    return [(s["left"], s["top"]) for s in lines if "left" in s]


class Probe:
    """The probe program (exe) run under a Wine in one environment, which
    names its display and prefix (World.env)."""

    def __init__(self, wine, env, exe):
        self.wine, self.env, self.exe = wine, env, exe

    def start(self, args, output, stdin=subprocess.DEVNULL):
        return spawn_windows(self.wine, self.env, self.exe, *args, stdout=output, stdin=stdin)

    def run(self, *args, bound=PROBE_BOUND, may_be_silent=False):
        """Runs one probe command to its end and returns its JSON lines."""
        with tempfile.TemporaryFile() as output:
            proc = self.start(args, output)
            try:
                code = proc.wait(timeout=bound)
            finally:
                end_process(proc)
            output.seek(0)
            lines = json_lines(output.read().decode("utf-8"))
        if not lines and not may_be_silent:
            raise AssertionError(f"probe {' '.join(map(str, args))} printed nothing (exit {code})")
        return lines

    def one(self, *args, bound=PROBE_BOUND):
        return self.run(*args, bound=bound)[-1]

    def stream(self, *args):
        """A command that keeps printing, read on a thread (ProbeStream)."""
        return ProbeStream(self, *args)

    # ---- questions about deskhop -----------------------------------------------

    def find_window(self, window_class=facts.MAIN_WINDOW_CLASS, timeout_ms=0):
        """The first visible window of the class, waiting up to timeout_ms."""
        return self.one("find-window", window_class, timeout_ms)

    def main_windows(self):
        """Every deskhop main window that exists now, of any process."""
        return self.run("watch-windows", facts.MAIN_WINDOW_CLASS, 0, may_be_silent=True)

    def wait_for_no_windows(self, bound=EXIT_BOUND):
        """Wine takes the windows of an ended process away a moment after it
        ends; the windows still there after the bound."""
        left = []

        def gone():
            left[:] = self.main_windows()
            return not left

        wait_until(gone, bound, every=0)
        return left

    def screen_size(self):
        screen = self.one("screen")
        return screen["width"], screen["height"]

    def window_info(self, hwnd):
        return self.one("window-info", hwnd)

    def boxes(self, pid):
        return self.one("boxes", pid)["boxes"]

    def wait_for_walker(self, deskhop, bound=START_BOUND):
        """Waits for the visible main window and for the colour key, the last
        step of the start-up before the walker; returns the window's info."""
        deadline = Deadline(bound)
        found = self.find_window(timeout_ms=int(bound * 1000))
        if not found.get("found"):
            raise AssertionError(f"no visible deskhop window within {bound} s "
                                 f"(process running: {deskhop.running()})")
        while True:
            info = self.window_info(found["hwnd"])
            if info.get("exists") and info["exstyle"] & WS_EX_LAYERED:
                if not info["x11_window"]:
                    raise AssertionError(f"Wine named no X window for the main window: {info}")
                return info
            if deadline.passed() or not deskhop.running():
                raise AssertionError(f"the window never became layered: {info}")

    def capture(self, x, y, width, height):
        return ProbeCapture(self, x, y, width, height)


class ProbeStream:
    """A probe command that keeps printing (sample, watch-windows), read
    line by line on a thread while the test goes on."""

    def __init__(self, probe, *args):
        self._output = tempfile.NamedTemporaryFile(prefix="e2e-probe-", delete=False)
        self._proc = probe.start(args, self._output)
        self._lines = []
        self._done = False
        self._changed = threading.Condition()
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()

    def _read(self):
        with open(self._output.name, "rb") as source:
            pending = b""
            while True:
                ended = self._proc.poll() is not None
                chunk = source.read()
                pending += chunk
                *complete, pending = pending.split(b"\n")
                fresh = json_lines(b"\n".join(complete).decode("utf-8"))
                if fresh:
                    with self._changed:
                        self._lines.extend(fresh)
                        self._changed.notify_all()
                if ended and not chunk:
                    break
                if not chunk:
                    time.sleep(0.002)
        with self._changed:
            self._done = True
            self._changed.notify_all()

    def lines(self):
        with self._changed:
            return list(self._lines)

    def wait_until(self, condition, bound):
        """Waits until condition(lines) holds or the stream ends; returns the lines."""
        deadline = Deadline(bound)
        with self._changed:
            while not condition(self._lines) and not self._done and not deadline.passed():
                self._changed.wait(deadline.left())
            return list(self._lines)

    def stop(self):
        end_process(self._proc)
        self._reader.join(timeout=EXIT_BOUND)
        if not self._output.closed:
            self._output.close()
            os.unlink(self._output.name)
        return self.lines()


class BoxWatch:
    """`watch-boxes` for as long as the caller likes: the probe watches until
    its standard input ends, which finish() brings about."""

    def __init__(self, probe, pid, press_after_ms, bound):
        self._bound = bound
        self._output = tempfile.TemporaryFile()
        self._proc = probe.start(["watch-boxes", pid, press_after_ms, int(bound * 1000)],
                                 self._output, stdin=subprocess.PIPE)

    def finish(self):
        """Ends the watch and returns what the probe saw."""
        try:
            self._proc.stdin.close()
            self._proc.wait(timeout=self._bound + PROBE_BOUND)
        finally:
            end_process(self._proc)
        self._output.seek(0)
        lines = json_lines(self._output.read().decode("utf-8"))
        self._output.close()
        if not lines:
            raise AssertionError(f"the box watch printed nothing (exit {self._proc.returncode})")
        return lines[-1]


class ProbeCapture:
    """Part of the screen as a Windows program sees it (the probe's BitBlt from
    the screen), addressed in screen coordinates as a Frame is. Kept beside
    Pillow's grab because only a program inside Wine sees Windows' view."""

    def __init__(self, probe, x, y, width, height):
        self.x, self.y, self.width = x, y, width
        self._hex = probe.one("capture", x, y, width, height)["pixels"]

    def pixel(self, x, y):
        i = 6 * ((y - self.y) * self.width + (x - self.x))
        return tuple(int(self._hex[i + k:i + k + 2], 16) for k in (0, 2, 4))
