"""The X screen's pixels as a person sees them, taken with Pillow's ImageGrab
from the desktop's display. Windows' own view of the screen is the probe's
(probe_client.ProbeCapture)."""

from PIL import ImageGrab


class Frame:
    """The root window's pixels at one moment, as 8-bit RGB."""

    def __init__(self, image):
        self.image = image.convert("RGB")
        self.width, self.height = self.image.size
        self._pixels = self.image.load()

    def pixel(self, x, y):
        return self._pixels[x, y]

    def count(self, colour):
        return sum(n for n, seen in self.image.getcolors(self.width * self.height)
                   if seen == tuple(colour))

    def crop(self, x, y, width, height):
        """The RGB bytes of that rectangle, which must lie on the screen."""
        return self.image.crop((x, y, x + width, y + height)).tobytes()

def desktop_colour(shot):
    """The desktop's colour in a picture of the whole screen (a Frame, or the
    probe's capture), from the bottom-right corner, which the pig's band of
    heights never reaches on a screen of usual size."""
    return shot.pixel(shot.width - 1, shot.height - 1)


def grab(display):
    """The whole screen of that X display, now."""
    return Frame(ImageGrab.grab(xdisplay=display))
