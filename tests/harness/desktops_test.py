"""The harness's desktop on a real Xvfb: it names a display that answers with
the screen asked for and its root painted, with the window manager of its
kind, and it is gone after the with block; a kind it does not know is
refused before anything starts."""

import pytest

from harness import START_BOUND, processes, screen
from harness.desktops import (BENCH_WINDOW_MANAGERS, MANAGED, WINDOW_MANAGERS, desktop,
                              window_manager_process)
from harness.waiting import wait_until
from harness.x11 import XDisplay

# The name that each kind's window manager gives itself (_NET_WM_NAME).
WINDOW_MANAGER_NAMES = {"openbox": "Openbox", "xfwm4": "Xfwm4", "marco": "Metacity (Marco)",
                        "metacity": "Metacity"}


def test_bare_desktop_shows_its_screen_and_ends_with_the_block():
    with desktop("bare", screen="320x200x24", root_colour="#102030") as d:
        with XDisplay(d.display) as x:
            assert x.screen_size() == (320, 200)
            assert x.window_manager_check() is None
        root = screen.grab(d.display)
        assert {root.pixel(0, 0), root.pixel(319, 199)} == {(0x10, 0x20, 0x30)}
        server = d.server_pid
    # Its display number is free again, and another desktop started beside
    # this one may already have it: the server's own end is what counts.
    assert server and not processes.running(server)


def test_two_desktops_at_once_get_displays_of_their_own():
    with desktop(screen="320x200x24") as first, desktop(screen="200x100x24") as second:
        assert first.display != second.display
        with XDisplay(second.display) as x:
            assert x.screen_size() == (200, 100)


# A compositor paints the desktop itself, from the root's pixmap.
@pytest.mark.parametrize("kind", MANAGED)
def test_each_window_manager_takes_the_screen_shows_the_root_and_ends_with_the_block(kind):
    with desktop(kind, screen="320x200x24", root_colour="#102030") as d:
        with XDisplay(d.display) as x:
            assert x.window_manager_name() == WINDOW_MANAGER_NAMES[kind]
        manager = window_manager_process(kind, d.display)

        def corners():
            root = screen.grab(d.display)
            return {root.pixel(0, 0), root.pixel(319, 199)}

        # On a busy machine xfwm4's compositor has been seen to show a black
        # corner after the desktop had found the root shown whole.
        assert wait_until(lambda: corners() == {(0x10, 0x20, 0x30)}, START_BOUND), corners()
    assert not processes.running(manager), f"{kind} still runs after the block"


# The bench's own kinds are desktops to open, but none that a test runs on.
@pytest.mark.parametrize("kind", sorted(BENCH_WINDOW_MANAGERS))
def test_a_bench_kind_is_a_desktop_but_not_one_the_tests_take(kind):
    assert desktop(kind, screen="320x200x24").kind == kind
    assert kind not in WINDOW_MANAGERS and kind not in MANAGED


def test_unknown_kind_is_refused():
    with pytest.raises(ValueError, match="bare"):
        desktop("no such window manager")
