"""The pig on a Linux desktop: under each X window manager of the harness
(openbox, xfwm4 with its compositor, ...), in a Wine prefix as `wineboot`
makes it. The window manager never gets the pig's window, so it has no
taskbar or pager entry; an xterm raised over the pig's band does not cover
it; the box over an xterm shows the box, not a rectangle of the xterm cut
out of it, however many times it opens; and the box's text reads under a
Chinese locale, and under another once the README's font command has run."""

import os
import subprocess
import time
from contextlib import contextmanager

import pytest

import readme_commands
from harness import (PROBE_BOUND, START_BOUND, World, aiming, facts, pig_windows, screen,
                     sprite_picture, stills, win32)
from harness.desktops import MANAGED
from harness.waiting import wait_until
from harness.xterm import xterm

pytestmark = pytest.mark.desktops(*MANAGED)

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
# Boxes opened one after another over an xterm that covers the screen, the
# pig's window right above the box: a compositor that takes the window for
# larger than it is leaves the xterm showing through below and right of it.
BOXES = 6
# How far above the box's client area the lower edge of the pig's window may
# lie when the box opens with the pig right above it, in pixels.
RIGHT_ABOVE = 20
# How long a box may take to get the keyboard by itself before it is given
# the keyboard as a user's choice would (XDisplay.hand_the_keys_to).
KEYS_BOUND = 3.0


@contextmanager
def xterm_over_the_band(world, width):
    """An xterm, placed by the window manager over the band the pig hops in
    on a screen that wide; gives its X window."""
    with xterm(world, XTERM_COLOUR) as window:
        world.x.move_resize(window, 0, 0, width, XTERM_BAND_HEIGHT)
        yield window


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


def box_client_rect(info):
    """The screen rectangle (left, top, right, bottom) of a message box's
    client area, from the probe's window info of the box."""
    rect, client = info["rect"], info["client"]
    border = ((rect["right"] - rect["left"]) - client["right"]) // 2
    client_left = rect["left"] + border
    client_top = rect["bottom"] - border - client["bottom"]
    return client_left, client_top, client_left + client["right"], client_top + client["bottom"]


def box_text_rect(world, box_hwnd):
    """The screen rectangle of the text of a message box: its widest visible
    static control, placed within the box's client area."""
    info = world.probe.window_info(box_hwnd)
    client_left, client_top, _, _ = box_client_rect(info)
    statics = [c["rect"] for c in info["children"]
               if c["class"].lower() == "static" and c["visible"]]
    assert statics, f"the box has no visible text control: {info}"
    text = max(statics, key=lambda r: r["right"] - r["left"])
    return (client_left + text["left"], client_top + text["top"],
            client_left + text["right"], client_top + text["bottom"])


def locale_environment(language, folder):
    """What makes programs run in that locale, made for them in folder when
    the system lacks it."""
    name, _, charmap = language.partition(".")
    # An empty LC_ALL counts as unset, so LANG decides.
    env = {"LANG": language, "LC_ALL": ""}
    if name != "C":
        subprocess.run(["localedef", "-i", name, "-f", charmap, os.path.join(folder, language)],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=PROBE_BOUND)
        env["LOCPATH"] = folder
    return env


def test_the_window_manager_never_gets_the_pig_nor_lists_it_after_a_box(world, desktop_kind):
    walk = world.walk()
    window = walk.info["x11_window"]

    def listed():
        if window not in world.x.client_list():
            return False
        return not {"_NET_WM_STATE_SKIP_TASKBAR",
                    "_NET_WM_STATE_SKIP_PAGER"} <= world.x.window_states(window)

    assert not listed(), f"{desktop_kind} lists the pig's window {window:#x} at the start"
    box = aiming.hover_until_box(world, walk.info, walk.aim())
    world.x.park_pointer()
    world.probe.run("press", box["hwnd"], win32.IDOK)
    # A window handed over once stays handed over; the walk goes on meanwhile.
    time.sleep(ONE_HOP)
    assert not listed(), f"{desktop_kind} lists the pig's window {window:#x} after its box"


def test_an_xterm_raised_over_the_band_leaves_the_pig_on_top(world):
    width, height = world.probe.screen_size()
    walk = world.walk()
    deskhop, info = walk.deskhop, walk.info
    with xterm_over_the_band(world, width) as xterm:
        for attempt in range(RAISES):
            world.x.activate_and_raise(xterm)
            time.sleep(ONE_HOP)
            covering = world.x.rect(xterm)

            def covered_and_on_screen(rect):
                return (stills.whole_on_screen(rect, width, height, facts.SPRITE_SIZE)
                        and covering[0] <= rect["left"]
                        and rect["left"] + facts.SPRITE_SIZE[0] <= covering[2]
                        and covering[1] <= rect["top"]
                        and rect["top"] + facts.SPRITE_SIZE[1] <= covering[3])

            # A shot can catch the window a moment after a move, before it has
            # repainted what the move brought onto the screen.
            for _ in range(SHOT_TRIES):
                shot, rect = stills.frozen_shot(world, deskhop, info,
                                                accept=covered_and_on_screen)
                hidden = opaque_pixels_hidden(shot, rect)
                if not hidden:
                    break
            assert hidden == 0, (f"raise {attempt + 1}: {hidden} opaque pixels of the pig at "
                                 f"{rect} do not show over the xterm at {covering}")


def right_above(geometry, client):
    """Whether an X window's lower edge lies just above a client area and the
    two overlap across: what a compositor keeps of the window's surroundings
    below it then lies over the client area."""
    x, y, width, height = geometry
    left, top, right, _ = client
    return top - RIGHT_ABOVE <= y + height <= top and x < right and x + width > left


def xterm_pixels(shot, client):
    left, top, right, bottom = client
    colour = tuple(int(XTERM_COLOUR[i:i + 2], 16) for i in (1, 3, 5))
    return sum(1 for y in range(top, bottom) for x in range(left, right)
               if shot.pixel(x, y) == colour)


def test_a_box_over_an_xterm_shows_none_of_the_xterm_each_time_it_opens(
        world, desktop_kind):
    width, height = world.probe.screen_size()
    walk = world.walk()
    info = walk.info
    # Aimed before the xterm opens: the aim tells the pig from the desktop.
    point = walk.aim()
    pig, client, holes = info["x11_window"], None, []

    def onto_the_pig():
        # The box opens where it always does; after the first one the pig is
        # met right above it.
        if client:
            wait_until(lambda: right_above(world.x.geometry(pig), client), START_BOUND,
                       every=0.001)
        world.x.pointer_to_window(pig, *point)

    with xterm(world, XTERM_COLOUR) as term:
        world.x.move_resize(term, 0, 0, width, height)
        for _ in range(BOXES):
            box = aiming.hover_until_box(world, info, point, move=onto_the_pig)
            world.x.park_pointer()
            box_info = world.probe.window_info(box["hwnd"])
            # A new box can open below the xterm that has the keys (seen
            # under metacity); a user would pick it first.
            if not wait_until(lambda: pig_windows.box_has_the_keys(world.x, pig), KEYS_BOUND):
                world.x.hand_the_keys_to(box_info["x11_window"])
            client = box_client_rect(box_info)
            area = (client[2] - client[0]) * (client[3] - client[1])
            seen = []

            def settled():
                # A box just opened may not have drawn itself yet: counted once
                # it has covered most of the xterm and two shots agree.
                seen.append(xterm_pixels(world.screenshot(), client))
                return len(seen) > 1 and seen[-1] == seen[-2] and seen[-1] < area // 2

            wait_until(settled, PROBE_BOUND)
            holes.append(seen[-1])
            world.probe.run("press", box["hwnd"], win32.IDOK)
    assert not any(holes), (
        f"under {desktop_kind}: pixels of the xterm in the client area {client} of each of "
        f"{BOXES} boxes, once each had drawn itself, the first opened where the pig was met, "
        f"the others with the pig's window right above it: {holes}")


@pytest.mark.parametrize("language, command", [
    # Under a Chinese locale Wine finds a Chinese font by itself.
    ("zh_CN.UTF-8", None),
    ("C.UTF-8", readme_commands.readme_command("wine reg add")),
])
def test_the_box_text_reads_under_chinese_or_after_the_readmes_font_command(
        world, desktop, tmp_path, language, command):
    env = locale_environment(language, str(tmp_path))
    # A copy of the test's prefix in which the command has run, its
    # wineserver started in the locale.
    with world.prefix.copy(str(tmp_path / "prefixes")) as copy:
        in_locale = World.on(desktop, copy, world.programs, env)
        try:
            if command:
                assert in_locale.start(*command[1:]).wait_exit(PROBE_BOUND) == 0, command
            walk = in_locale.walk()
            box = aiming.hover_until_box(in_locale, walk.info, walk.aim())
            in_locale.x.park_pointer()
            shapes = screen.glyph_shapes(in_locale.screenshot(),
                                         *box_text_rect(in_locale, box["hwnd"]))
            in_locale.probe.run("press", box["hwnd"], win32.IDOK)
        finally:
            in_locale.close()
    assert len(shapes) >= screen.LEGIBLE_GLYPH_SHAPES, \
        f"the box's text shows {len(shapes)} different glyph shapes (empty squares are all one)"
