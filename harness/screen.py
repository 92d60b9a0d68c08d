"""The X display as a person sees it: the screen's pixels, read with
ImageMagick's `import`, and the X windows of a process, found with xdotool.
Windows' own view of the screen is the probe's (probe.Capture).
"""

import subprocess

from harness import facts

COMMAND_BOUND = 30.0


def run(*args):
    return subprocess.run(args, check=True, capture_output=True, timeout=COMMAND_BOUND).stdout


# ---- the screen ---------------------------------------------------------------

class Frame:
    """The root window's pixels at one moment, as 8-bit RGB."""

    def __init__(self, ppm):
        fields, offset = [], 0
        while len(fields) < 4:
            while ppm[offset:offset + 1].isspace():
                offset += 1
            end = offset
            while not ppm[end:end + 1].isspace():
                end += 1
            fields.append(ppm[offset:end])
            offset = end
        if fields[0] != b"P6" or fields[3] != b"255":
            raise RuntimeError(f"unexpected screen capture header {fields}")
        self.ppm = ppm
        self.width, self.height = int(fields[1]), int(fields[2])
        self._rgb = ppm[offset + 1:]

    def pixel(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self._rgb[i:i + 3])

    def count(self, colour):
        target, n = bytes(colour), 0
        for i in range(0, len(self._rgb), 3):
            if self._rgb[i:i + 3] == target:
                n += 1
        return n

    def crop(self, x, y, width, height):
        """The rows of that rectangle, which must lie on the screen."""
        return b"".join(self._rgb[3 * ((y + row) * self.width + x):
                                  3 * ((y + row) * self.width + x + width)]
                        for row in range(height))

    def desktop(self):
        """The desktop's colour, from the bottom-right corner, which the pig's
        band of heights does not reach on a screen of usual size."""
        return self.pixel(self.width - 1, self.height - 1)


def screen_ppm():
    return run("import", "-window", "root", "-depth", "8", "ppm:-")


def grab():
    return Frame(screen_ppm())


# ---- the program's windows --------------------------------------------------------

def geometry(window):
    values = dict(line.split("=", 1)
                  for line in run("xdotool", "getwindowgeometry", "--shell", str(window))
                  .decode().split())
    return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])


def shown_windows(pid):
    """The X windows of the process that are on the screen, as (id, x, y,
    width, height); Wine's own 1 x 1 helper windows left out."""
    found = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(pid),
                            "--name", ""], capture_output=True, timeout=COMMAND_BOUND)
    windows = []
    for window in found.stdout.decode().split():
        try:
            x, y, width, height = geometry(window)
        except subprocess.CalledProcessError:
            continue  # gone in the meantime
        if (width, height) != (1, 1):
            windows.append((window, x, y, width, height))
    return windows


def pig_window(pid):
    """The X window that shows the pig's window, or None."""
    for window, *_, width, height in shown_windows(pid):
        if (width, height) == facts.WINDOW_SIZE:
            return window
    return None


def box_shown(pid):
    """Whether the process shows a window besides the pig's: its box."""
    return any((width, height) != facts.WINDOW_SIZE for *_, width, height in shown_windows(pid))
