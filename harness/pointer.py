"""The X pointer and keyboard, driven with xdotool as a person's hand would:
X input reaches a layered window only over its opaque pixels."""

import subprocess

from harness.programs import PROBE_BOUND


def xdotool(*args, bound=PROBE_BOUND):
    """Runs one xdotool command line; its output."""
    return subprocess.run(["xdotool", *map(str, args)], check=True, capture_output=True,
                          text=True, timeout=bound).stdout


def pointer_to(x, y):
    xdotool("mousemove", x, y)


def pointer_to_window(x11_window, dx, dy):
    """Puts the pointer at (dx, dy) of the X window that shows a Windows window.
    xdotool takes the window's position and warps in one go, so the moving
    window has no time to go anywhere in between."""
    xdotool("mousemove", "--window", x11_window, dx, dy)


def screen_geometry():
    width, height = xdotool("getdisplaygeometry").split()
    return int(width), int(height)


def park_pointer():
    """Puts the pointer in the screen's bottom-right corner, below the band of
    heights that the window keeps to, where no hop reaches it: Wine tells a
    window that moves under a resting pointer that the mouse moved. Returns
    where it put it."""
    width, height = screen_geometry()
    pointer_to(width - 1, height - 1)
    return width - 1, height - 1


def pointer_location():
    values = dict(line.split("=", 1) for line in xdotool("getmouselocation", "--shell").split())
    return int(values["X"]), int(values["Y"])


def keys(*names):
    """Presses each key in turn (xdotool's names: Return, Escape, ...)."""
    xdotool("key", *names)
