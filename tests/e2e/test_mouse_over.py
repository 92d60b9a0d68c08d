"""The pointer on the pig opens the rude box and holds the walk until OK; the
pointer on a see-through pixel of the sprite opens nothing."""

import time

import pytest

from harness import START_BOUND, WINDOW_MANAGERS, aiming, facts, hop_path, positions, win32
from harness.waiting import Deadline

pytestmark = pytest.mark.desktops(*WINDOW_MANAGERS)

# How long the window is watched for standing still while the box is open,
# and how long the pointer stays on the see-through corner.
WATCH = 1.0
CORNER_HOVER = 0.6
SAMPLE_SECONDS = 120


def assert_rude_box(box):
    # Under Wine the box has no owner, or Wine would hand the pig's window to
    # the window manager with it; the pig is disabled all the same while the
    # box is open. test_stopping sees the owner that Windows gets.
    assert (box["title"], box["text"], box["buttons"], box["icon"], box["owner"]) == \
        (facts.BOX_TITLE, facts.BOX_TEXT, ["OK"], False, 0)


def test_pig_under_the_pointer_opens_one_box_and_stands_until_ok(world):
    walk = world.walk(SAMPLE_SECONDS)
    sampler, point = walk.sampler, walk.aim()

    assert_rude_box(aiming.hover_until_box(world, walk.info, point))
    held = world.probe.window_info(walk.hwnd)["rect"]
    seen = len(positions(sampler.lines()))
    # Moving on inside the sprite opens nothing more.
    world.x.pointer_to_window(walk.info["x11_window"], point[0] + 2, point[1] + 1)
    world.x.pointer_to_window(walk.info["x11_window"], *point)
    lines = sampler.wait_until(lambda lines: len(positions(lines)) > seen, WATCH)
    boxes = walk.boxes()
    assert len(boxes) == 1, f"boxes: {boxes}"
    assert positions(lines)[seen - 1:] == [(held["left"], held["top"])], \
        "the window moved while the box was open"

    world.probe.run("press", boxes[0]["hwnd"], win32.IDOK)
    lines = sampler.wait_until(lambda lines: len(positions(lines)) > seen, START_BOUND)
    walked = positions(lines)
    assert len(walked) > seen, "the window did not move on after OK"
    path = hop_path.match(walked, walk.width, walk.height)
    stood, went_on = path[seen - 1], path[seen]
    assert went_on.pauses == stood.pauses + 1, \
        f"after OK the window went from {stood} to {went_on}, not to the next step"

    # Leaving for the desktop and coming back opens the box again.
    world.x.park_pointer()
    assert_rude_box(aiming.hover_until_box(world, walk.info, point))


def hover_x_pointer(walk, dx, dy, duration):
    deadline = Deadline(duration)
    while not deadline.passed():
        walk.world.x.pointer_to_window(walk.info["x11_window"], dx, dy)
        time.sleep(0.005)


def hover_windows_cursor(walk, dx, dy, duration):
    walk.world.probe.run("hover", walk.hwnd, dx, dy, int(duration * 1000))


# The X pointer meets the see-through pixel as the desktop; Windows' cursor
# reaches the stage there and leaves it to the stage's own test.
@pytest.mark.parametrize("hover", [hover_x_pointer, hover_windows_cursor],
                         ids=["X pointer", "Windows cursor"])
def test_see_through_corner_of_the_sprite_opens_no_box(world, hover):
    walk = world.walk(SAMPLE_SECONDS)
    # While the walk goes right the window moves away from a pointer at its
    # top-left corner and never onto it.
    hover(walk, 0, 0, CORNER_HOVER)
    assert walk.boxes() == [], "a box opened on the see-through corner"
    headings = {p.heading for p in hop_path.match(
        positions(walk.sampler.lines()), walk.width, walk.height)}
    assert headings == {"right"}, "the walk turned during the check"
    # The same pointer on the figure does open the box.
    point = walk.aim()
    assert_rude_box(aiming.hover_until_box(world, walk.info, point,
                                           move=lambda: hover(walk, *point, 0.05)))
