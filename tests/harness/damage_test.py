"""The damage counter on a real Xvfb: what is drawn on a watched window is
reported on that window with its area, one event a rectangle; a window it
was not told to watch stays out; with no list it watches the top-level
windows made after it started too; and a shaped window that moves is
reported as the rectangles of its shape at the new place, which is how a
moving window's damage comes to depend on its shape; moves and shape changes
of the watched windows are counted, each once."""

import threading
import time

import pytest
from Xlib import X, display
from Xlib.ext import shape

from harness.damage import DamageCounter
from harness.desktops import desktop

# Long enough for the drawing, started a moment after the count, to be in it.
COUNT_SECONDS = 0.6
DRAW_DELAY = 0.2


@pytest.fixture(scope="module")
def bare():
    with desktop("bare", screen="320x200x24") as opened:
        yield opened.display


class Client:
    def __init__(self, name):
        self.x = display.Display(name)
        self.screen = self.x.screen()

    def window(self, left, top, width, height):
        window = self.screen.root.create_window(
            left, top, width, height, 0, self.screen.root_depth, X.InputOutput,
            X.CopyFromParent, background_pixel=self.screen.black_pixel, override_redirect=True)
        window.map()
        self.x.sync()
        # The map's own exposure is over before anything is counted.
        time.sleep(0.1)
        return window

    def fill(self, window, left, top, width, height):
        gc = window.create_gc(foreground=self.screen.white_pixel)
        window.fill_rectangle(gc, left, top, width, height)
        self.x.sync()

    def close(self):
        self.x.close()


@pytest.fixture
def client(bare):
    """A client of its own on the desktop, which draws the windows."""
    made = Client(bare)
    yield made
    made.close()


def count_while(counter, action):
    """The count over COUNT_SECONDS while action runs a moment after it began."""
    timer = threading.Timer(DRAW_DELAY, action)
    timer.start()
    try:
        return counter.count(COUNT_SECONDS)
    finally:
        timer.join()


def test_a_drawing_on_a_watched_window_is_reported_with_its_area(bare, client):
    watched = client.window(10, 10, 100, 50)
    other = client.window(150, 10, 100, 50)
    with DamageCounter(bare, [watched.id]) as counter:
        reading = count_while(counter, lambda: (client.fill(watched, 5, 5, 20, 10),
                                                client.fill(other, 0, 0, 30, 30)))
    assert reading["by_window"] == {
        hex(watched.id): {"rectangles": 1, "area": 200, "moves": 0, "shape_changes": 0}}
    assert reading["area"] == 200


def test_with_no_list_a_window_made_after_the_start_is_watched_too(bare, client):
    made = []
    with DamageCounter(bare) as counter:
        def make_and_draw():
            made.append(client.window(20, 100, 60, 40))
            client.fill(made[0], 0, 0, 10, 10)

        reading = count_while(counter, make_and_draw)
    assert reading["by_window"][hex(made[0].id)]["area"] >= 100


def test_a_moved_shaped_window_is_reported_as_the_rectangles_of_its_shape(bare, client):
    window = client.window(10, 10, 100, 50)
    # Two rectangles that share no band: the shape has exactly these two.
    parts = [(0, 0, 10, 5), (30, 20, 20, 4)]
    window.shape_rectangles(shape.SO.Set, shape.SK.Bounding, X.YXBanded, 0, 0,
                            [dict(x=a, y=b, width=c, height=d) for a, b, c, d in parts])
    client.x.sync()
    time.sleep(0.1)
    with DamageCounter(bare, [window.id]) as counter:
        reading = count_while(counter, lambda: (window.configure(x=13), client.x.sync()))
    assert reading["by_window"] == {hex(window.id): {
        "rectangles": len(parts), "area": 10 * 5 + 20 * 4, "moves": 1, "shape_changes": 0}}
    assert (reading["moves"], reading["shape_changes"]) == (1, 0)


def test_a_shape_change_is_counted_once_and_is_no_move(bare, client):
    window = client.window(10, 10, 100, 50)
    with DamageCounter(bare) as counter:
        reading = count_while(counter, lambda: (
            window.shape_rectangles(shape.SO.Set, shape.SK.Bounding, X.YXBanded, 0, 0,
                                    [dict(x=0, y=0, width=40, height=20)]),
            client.x.sync()))
    seen = reading["by_window"][hex(window.id)]
    assert (seen["moves"], seen["shape_changes"]) == (0, 1)
