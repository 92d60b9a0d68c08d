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


# The box's text has twenty Chinese characters with sixteen different ones:
# shown as the empty squares of a font that lacks them, every glyph looks the
# same.
LEGIBLE_GLYPH_SHAPES = 8


def glyph_shapes(shot, left, top, right, bottom):
    """The different shapes among the dark marks of a rectangle of a frame,
    cut apart at blank columns within each line of text: a text shown as the
    empty squares of a font that lacks its glyphs has one shape however
    many characters it holds."""
    def dark(x, y):
        return sum(shot.pixel(x, y)) < 3 * 128

    rows = [y for y in range(top, bottom) if any(dark(x, y) for x in range(left, right))]
    lines, shapes = [], set()
    for y in rows:
        if lines and y == lines[-1][-1] + 1:
            lines[-1].append(y)
        else:
            lines.append([y])
    for line in lines:
        columns = [x for x in range(left, right) if any(dark(x, y) for y in line)]
        glyph = []
        for x in columns + [None]:
            if glyph and (x is None or x != glyph[-1] + 1):
                shapes.add(tuple(tuple(dark(c, y) for c in glyph) for y in line))
                glyph = []
            if x is not None:
                glyph.append(x)
    return shapes
