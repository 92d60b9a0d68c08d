"""How a person stops the pig, and a way that does not.

Under Wine the README's way is `wine taskkill /im deskhop.exe`: taskkill
without /f posts WM_CLOSE to the program's top-level windows, and the
program ends as when its window is closed.

On Windows there is no way with the pointer and the keys alone: with the
pointer resting on the pig while its box is open, the pig has taken the
pointer for gone (its window is disabled), and after Return the system tells
the window that hops from under the resting pointer that the mouse moved,
so a new box opens before a click on the pig could activate its window.
Wine 10 makes up that move as Windows does, and the twin that keeps the
window manners of Windows (deskhop_windows_manners.exe) stands for Windows
there; Wine 8 makes up no move when a window moves."""

import os

import pytest

import readme_commands
from harness import EXIT_BOUND, PROBE_BOUND, START_BOUND, WINDOW_MANAGERS, aiming
from harness.waiting import wait_until

pytestmark = pytest.mark.desktops(*WINDOW_MANAGERS)


def watch_exit(world, pid):
    watch = world.stream("watch-exit", pid, int(EXIT_BOUND * 1000))
    # The keys go only once the watch holds the process: a program that ended
    # before the probe had started could not be opened any more.
    opened = watch.wait_until(lambda lines: lines, PROBE_BOUND)
    assert opened[:1] == [{"opened": True}], "the watch could not open the process"
    return watch


# The twin stands for Windows, which has no X window manager.
@pytest.mark.desktops("bare")
def test_return_with_the_pointer_resting_on_the_pig_brings_a_new_box(world, wine):
    if wine.name == "8":
        pytest.skip("Wine 8 tells a window that moves under a resting pointer nothing")
    walk = world.walk(exe=world.programs.windows_manners)
    info = walk.info
    box = aiming.hover_until_box(world, info, walk.aim())
    assert box["owner"] == info["hwnd"], "on Windows the box is owned by the pig"
    world.x.keys("Return")

    def new_boxes():
        return [b for b in world.probe.boxes(info["pid"]) if b["hwnd"] != box["hwnd"]]

    came_back = wait_until(new_boxes, START_BOUND)
    world.x.park_pointer()
    assert came_back, "no new box with the pointer resting on the pig after Return"
    assert box["hwnd"] not in [b["hwnd"] for b in world.probe.boxes(info["pid"])], \
        "Return did not close the box"


def test_wine_taskkill_by_image_name_ends_it_with_code_0(world):
    walk = world.walk()
    deskhop, info = walk.deskhop, walk.info
    watch = watch_exit(world, info["pid"])
    # The README names the program as the release ships it.
    command = readme_commands.readme_command("wine taskkill")
    assert os.path.basename(world.programs.deskhop) == command[-1]
    taskkill = world.start(*command[1:])
    assert taskkill.wait_exit(PROBE_BOUND) == 0, "taskkill's own exit code"
    outcome = watch.wait_until(lambda lines: len(lines) > 1, EXIT_BOUND + PROBE_BOUND)[-1]
    assert outcome.get("exited"), f"still running after taskkill: {outcome}"
    assert outcome["code"] == 0
    assert outcome["boxes"] == [], "boxes shown on the way out"
    assert deskhop.wait_exit() == 0, "wine's exit code"
