"""The README's pictures, taken from a running deskhop.exe on a narrow screen:
the pig hops to the right edge, turns and comes back; the pointer moves onto
it and its box opens; Enter closes the box and the pig hops on.

    readme_scene.py PID ANIMATION.gif STILL.png

The animation is the whole scene; the still is the screen while the box is
open. Both are taken as the run command's pictures are
(harness/run_pictures.py), on the display that DISPLAY names.
"""

import os
import sys
import tempfile
import time

from harness import pig_windows, run_pictures
from harness.facts import SPRITE_SIZE
from harness.programs import held
from harness.screen import desktop_colour, grab
from harness.waiting import wait_until
from harness.x11 import XDisplay

# Bounds on waits that end as soon as their condition holds.
WALK_BOUND = 60.0
BOX_BOUND = 1.5
HOVER_TRIES = 8
# How long the scene dwells on the open box, and on the hop after it.
BOX_SHOWN = 2.5
AFTER_BOX = 3.0


def _wait_for(recorder, condition, what):
    if not wait_until(lambda: condition([place for _, _, place in recorder.frames if place]),
                      WALK_BOUND, every=0.02):
        raise RuntimeError(f"the pig never {what} within {WALK_BOUND:.0f} s")


def _aim(display, pid, window):
    """A point of the window on the pig's body: the opaque pixel nearest to
    the middle of all of the sprite's opaque pixels."""
    with held(pid):
        x, y, *_ = display.geometry(window)
        frame = grab(display.name)
    desktop = desktop_colour(frame)
    width, height = SPRITE_SIZE
    solid = [(dx, dy) for dy in range(height) for dx in range(width)
             if 0 <= x + dx < frame.width and frame.pixel(x + dx, y + dy) != desktop]
    if not solid:
        raise RuntimeError("the pig is not on the screen to aim at")
    middle = (sum(p[0] for p in solid) / len(solid), sum(p[1] for p in solid) / len(solid))
    return min(solid, key=lambda p: (p[0] - middle[0]) ** 2 + (p[1] - middle[1]) ** 2)


def _wait_for_box(display, pid, shown):
    """Waits until the box is shown, or gone; whether it came to that."""
    return wait_until(lambda: pig_windows.box_shown(display, pid) == shown, BOX_BOUND, every=0.02)


def _park(display, recorder):
    recorder.mark_pointer(*display.park_pointer())


def scene(display, pid, animation, still_path):
    window = pig_windows.pig_window(display, pid) or (
        run_pictures.whole_pig(display, pid) and pig_windows.pig_window(display, pid))
    screen_size = display.screen_size()
    with tempfile.TemporaryDirectory(prefix="deskhop-scene-") as folder:
        recorder = run_pictures.Recorder(display, pid, folder)
        _park(display, recorder)
        _wait_for(recorder, lambda places: any(x >= screen_size[0] for x, _ in places),
                  "passed the right edge")
        _wait_for(recorder, lambda places: places[-1][0] + SPRITE_SIZE[0] <
                  screen_size[0] // 2, "came back after its turn")
        for _ in range(HOVER_TRIES):
            point = _aim(display, pid, window)
            display.pointer_to_window(window, *point)
            recorder.mark_pointer(*display.pointer_location())
            if _wait_for_box(display, pid, True):
                break
            _park(display, recorder)
        else:
            raise RuntimeError(f"no box in {HOVER_TRIES} tries with the pointer on the pig")
        time.sleep(BOX_SHOWN / 2)
        with held(pid):
            still = grab(display.name)
        time.sleep(BOX_SHOWN / 2)
        display.keys("Return")
        if not _wait_for_box(display, pid, False):
            raise RuntimeError("Enter did not close the box")
        time.sleep(AFTER_BOX)
        recorder.stop()
        run_pictures.write_png(still, still_path, recorder.marks[-1][1])
        count, size = run_pictures.write_gif(recorder, animation)
    print(f"{animation}: {count} frames, {size[0]} x {size[1]}, "
          f"{os.path.getsize(animation) // 1024} KB; {still_path}: the box open")


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.stderr.write(__doc__)
        sys.exit(2)
    try:
        with XDisplay(os.environ["DISPLAY"]) as shown_on:
            scene(shown_on, int(sys.argv[1]), sys.argv[2], sys.argv[3])
    except (RuntimeError, OSError) as error:
        sys.stderr.write(f"readme_scene: {error}\n")
        sys.exit(1)
