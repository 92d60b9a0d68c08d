"""The pig on a Linux desktop: under the X window manager that the run started
(DESKHOP_DESKTOP: openbox, or xfwm4 with its compositor), in a Wine prefix as
`wineboot` makes it. The window manager never gets the pig's window, so it
has no taskbar or pager entry; an xterm raised over the pig's band does not
cover it; the box's text reads under a Chinese locale, and under another
once the README's font command has run; and openbox, held up for a while,
settles again."""

import os
import shutil
import signal
import subprocess
import tempfile
import time
import unittest
from contextlib import contextmanager

import harness as h
import readme_commands
from harness import facts, pointing, sprite_picture, stills, win32
from harness.desktops import window_manager_process

DESKTOP = os.environ.get("DESKHOP_DESKTOP", "bare")

# The xterm is painted one colour that the sprite does not have, text and
# cursor included, so that any other colour in it is something above it.
XTERM_COLOUR = "#00ff00"
# It covers the screen's width over the band of heights that the pig
# travels, [0, 90 + 27], and more.
XTERM_BAND_HEIGHT = 240
# The pig puts itself back on top once a hop (60 steps of at least 10 ms).
ONE_HOP = 1.0
RAISES = 3
SHOT_TRIES = 5

# openbox is held up this long, then has this long to come back under the
# share of one core that it takes when nothing is asked of it.
STALL = 5.0
SETTLE_BOUND = 30.0
SETTLED_SHARE = 0.05
SHARE_WINDOW = 3.0
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")

# A text of twenty Chinese characters with sixteen different ones: shown as
# the empty squares of a font that lacks them, every glyph looks the same.
LEGIBLE_GLYPH_SHAPES = 8


def _x(*args):
    return subprocess.run(args, check=True, capture_output=True, text=True,
                          timeout=h.PROBE_BOUND).stdout


def x_window_ids(output):
    return {int(word.rstrip(","), 16) for word in output.split() if word.startswith("0x")}


def client_list():
    """The windows that the window manager manages (_NET_CLIENT_LIST)."""
    return x_window_ids(_x("xprop", "-root", "_NET_CLIENT_LIST"))


def window_states(x11_window):
    return set(_x("xprop", "-id", str(x11_window), "_NET_WM_STATE").replace(",", " ").split())


def x_rect(window):
    """Where an X window (without the window manager's frame) stands on the
    root, as (left, top, right, bottom)."""
    values = dict(line.split(":", 1) for line in _x("xwininfo", "-id", str(window)).splitlines()
                  if ":" in line)
    left = int(values["  Absolute upper-left X"])
    top = int(values["  Absolute upper-left Y"])
    return left, top, left + int(values["  Width"]), top + int(values["  Height"])


@contextmanager
def xterm_over_the_band(width):
    """An xterm, placed by the window manager over the band the pig hops in
    on a screen that wide; gives its X window."""
    proc = subprocess.Popen(["xterm", "-bg", XTERM_COLOUR, "-fg", XTERM_COLOUR,
                             "-cr", XTERM_COLOUR, "+sb", "-geometry", "80x12+0+0",
                             "-e", "sleep", "600"],
                            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    try:
        window = int(_x("xdotool", "search", "--sync", "--pid", str(proc.pid)).split()[0])
        _x("wmctrl", "-i", "-r", str(window), "-e", f"0,0,0,{width},{XTERM_BAND_HEIGHT}")
        yield window
    finally:
        proc.kill()
        proc.wait(timeout=h.EXIT_BOUND)


def raise_window(window):
    """As a click on it would: raised and given the focus by the window manager."""
    _x("wmctrl", "-i", "-a", str(window))
    _x("xdotool", "windowraise", str(window))


def opaque_pixels_hidden(shot, rect):
    """How many of the sprite's opaque pixels the screen shows in another
    colour, for whichever way the sprite faces."""
    counts = []
    for heading in ("right", "left"):
        sprite = sprite_picture.sprite(heading)
        counts.append(sum(
            1 for y, row in enumerate(sprite) for x, (r, g, b, a) in enumerate(row)
            if a == 255 and shot.pixel(rect["left"] + x, rect["top"] + y) != (r, g, b)))
    return min(counts)


def glyph_shapes(shot, left, top, right, bottom):
    """The different shapes among the dark marks of a rectangle of the
    screen, cut apart at blank columns within each line of text."""
    def dark(x, y):
        return sum(shot.pixel(x, y)) < 3 * 128

    rows = [y for y in range(top, bottom) if any(dark(x, y) for x in range(left, right))]
    lines, shapes = [], set()
    for y in rows:
        if lines and y == lines[-1][-1] + 1:
            lines[-1].append(y)
        else:
            lines.append([y])
    for line in lines:
        columns = [x for x in range(left, right) if any(dark(x, y) for y in line)]
        glyph = []
        for x in columns + [None]:
            if glyph and (x is None or x != glyph[-1] + 1):
                shapes.add(tuple(tuple(dark(c, y) for c in glyph) for y in line))
                glyph = []
            if x is not None:
                glyph.append(x)
    return shapes


def box_text_rect(box_hwnd):
    """The screen rectangle of the text of a message box: its widest visible
    static control, placed within the box's client area."""
    info = h.window_info(box_hwnd)
    rect, client = info["rect"], info["client"]
    border = ((rect["right"] - rect["left"]) - client["right"]) // 2
    client_left = rect["left"] + border
    client_top = rect["bottom"] - border - client["bottom"]
    statics = [c["rect"] for c in info["children"]
               if c["class"].lower() == "static" and c["visible"]]
    if not statics:
        raise AssertionError(f"the box has no visible text control: {info}")
    text = max(statics, key=lambda r: r["right"] - r["left"])
    return (client_left + text["left"], client_top + text["top"],
            client_left + text["right"], client_top + text["bottom"])


def processor_seconds(pid):
    """utime + stime of a process, from /proc/PID/stat."""
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS


@contextmanager
def in_locale(language):
    """Programs started inside the block run in that locale, made for them
    when the system lacks it."""
    saved = {name: os.environ.get(name) for name in ("LANG", "LC_ALL", "LOCPATH")}
    with tempfile.TemporaryDirectory(prefix="deskhop-locale-") as place:
        name, _, charmap = language.partition(".")
        if name != "C":
            subprocess.run(["localedef", "-i", name, "-f", charmap,
                            os.path.join(place, language)], check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                           timeout=h.PROBE_BOUND)
            os.environ["LOCPATH"] = place
        os.environ["LANG"] = language
        os.environ.pop("LC_ALL", None)
        try:
            yield
        finally:
            for variable, value in saved.items():
                if value is None:
                    os.environ.pop(variable, None)
                else:
                    os.environ[variable] = value


@contextmanager
def prefix_copy_with(command):
    """A copy of the run's Wine prefix in which the command has run; the
    checks inside the block use it, and its wineserver is ended after."""
    original = os.environ["WINEPREFIX"]
    place = tempfile.mkdtemp(prefix="deskhop-prefix-")
    copy = os.path.join(place, "prefix")
    shutil.copytree(original, copy, symlinks=True)
    os.environ["WINEPREFIX"] = copy
    try:
        subprocess.run(command, check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=h.PROBE_BOUND)
        yield copy
    finally:
        subprocess.run(["wineserver", "-k"], timeout=h.EXIT_BOUND)
        subprocess.run(["wineserver", "-w"], timeout=h.EXIT_BOUND)
        os.environ["WINEPREFIX"] = original
        shutil.rmtree(place, ignore_errors=True)


@unittest.skipIf(DESKTOP == "bare", "needs a window manager (DESKHOP_DESKTOP)")
class Desktop(h.DeskhopCase):
    def start_walking(self):
        deskhop = self.start_deskhop()
        return deskhop, h.wait_for_walker(deskhop)

    def test_the_window_manager_never_gets_the_pig_nor_lists_it_after_a_box(self):
        deskhop, info = self.start_walking()
        window = info["x11_window"]

        def listed():
            if window not in client_list():
                return False
            return not {"_NET_WM_STATE_SKIP_TASKBAR",
                        "_NET_WM_STATE_SKIP_PAGER"} <= window_states(window)

        self.assertFalse(listed(), f"{DESKTOP} lists the pig's window {window:#x} at the start")
        box = pointing.hover_until_box(info, pointing.aim(deskhop, info, h.screen_size()))
        h.park_pointer()
        h.probe("press", box["hwnd"], win32.IDOK)
        # A window handed over once stays handed over; the walk goes on meanwhile.
        time.sleep(ONE_HOP)
        self.assertFalse(listed(), f"{DESKTOP} lists the pig's window {window:#x} after its box")

    def test_an_xterm_raised_over_the_band_leaves_the_pig_on_top(self):
        width, height = h.screen_size()
        deskhop, info = self.start_walking()
        with xterm_over_the_band(width) as xterm:
            for attempt in range(RAISES):
                raise_window(xterm)
                time.sleep(ONE_HOP)
                covering = x_rect(xterm)

                def covered_and_on_screen(rect):
                    return (stills.on_screen(rect, width, height, facts.SPRITE_SIZE)
                            and covering[0] <= rect["left"]
                            and rect["left"] + facts.SPRITE_SIZE[0] <= covering[2]
                            and covering[1] <= rect["top"]
                            and rect["top"] + facts.SPRITE_SIZE[1] <= covering[3])

                # A shot can catch the window a moment after a move, before it
                # has repainted what the move brought onto the screen.
                for _ in range(SHOT_TRIES):
                    shot, rect = stills.frozen_shot(deskhop, info, accept=covered_and_on_screen)
                    hidden = opaque_pixels_hidden(shot, rect)
                    if not hidden:
                        break
                self.assertEqual(hidden, 0,
                                 f"raise {attempt + 1}: {hidden} opaque pixels of the pig at "
                                 f"{rect} do not show over the xterm at {covering}")

    def test_the_box_text_reads_under_chinese_or_after_the_readmes_font_command(self):
        cases = (
            # Under a Chinese locale Wine finds a Chinese font by itself.
            ("zh_CN.UTF-8", ["true"]),
            ("C.UTF-8", readme_commands.readme_command("wine reg add")),
        )
        for language, command in cases:
            with self.subTest(LANG=language), in_locale(language), prefix_copy_with(command):
                deskhop, info = self.start_walking()
                box = pointing.hover_until_box(info, pointing.aim(deskhop, info, h.screen_size()))
                h.park_pointer()
                shapes = glyph_shapes(stills.Screenshot(), *box_text_rect(box["hwnd"]))
                h.probe("press", box["hwnd"], win32.IDOK)
                deskhop.end()
                self.assertGreaterEqual(len(shapes), LEGIBLE_GLYPH_SHAPES,
                                        f"the box's text shows {len(shapes)} different glyph "
                                        f"shapes (empty squares are all one)")

    @unittest.skipIf(DESKTOP != "openbox", "the stall is openbox's")
    def test_openbox_held_up_for_a_while_settles_again_while_the_pig_hops(self):
        openbox = window_manager_process(DESKTOP, os.environ["DISPLAY"])
        self.start_walking()
        os.kill(openbox, signal.SIGSTOP)
        try:
            time.sleep(STALL)
        finally:
            os.kill(openbox, signal.SIGCONT)
        resumed = time.monotonic()
        readings = [(resumed, processor_seconds(openbox))]
        shares = []
        while readings[-1][0] - resumed < SETTLE_BOUND:
            time.sleep(0.5)
            readings.append((time.monotonic(), processor_seconds(openbox)))
            start = next(r for r in readings if r[0] >= readings[-1][0] - SHARE_WINDOW - 0.01)
            if readings[-1][0] - start[0] >= SHARE_WINDOW:
                share = (readings[-1][1] - start[1]) / (readings[-1][0] - start[0])
                shares.append((round(readings[-1][0] - resumed, 1), round(share, 3)))
                if share < SETTLED_SHARE:
                    return
        self.fail(f"openbox still above {SETTLED_SHARE:.0%} of a core {SETTLE_BOUND:.0f} s after "
                  f"a {STALL:.0f} s stall; (seconds after, share over {SHARE_WINDOW:.0f} s): "
                  f"{shares}")


if __name__ == "__main__":
    unittest.main()
