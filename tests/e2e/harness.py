"""Runs deskhop.exe under Wine and looks at it from outside.

The caller's environment names the display and the Wine prefix (DISPLAY,
WINEPREFIX) and the two programs (DESKHOP_EXE, DESKHOP_PROBE). Windows-side
questions go to the probe (probe_win.cpp), which answers in JSON lines; the
pointer is moved and the screen read at the X level, because Wine's own hit
test is rectangle-based and would reach the window over see-through pixels.

Everything started here is ended here, by its process id, with a bounded wait.
"""

import ctypes
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import unittest
from contextlib import contextmanager

import hop_path
import sprite_picture

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                                "lib"))
import pig_capture  # noqa: E402  (the scripts' folder is on the path only from here)

WINDOW_SIZE = (275, 134)
SPRITE_SIZE = (66, 27)
KEY_COLOUR = (0, 96, 192)
STAGE_CLASS = "DeskhopCartoonBox"
WS_POPUP = 0x80000000
WS_VISIBLE = 0x10000000
WS_CAPTION = 0x00C00000
WS_THICKFRAME = 0x00040000
WS_SYSMENU = 0x00080000
WS_EX_TOPMOST = 0x00000008
WS_EX_TOOLWINDOW = 0x00000080
WS_EX_LAYERED = 0x00080000
LWA_COLORKEY = 0x1
COLORREF_KEY = 0x00C06000
IDOK = 1

BOX_TITLE = "信息："
BOX_TEXT = "滚啊，死肥猪，把鼠标从我身上移开啊！！！"

# Bounds for waits that end as soon as their condition holds; they only stop a
# broken run from hanging.
START_BOUND = 30.0
PROBE_BOUND = 60.0
EXIT_BOUND = 20.0


def _environment(extra=None):
    missing = [n for n in ("DISPLAY", "WINEPREFIX", "DESKHOP_EXE", "DESKHOP_PROBE")
               if not os.environ.get(n)]
    if missing:
        raise RuntimeError("the end-to-end checks need " + ", ".join(missing)
                           + " in the environment (scripts/test.sh sets them)")
    env = dict(os.environ)
    env["WINEDEBUG"] = "-all"
    env["WINEDLLOVERRIDES"] = "mscoree,mshtml="
    env.update(extra or {})
    return env


def _wine():
    wine = shutil.which("wine")
    if not wine:
        raise RuntimeError("wine is not on PATH")
    return wine


def _die_with_this_process():
    """Runs in each child before it starts: should this test process be killed
    (a ctest timeout, say), the kernel ends the child too, so that no copy of
    deskhop outlives the test holding the single-instance event."""
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGKILL)


def _spawn(args, stdout, extra_env=None, stderr=subprocess.DEVNULL):
    return subprocess.Popen(args, env=_environment(extra_env), stdin=subprocess.DEVNULL,
                            stdout=stdout, stderr=stderr, preexec_fn=_die_with_this_process)


def _end_process(proc):
    """Ends one process that this module started, and reaps it."""
    if proc.poll() is None:
        proc.kill()
    try:
        proc.wait(timeout=EXIT_BOUND)
    except subprocess.TimeoutExpired:
        pass


# ---- the probe -------------------------------------------------------------
#
# The probe's output goes to a file, never to a pipe: when a probe is the first
# Windows process of a Wine session, the wineserver and Wine's services that it
# starts inherit its standard handles and keep a pipe open long after the probe
# has ended, so reading to the end of a pipe would wait for them.

def _start_probe(args, output):
    return _spawn([_wine(), os.environ["DESKHOP_PROBE"], *map(str, args)], output)


def _json_lines(text):
    return [json.loads(line) for line in text.splitlines() if line.strip()]


def probe(*args, bound=PROBE_BOUND, may_be_silent=False):
    """Runs one probe command to its end and returns its JSON lines."""
    with tempfile.TemporaryFile() as output:
        proc = _start_probe(args, output)
        try:
            code = proc.wait(timeout=bound)
        finally:
            _end_process(proc)
        output.seek(0)
        lines = _json_lines(output.read().decode("utf-8"))
    if not lines and not may_be_silent:
        raise AssertionError(f"probe {' '.join(map(str, args))} printed nothing (exit {code})")
    return lines


def probe_one(*args, bound=PROBE_BOUND):
    return probe(*args, bound=bound)[-1]


class ProbeStream:
    """A probe command that keeps printing (sample, watch-windows), read
    line by line on a thread while the test goes on."""

    def __init__(self, *args):
        self._output = tempfile.NamedTemporaryFile(prefix="e2e-probe-", delete=False)
        self._proc = _start_probe(args, self._output)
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
                fresh = _json_lines(b"\n".join(complete).decode("utf-8"))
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
        end = time.monotonic() + bound
        with self._changed:
            while not condition(self._lines) and not self._done:
                left = end - time.monotonic()
                if left <= 0:
                    break
                self._changed.wait(left)
            return list(self._lines)

    def stop(self):
        _end_process(self._proc)
        self._reader.join(timeout=EXIT_BOUND)
        if not self._output.closed:
            self._output.close()
            os.unlink(self._output.name)
        return self.lines()


def positions(lines):
    """The (left, top) of every rectangle line of a sample stream."""
    return [(s["left"], s["top"]) for s in lines if "left" in s]


# ---- deskhop ---------------------------------------------------------------

class WindowsProgram:
    """One process of a Windows program under Wine. extra_env adds to the
    environment it runs in (WINEDEBUG, say), and stderr takes Wine's own
    messages where the caller wants them."""

    def __init__(self, exe, *args, extra_env=None, stderr=subprocess.DEVNULL):
        self.proc = _spawn([_wine(), exe, *map(str, args)], subprocess.DEVNULL, extra_env, stderr)

    def running(self):
        return self.proc.poll() is None

    def wait_exit(self, bound=EXIT_BOUND):
        """The exit code, or None when the process still runs after the bound."""
        try:
            return self.proc.wait(timeout=bound)
        except subprocess.TimeoutExpired:
            return None

    def end(self):
        _end_process(self.proc)

    @contextmanager
    def stopped(self):
        """Holds the whole process still (SIGSTOP), so that a screenshot and the
        window's rectangle belong to the same moment."""
        os.kill(self.proc.pid, signal.SIGSTOP)
        try:
            yield
        finally:
            os.kill(self.proc.pid, signal.SIGCONT)


class Deskhop(WindowsProgram):
    """One deskhop.exe process under Wine (or of its twin exe, when given)."""

    def __init__(self, exe=None):
        super().__init__(exe or os.environ["DESKHOP_EXE"])


def main_windows():
    """Every deskhop main window that exists now, of any process."""
    return probe("watch-windows", 0, may_be_silent=True)


def wait_for_no_windows(bound=EXIT_BOUND):
    """Wine takes the windows of an ended process away a moment after it ends."""
    end = time.monotonic() + bound
    while True:
        windows = main_windows()
        if not windows or time.monotonic() > end:
            return windows


def screen_size():
    screen = probe_one("screen")
    return screen["width"], screen["height"]


def window_info(hwnd):
    return probe_one("window-info", hwnd)


def wait_for_walker(deskhop, bound=START_BOUND):
    """Waits for the visible main window and for the colour key, the last step
    of the start-up before the walker; returns the window's info."""
    end = time.monotonic() + bound
    found = probe_one("find-window", int(bound * 1000))
    if not found.get("found"):
        raise AssertionError(f"no visible deskhop window within {bound} s "
                             f"(process running: {deskhop.running()})")
    while True:
        info = window_info(found["hwnd"])
        if info.get("exists") and info["exstyle"] & WS_EX_LAYERED:
            if not info["x11_window"]:
                raise AssertionError(f"Wine named no X window for the main window: {info}")
            return info
        if time.monotonic() > end or not deskhop.running():
            raise AssertionError(f"the window never became layered: {info}")


# ---- X pointer and screen ---------------------------------------------------

def pointer_to(x, y):
    subprocess.run(["xdotool", "mousemove", str(x), str(y)], check=True, timeout=PROBE_BOUND)


def pointer_to_window(x11_window, dx, dy):
    """Puts the pointer at (dx, dy) of the X window that shows the main window.
    xdotool takes the window's position and warps in one go, so the moving
    window has no time to go anywhere in between."""
    subprocess.run(["xdotool", "mousemove", "--window", str(x11_window), str(dx), str(dy)],
                   check=True, timeout=PROBE_BOUND)


def park_pointer():
    """Puts the pointer in the screen's bottom-right corner, below the band of
    heights that the window keeps to, where no hop reaches it: Wine tells a
    window that moves under a resting pointer that the mouse moved."""
    out = subprocess.run(["xdotool", "getdisplaygeometry"], check=True, capture_output=True,
                         text=True, timeout=PROBE_BOUND).stdout.split()
    pointer_to(int(out[0]) - 1, int(out[1]) - 1)


def x_geometry(x11_window):
    return pig_capture.geometry(x11_window)


class Screenshot(pig_capture.Frame):
    """The root window's pixels, from ImageMagick's `import`, read the way the
    run command reads them."""

    def __init__(self):
        super().__init__(pig_capture.screen_ppm())


class Capture:
    """Part of the screen as a Windows program sees it (the probe's BitBlt from
    the screen), addressed in screen coordinates as a Screenshot is."""

    def __init__(self, x, y, width, height):
        self.x, self.y, self.width = x, y, width
        self._hex = probe_one("capture", x, y, width, height)["pixels"]

    def pixel(self, x, y):
        i = 6 * ((y - self.y) * self.width + (x - self.x))
        return tuple(int(self._hex[i + k:i + k + 2], 16) for k in (0, 2, 4))


def frozen_shot(deskhop, info, bound=START_BOUND, accept=lambda rect: True,
                shoot=lambda rect: Screenshot()):
    """A picture of the screen (by default a screenshot of the root) taken
    while deskhop is held still and its X window stands where Windows says the
    window is, together with that rectangle. accept can ask for a rectangle of
    some kind (fully on screen, say); until it is given one, the process runs
    on and is held again a moment later."""
    end = time.monotonic() + bound
    last = None
    while time.monotonic() < end:
        with deskhop.stopped():
            rect = window_info(info["hwnd"])["rect"]
            geometry = x_geometry(info["x11_window"])
            last = (rect, geometry)
            if geometry[:2] == (rect["left"], rect["top"]) and accept(rect):
                return shoot(rect), rect
        time.sleep(0.05)
    raise AssertionError(f"no still screenshot of the kind asked for within {bound} s; "
                         f"last rectangle and X geometry: {last}")


def frozen_shot_facing(deskhop, info, sampler, heading, screen, size=WINDOW_SIZE,
                       bound=START_BOUND):
    """A still screenshot with size pixels of the window's top-left on the
    screen, taken while the walk goes the way heading says. The rectangle of
    the held window is placed on the path after the samples so far."""
    width, height = screen

    def fits(rect):
        walked = positions(sampler.lines())
        if not walked or walked[-1] != (rect["left"], rect["top"]):
            walked.append((rect["left"], rect["top"]))
        return (on_screen(rect, width, height, size)
                and hop_path.match(walked, width, height)[-1].heading == heading)

    return frozen_shot(deskhop, info, bound=bound, accept=fits)


def sprite_mismatches(shot, rect, heading):
    """The sprite's pixels that the screen shows otherwise than the picture
    says, as (x, y, seen, expected)."""
    desktop = desktop_colour(shot)
    expected = sprite_picture.sprite(heading)
    mismatches = []
    for y, row in enumerate(expected):
        for x, pixel in enumerate(row):
            seen = shot.pixel(rect["left"] + x, rect["top"] + y)
            want = sprite_picture.on_screen(pixel, desktop)
            if seen != want:
                mismatches.append((x, y, seen, want))
    return mismatches


def fringe(shot, rect, heading):
    """The pixels of the window's area on the screen that show neither the
    desktop nor an opaque pixel of the sprite in its own colour, as (x, y,
    seen): an edge pixel blended with the key colour is one."""
    desktop = desktop_colour(shot)
    sprite = sprite_picture.sprite(heading)
    found = []
    for y in range(max(0, -rect["top"]), min(WINDOW_SIZE[1], shot.height - rect["top"])):
        for x in range(max(0, -rect["left"]), min(WINDOW_SIZE[0], shot.width - rect["left"])):
            seen = shot.pixel(rect["left"] + x, rect["top"] + y)
            if seen == desktop:
                continue
            if x < SPRITE_SIZE[0] and y < SPRITE_SIZE[1]:
                *colour, alpha = sprite[y][x]
                if alpha == 255 and seen == tuple(colour):
                    continue
            found.append((x, y, seen))
    return found


def desktop_colour(shot):
    """The desktop's colour, from the bottom-right corner: the window's band
    of heights, [0, 90 + 134], never reaches it on a screen of usual size."""
    return shot.pixel(shot.width - 1, shot.height - 1)


def sprite_mask(shot, rect, desktop):
    """Which pixels of the sprite's 66 x 27 differ from the desktop."""
    w, h = SPRITE_SIZE
    return [[shot.pixel(rect["left"] + x, rect["top"] + y) != desktop for x in range(w)]
            for y in range(h)]


def on_screen(rect, width, height, size=WINDOW_SIZE):
    return (rect["left"] >= 0 and rect["top"] >= 0 and rect["left"] + size[0] <= width
            and rect["top"] + size[1] <= height)


class DeskhopCase(unittest.TestCase):
    """Starts copies through start_deskhop() and ends them after the test."""

    maxDiff = None

    def start_deskhop(self, exe=None):
        deskhop = Deskhop(exe)
        self.addCleanup(deskhop.end)
        return deskhop

    def stream(self, *args):
        stream = ProbeStream(*args)
        self.addCleanup(stream.stop)
        return stream

    def setUp(self):
        # A copy left by an earlier test would turn this test's first start
        # into a second copy.
        self.assertEqual(wait_for_no_windows(), [],
                         "a deskhop window is still open before the test")
        park_pointer()
