#!/usr/bin/python3
"""The compositor's floor for a moving window: a plain X window of the pig's
window size, in one colour, override-redirect as the pig's window is on a
bare display and in the project's prefix, moved along the pig's path (3 px
sideways and 3 px up or down every 10 ms, hops of 60 steps, turning at the
screen's edges) with no Wine, no drawing and no shape: what is left is the
cost of the moves themselves.

    x_window_mover.py [--moves-per-step 1|2]

With 2 (the default) each step is two moves, first the horizontal and then
the vertical, as the pig's window makes them. It runs until it is ended.
"""
import argparse
import itertools
import os
import signal
import sys
import time

from Xlib import X, display

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from harness import facts, hop_path  # noqa: E402

STEP_SECONDS = 0.010
COLOUR = 0xC06000  # the pig's key colour as X writes it (0xRRGGBB: 0, 96, 192)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--moves-per-step", type=int, choices=(1, 2), default=2)
    args = parser.parse_args()
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    x = display.Display()
    screen = x.screen()
    width, height = facts.WINDOW_SIZE
    left, top = facts.START
    window = screen.root.create_window(left, top, width, height, 0, screen.root_depth,
                                       X.InputOutput, X.CopyFromParent,
                                       background_pixel=COLOUR & 0xFFFFFF,
                                       override_redirect=True)
    window.set_wm_name("x window mover")
    window.map()
    x.sync()
    due, pauses = time.monotonic(), 0
    # The path's first three places are the pig's creation and start; each
    # later place is one move, and a pause follows every step's two.
    for place in itertools.islice(hop_path.positions(screen.width_in_pixels,
                                                     screen.height_in_pixels), 3, None):
        if place.pauses > pauses:
            if args.moves_per_step == 1:
                window.configure(x=left, y=top)
            x.flush()
            pauses = place.pauses
            due += STEP_SECONDS
            time.sleep(max(0.0, due - time.monotonic()))
        left, top = place.left, place.top
        if args.moves_per_step == 2:
            window.configure(x=left, y=top)

if __name__ == "__main__":
    main()
