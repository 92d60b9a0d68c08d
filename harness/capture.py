"""Pictures of a running deskhop.exe, taken from the X display it runs on.

The run command and the README's pictures use this, with DISPLAY set and the
process id of the `wine deskhop.exe` that they started (Wine runs the program
in that process). The pig's window is found among that process's X windows;
the screen is read with ImageMagick's `import` and pictures are written with
`convert`, so nothing beyond what the set-up installs is needed.

    python3 -m harness.capture still PID OUT.png
                                         the screen once the whole pig shows
    python3 -m harness.capture record PID OUT.gif SECONDS
                                         an animation of the band of the
                                         screen that the pig travels
Each prints one line that says what it wrote.
"""

import os
import subprocess
import sys
import tempfile
import threading
import time

from harness import facts
from harness.programs import held, running
from harness.screen import COMMAND_BOUND, geometry, grab, pig_window

SPRITE_SIZE = facts.SPRITE_SIZE  # at the window's top-left corner
# A bound on waits that end as soon as their condition holds; the first run
# in a new Wine prefix is the slow one.
SHOW_BOUND = 180.0
# A GIF viewer shows a frame of less than 2 hundredths as one of 10.
SHORTEST_DELAY = 2


# ---- a still of the whole pig -----------------------------------------------------

class Still:
    def __init__(self, frame, x, y, heading):
        self.frame, self.x, self.y, self.heading = frame, x, y, heading


def _sprite_on_screen(frame, x, y):
    return x >= 0 and y >= 0 and x + SPRITE_SIZE[0] <= frame.width \
        and y + SPRITE_SIZE[1] <= frame.height


def whole_pig(pid, bound=SHOW_BOUND):
    """A still of the screen with the whole sprite on it, painted.

    Under Wine a moved window is repainted a moment after the move, so one
    still can show a strip of it not yet drawn. A sprite that two stills at
    two places show alike, pixel for pixel, is whole: the same strip missing
    at both would be a coincidence. The pig moves between the two, so the
    second place also tells which way it faces."""
    end = time.monotonic() + bound
    seen = []  # (crop, x) of earlier stills that showed some of the pig
    while time.monotonic() < end:
        if not running(pid):
            raise RuntimeError("deskhop.exe ended before it showed the whole pig")
        window = pig_window(pid)
        if window:
            with held(pid):
                x, y, *_ = geometry(window)
                frame = grab()
            if _sprite_on_screen(frame, x, y):
                crop = frame.crop(x, y, *SPRITE_SIZE)
                desktop = bytes(frame.desktop())
                if any(crop[i:i + 3] != desktop for i in range(0, len(crop), 3)):
                    for earlier, earlier_x in seen:
                        if earlier == crop and earlier_x != x:
                            return Still(frame, x, y, "right" if x > earlier_x else "left")
                    seen.append((crop, x))
        time.sleep(0.1)
    raise RuntimeError(f"no still with the whole pig within {bound:.0f} s")


def write_png(frame, path, pointer=None):
    """The frame as a PNG, with the pointer drawn at pointer (x, y) if given."""
    subprocess.run(["convert", "ppm:-", *_pointer_drawing(pointer), path], input=frame.ppm,
                   check=True, timeout=COMMAND_BOUND)


# ---- an animation ---------------------------------------------------------------

class Recorder:
    """Takes stills of the screen one after another on a thread, each with
    the time and where the pig's window was, until stopped. The frames go to
    files in a folder of its own."""

    def __init__(self, pid, folder):
        self._pid, self._folder = pid, folder
        self.frames = []  # (seconds since start, path, pig window's (x, y) or None)
        self.marks = []  # (seconds since start, (x, y)): where the pointer was put
        self._stop = threading.Event()
        self._window = pig_window(pid)
        self._start = time.monotonic()
        self._thread = threading.Thread(target=self._record, daemon=True)
        self._thread.start()

    def now(self):
        return time.monotonic() - self._start

    def _record(self):
        while not self._stop.is_set() and running(self._pid):
            t = self.now()
            frame = grab()
            try:
                place = geometry(self._window)[:2] if self._window else None
            except subprocess.CalledProcessError:
                place = None
            path = os.path.join(self._folder, f"{len(self.frames):05d}.ppm")
            with open(path, "wb") as out:
                out.write(frame.ppm)
            self.frames.append((t, path, place))
            self.size = (frame.width, frame.height)

    def mark_pointer(self, x, y):
        self.marks.append((self.now(), (x, y)))

    def stop(self):
        self._stop.set()
        self._thread.join(timeout=COMMAND_BOUND)
        return self.frames

    def band(self):
        """The rows of the screen that the sprite covered in any frame."""
        tops = [place[1] for _, _, place in self.frames if place]
        if not tops:
            return 0, self.size[1]
        return max(0, min(tops)), min(self.size[1], max(tops) + SPRITE_SIZE[1])


def _pointer_at(marks, t):
    place = None
    for marked, where in marks:
        if marked <= t:
            place = where
    return place


def _pointer_drawing(pointer):
    """convert's arguments that draw a plain arrow pointer with its tip at
    pointer (x, y); none for no pointer. X screenshots leave the pointer out."""
    if not pointer:
        return []
    x, y = pointer
    points = [(0, 0), (0, 16), (4, 12), (7, 19), (9, 18), (6, 11), (11, 11)]
    return ["-fill", "white", "-stroke", "black", "-draw",
            "polygon " + " ".join(f"{x + dx},{y + dy}" for dx, dy in points)]


def write_gif(recorder, path, rows=None):
    """The recorder's frames as a looping GIF, each shown as long as it was
    on the screen, cut to rows (top, bottom) of the screen, with the pointer
    drawn where it was put."""
    frames = recorder.frames
    if len(frames) < 2:
        raise RuntimeError("fewer than two frames to animate")
    top, bottom = rows or (0, recorder.size[1])
    args = ["convert", "-loop", "0"]
    for i, (t, frame_path, _) in enumerate(frames[:-1]):
        delay = max(SHORTEST_DELAY, round(100 * (frames[i + 1][0] - t)))
        pointer = _pointer_at(recorder.marks, t)
        if pointer:
            subprocess.run(["convert", frame_path, *_pointer_drawing(pointer), frame_path],
                           check=True, timeout=COMMAND_BOUND)
        args += ["-delay", str(delay), frame_path]
    args += ["-crop", f"{recorder.size[0]}x{bottom - top}+0+{top}", "+repage",
             "-layers", "Optimize", path]
    subprocess.run(args, check=True, timeout=10 * COMMAND_BOUND)
    return len(frames) - 1, (recorder.size[0], bottom - top)


# ---- the command line -------------------------------------------------------------

def _still_command(pid, out):
    still = whole_pig(pid)
    write_png(still.frame, out)
    print(f"{out}: the {still.frame.width} x {still.frame.height} screen with the whole pig "
          f"at ({still.x}, {still.y}), facing {still.heading}")


def _record_command(pid, out, seconds):
    if not pig_window(pid):
        whole_pig(pid)
    with tempfile.TemporaryDirectory(prefix="deskhop-frames-") as folder:
        recorder = Recorder(pid, folder)
        time.sleep(seconds)
        recorder.stop()
        top, bottom = recorder.band()
        count, (width, height) = write_gif(recorder, out, (top, bottom))
    print(f"{out}: {seconds:g} s of the hop in {count} frames, the band of rows {top} to "
          f"{bottom} that the pig travels, {width} x {height}, "
          f"{os.path.getsize(out) // 1024} KB")


def main(argv):
    if len(argv) == 4 and argv[1] == "still":
        _still_command(int(argv[2]), argv[3])
    elif len(argv) == 5 and argv[1] == "record":
        _record_command(int(argv[2]), argv[3], float(argv[4]))
    else:
        sys.stderr.write(__doc__)
        return 2
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv))
    except (RuntimeError, subprocess.SubprocessError) as error:
        sys.stderr.write(f"harness.capture: {error}\n")
        sys.exit(1)
