"""Pictures of a running deskhop.exe, taken from the X display it runs on.

The run command and the README's pictures use this, with DISPLAY set and the
process id of the `wine deskhop.exe` that they started (Wine runs the program
in that process). The pig's window is found among that process's X windows;
the screen is taken, and the pictures written, with Pillow.

    python3 -m harness pictures still PID OUT.png
                                         the screen once the whole pig shows
    python3 -m harness pictures record PID OUT.gif SECONDS
                                         an animation of the band of the
                                         screen that the pig travels
Each prints one line that says what it wrote.
"""

import os
import sys
import tempfile
import threading
import time

from PIL import Image, ImageDraw
from Xlib import error as x_error

from harness import facts, pig_windows, processes
from harness.programs import held
from harness.screen import desktop_colour, grab
from harness.waiting import wait_until
from harness.x11 import XDisplay

SPRITE_SIZE = facts.SPRITE_SIZE  # at the window's top-left corner
# A bound on waits that end as soon as their condition holds; the first run
# in a new Wine prefix is the slow one.
SHOW_BOUND = 180.0
# A GIF viewer shows a frame of less than 2 hundredths as one of 10; Pillow
# takes the frames' times in milliseconds.
SHORTEST_DELAY_MS = 20
# The pointer drawn into the pictures, which X screenshots leave out: a plain
# arrow, its tip at the first point.
POINTER = [(0, 0), (0, 16), (4, 12), (7, 19), (9, 18), (6, 11), (11, 11)]


# ---- a still of the whole pig -----------------------------------------------------

class Still:
    def __init__(self, frame, x, y, heading):
        self.frame, self.x, self.y, self.heading = frame, x, y, heading


def _sprite_on_screen(frame, x, y):
    return x >= 0 and y >= 0 and x + SPRITE_SIZE[0] <= frame.width \
        and y + SPRITE_SIZE[1] <= frame.height


def whole_pig(x, pid, bound=SHOW_BOUND):
    """A still of the screen of XDisplay x with the whole sprite on it, painted.

    Under Wine a moved window is repainted a moment after the move, so one
    still can show a strip of it not yet drawn. A sprite that two stills at
    two places show alike, pixel for pixel, is whole: the same strip missing
    at both would be a coincidence. The pig moves between the two, so the
    second place also tells which way it faces."""
    seen = []  # (crop, x) of earlier stills that showed some of the pig

    def whole():
        if not processes.running(pid):
            raise RuntimeError("deskhop.exe ended before it showed the whole pig")
        window = pig_windows.pig_window(x, pid)
        if not window:
            return None
        with held(pid):
            left, top, *_ = x.geometry(window)
            frame = grab(x.name)
        if not _sprite_on_screen(frame, left, top):
            return None
        crop = frame.crop(left, top, *SPRITE_SIZE)
        if crop == bytes(desktop_colour(frame)) * (len(crop) // 3):
            return None
        for earlier, earlier_left in seen:
            if earlier == crop and earlier_left != left:
                return Still(frame, left, top, "right" if left > earlier_left else "left")
        seen.append((crop, left))
        return None

    still = wait_until(whole, bound, every=0.1)
    if not still:
        raise RuntimeError(f"no still with the whole pig within {bound:.0f} s")
    return still


def with_pointer(image, pointer):
    """A copy of the picture with the pointer drawn at pointer (x, y), if given."""
    image = image.copy()
    if pointer:
        px, py = pointer
        ImageDraw.Draw(image).polygon([(px + dx, py + dy) for dx, dy in POINTER],
                                      fill="white", outline="black")
    return image


def write_png(frame, path, pointer=None):
    """The frame as a PNG, with the pointer drawn at pointer (x, y) if given."""
    with_pointer(frame.image, pointer).save(path, "PNG")


# ---- an animation ---------------------------------------------------------------

class Recorder:
    """Takes stills of the screen one after another on a thread, each with
    the time and where the pig's window was, until stopped. The frames go to
    files in a folder of its own."""

    def __init__(self, x, pid, folder):
        self._pid, self._folder = pid, folder
        # A connection of the thread's own: an Xlib display is not to be
        # shared between threads.
        self._x = XDisplay(x.name)
        self.frames = []  # (seconds since start, path, pig window's (x, y) or None)
        self.marks = []  # (seconds since start, (x, y)): where the pointer was put
        self._stop = threading.Event()
        self._window = pig_windows.pig_window(x, pid)
        self._start = time.monotonic()
        self._thread = threading.Thread(target=self._record, daemon=True)
        self._thread.start()

    def now(self):
        return time.monotonic() - self._start

    def _record(self):
        while not self._stop.is_set() and processes.running(self._pid):
            t = self.now()
            frame = grab(self._x.name)
            try:
                place = self._x.geometry(self._window)[:2] if self._window else None
            except x_error.XError:
                place = None
            path = os.path.join(self._folder, f"{len(self.frames):05d}.png")
            frame.image.save(path, "PNG", compress_level=0)
            self.frames.append((t, path, place))
            self.size = (frame.width, frame.height)

    def mark_pointer(self, x, y):
        self.marks.append((self.now(), (x, y)))

    def stop(self):
        self._stop.set()
        self._thread.join(timeout=30)
        self._x.close()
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


def write_gif(recorder, path, rows=None):
    """The recorder's frames as a looping GIF, each shown as long as it was
    on the screen, cut to rows (top, bottom) of the screen, with the pointer
    drawn where it was put. A frame that shows what the one before it shows
    lengthens that one instead. Gives the count of frames written and their size."""
    frames = recorder.frames
    if len(frames) < 2:
        raise RuntimeError("fewer than two frames to animate")
    top, bottom = rows or (0, recorder.size[1])
    pictures, delays = [], []
    for i, (t, frame_path, _) in enumerate(frames[:-1]):
        delay = max(SHORTEST_DELAY_MS, 10 * round(100 * (frames[i + 1][0] - t)))
        with Image.open(frame_path) as picture:
            picture = with_pointer(picture, _pointer_at(recorder.marks, t)).crop(
                (0, top, recorder.size[0], bottom))
        if pictures and picture.tobytes() == pictures[-1].tobytes():
            delays[-1] += delay
            continue
        pictures.append(picture)
        delays.append(delay)
    pictures[0].save(path, "GIF", save_all=True, append_images=pictures[1:], duration=delays,
                     loop=0, optimize=True)
    return len(pictures), (recorder.size[0], bottom - top)


# ---- the command line -------------------------------------------------------------

def _still_command(x, pid, out):
    still = whole_pig(x, pid)
    write_png(still.frame, out)
    print(f"{out}: the {still.frame.width} x {still.frame.height} screen with the whole pig "
          f"at ({still.x}, {still.y}), facing {still.heading}")


def _record_command(x, pid, out, seconds):
    if not pig_windows.pig_window(x, pid):
        whole_pig(x, pid)
    with tempfile.TemporaryDirectory(prefix="deskhop-frames-") as folder:
        recorder = Recorder(x, pid, folder)
        time.sleep(seconds)
        recorder.stop()
        top, bottom = recorder.band()
        count, (width, height) = write_gif(recorder, out, (top, bottom))
    print(f"{out}: {seconds:g} s of the hop in {count} frames, the band of rows {top} to "
          f"{bottom} that the pig travels, {width} x {height}, "
          f"{os.path.getsize(out) // 1024} KB")


def main(argv):
    try:
        with XDisplay(os.environ["DISPLAY"]) as x:
            if len(argv) == 3 and argv[0] == "still":
                _still_command(x, int(argv[1]), argv[2])
            elif len(argv) == 4 and argv[0] == "record":
                _record_command(x, int(argv[1]), argv[2], float(argv[3]))
            else:
                sys.stderr.write(__doc__)
                return 2
    except (RuntimeError, OSError) as error:
        sys.stderr.write(f"harness pictures: {error}\n")
        return 1
    return 0
