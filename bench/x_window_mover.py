#!/usr/bin/python3
"""The compositor's floor for a moving window: a plain X window of the pig's
window size, in one colour, override-redirect as the pig's window is on a
bare display and in the project's prefix, moved along the pig's path (3 px
sideways and 3 px up or down every 10 ms, hops of 60 steps, turning at the
screen's edges) with no Wine, no drawing and no shape: what is left is the
cost of the moves themselves.

    x_window_mover.py [--moves-per-step 1|2] [--pig-shape] [--wine-hints]

With 2 (the default) each step is two moves, first the horizontal and then
the vertical, as the pig's window makes them. Two options each add one thing
that the pig's window under Wine has, to tell what each costs: --pig-shape
cuts the window to the pixels that the right-facing sprite shows (its X
bounding shape, as Wine makes it from the colour key), and --wine-hints
writes before each move the two properties that Wine 8 and 10 write there
(WM_NORMAL_HINTS with the new place, and _MOTIF_WM_HINTS). It runs until it
is ended.
"""
import argparse
import itertools
import os
import signal
import sys
import time

from Xlib import X, Xatom, display
from Xlib.ext import shape

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from harness import facts, hop_path, sprite_picture  # noqa: E402

STEP_SECONDS = 0.010
COLOUR = 0xC06000  # the pig's key colour as X writes it (0xRRGGBB: 0, 96, 192)
# What Wine 8 writes into _MOTIF_WM_HINTS for the pig's window: functions
# and decorations flags, no decorations.
WINE_MOTIF_HINTS = (3, 0x24, 0, 0, 0)


def pig_shape():
    """The rectangles of the right-facing sprite's shown pixels, one per run
    of a row, as (x, y, width, height)."""
    rectangles = []
    for y, row in enumerate(sprite_picture.sprite("right")):
        x = 0
        while x < len(row):
            if sprite_picture.colour_shown(row[x], None) is None:
                x += 1
                continue
            start = x
            while x < len(row) and sprite_picture.colour_shown(row[x], None) is not None:
                x += 1
            rectangles.append((start, y, x - start, 1))
    return rectangles


def write_wine_hints(x, window, left, top):
    # python-xlib's WM_SIZE_HINTS leaves out the place, which Wine writes:
    # flags (PPosition, PMinSize, PMaxSize, PWinGravity), x, y, two unused,
    # the smallest and largest size (both the window's), then gravity.
    width, height = facts.WINDOW_SIZE_UNDER_WINE
    window.change_property(Xatom.WM_NORMAL_HINTS, Xatom.WM_SIZE_HINTS, 32,
                           [0x234, left & 0xFFFFFFFF, top & 0xFFFFFFFF, 0, 0, width, height,
                            width, height, 0, 0, 0, 0, 0, 0, 0, 0, X.StaticGravity])
    motif = x.intern_atom("_MOTIF_WM_HINTS")
    window.change_property(motif, motif, 32, WINE_MOTIF_HINTS)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--moves-per-step", type=int, choices=(1, 2), default=2)
    parser.add_argument("--pig-shape", action="store_true")
    parser.add_argument("--wine-hints", action="store_true")
    args = parser.parse_args()
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    x = display.Display()
    screen = x.screen()
    width, height = facts.WINDOW_SIZE_UNDER_WINE
    left, top = facts.START
    window = screen.root.create_window(left, top, width, height, 0, screen.root_depth,
                                       X.InputOutput, X.CopyFromParent,
                                       background_pixel=COLOUR & 0xFFFFFF,
                                       override_redirect=True)
    window.set_wm_name("x window mover")
    if args.pig_shape:
        window.shape_rectangles(shape.SO.Set, shape.SK.Bounding, X.YXBanded, 0, 0,
                                [dict(x=a, y=b, width=c, height=d) for a, b, c, d in pig_shape()])
    window.map()
    x.sync()
    due, pauses = time.monotonic(), 0
    # The path's first places are the pig's creation and start; each later
    # place is one move, and a pause follows every step's two.
    for place in itertools.islice(hop_path.positions(screen.width_in_pixels,
                                                     screen.height_in_pixels),
                                  hop_path.START_PLACES, None):
        if place.pauses > pauses:
            if args.moves_per_step == 1:
                if args.wine_hints:
                    write_wine_hints(x, window, left, top)
                window.configure(x=left, y=top)
            x.flush()
            pauses = place.pauses
            due += STEP_SECONDS
            time.sleep(max(0.0, due - time.monotonic()))
        left, top = place.left, place.top
        if args.moves_per_step == 2:
            if args.wine_hints:
                write_wine_hints(x, window, left, top)
            window.configure(x=left, y=top)

if __name__ == "__main__":
    main()
