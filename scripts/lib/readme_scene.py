"""The README's pictures, taken from a running deskhop.exe on a narrow screen:
the pig hops to the right edge, turns and comes back; the pointer moves onto
it and its box opens; Enter closes the box and the pig hops on.

    readme_scene.py PID ANIMATION.gif STILL.png

The animation is the whole scene; the still is the screen while the box is
open. Both are taken with the harness's capture (harness/capture.py), as the
run command's pictures are.
"""

import os
import subprocess
import sys
import tempfile
import time

from harness import capture, screen
from harness.facts import SPRITE_SIZE
from harness.pointer import keys, park_pointer, pointer_location, pointer_to_window
from harness.programs import held

# Bounds on waits that end as soon as their condition holds.
WALK_BOUND = 60.0
BOX_BOUND = 1.5
HOVER_TRIES = 8
# How long the scene dwells on the open box, and on the hop after it.
BOX_SHOWN = 2.5
AFTER_BOX = 3.0


def _wait_for(recorder, condition, what):
    end = time.monotonic() + WALK_BOUND
    while time.monotonic() < end:
        if condition([place for _, _, place in recorder.frames if place]):
            return
        time.sleep(0.02)
    raise RuntimeError(f"the pig never {what} within {WALK_BOUND:.0f} s")


def _aim(pid, window):
    """A point of the window on the pig's body: the opaque pixel nearest to
    the middle of all of the sprite's opaque pixels."""
    with held(pid):
        x, y, *_ = screen.geometry(window)
        frame = screen.grab()
    desktop = frame.desktop()
    width, height = SPRITE_SIZE
    solid = [(dx, dy) for dy in range(height) for dx in range(width)
             if 0 <= x + dx < frame.width and frame.pixel(x + dx, y + dy) != desktop]
    if not solid:
        raise RuntimeError("the pig is not on the screen to aim at")
    middle = (sum(p[0] for p in solid) / len(solid), sum(p[1] for p in solid) / len(solid))
    return min(solid, key=lambda p: (p[0] - middle[0]) ** 2 + (p[1] - middle[1]) ** 2)


def _wait_for_box(pid, shown):
    """Waits until the box is shown, or gone; whether it came to that."""
    end = time.monotonic() + BOX_BOUND
    while time.monotonic() < end:
        if screen.box_shown(pid) == shown:
            return True
        time.sleep(0.02)
    return False


def _park(recorder):
    recorder.mark_pointer(*park_pointer())


def scene(pid, animation, still_path):
    window = screen.pig_window(pid) or (capture.whole_pig(pid) and screen.pig_window(pid))
    first = screen.grab()
    screen_size = (first.width, first.height)
    with tempfile.TemporaryDirectory(prefix="deskhop-scene-") as folder:
        recorder = capture.Recorder(pid, folder)
        _park(recorder)
        _wait_for(recorder, lambda places: any(x >= screen_size[0] for x, _ in places),
                  "passed the right edge")
        _wait_for(recorder, lambda places: places[-1][0] + SPRITE_SIZE[0] <
                  screen_size[0] // 2, "came back after its turn")
        for _ in range(HOVER_TRIES):
            point = _aim(pid, window)
            pointer_to_window(window, *point)
            recorder.mark_pointer(*pointer_location())
            if _wait_for_box(pid, True):
                break
            _park(recorder)
        else:
            raise RuntimeError(f"no box in {HOVER_TRIES} tries with the pointer on the pig")
        time.sleep(BOX_SHOWN / 2)
        with held(pid):
            still = screen.grab()
        time.sleep(BOX_SHOWN / 2)
        keys("Return")
        if not _wait_for_box(pid, False):
            raise RuntimeError("Enter did not close the box")
        time.sleep(AFTER_BOX)
        recorder.stop()
        capture.write_png(still, still_path, recorder.marks[-1][1])
        count, size = capture.write_gif(recorder, animation)
    print(f"{animation}: {count} frames, {size[0]} x {size[1]}, "
          f"{os.path.getsize(animation) // 1024} KB; {still_path}: the box open")


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.stderr.write(__doc__)
        sys.exit(2)
    try:
        scene(int(sys.argv[1]), sys.argv[2], sys.argv[3])
    except (RuntimeError, subprocess.SubprocessError) as error:
        sys.stderr.write(f"readme_scene: {error}\n")
        sys.exit(1)
