"""How a person stops the pig.

On Windows, without Task Manager: with the pointer resting on the pig while
its box is open, Enter closes the box, a click on the pig at once (before it
has hopped from under the pointer) activates its window, and Esc closes
that; the program then ends. Under Wine the shipped program never lets its
window become active, or Wine would hand it to the window manager, so there
the twin that keeps the window manners of Windows (deskhop_windows_manners.exe)
stands for Windows.

Under Wine the README's way is `wine taskkill /im deskhop.exe`: taskkill
without /f posts WM_CLOSE to the program's top-level windows, and the
program ends as when its window is closed."""

import os

import pytest

import readme_commands
from harness import EXIT_BOUND, PROBE_BOUND, WINDOW_MANAGERS, aiming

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
def test_enter_click_and_esc_on_the_pig_end_it_with_code_0_and_no_other_box(world):
    screen = world.probe.screen_size()
    deskhop = world.start_deskhop(world.programs.windows_manners)
    info = world.probe.wait_for_walker(deskhop)
    point = aiming.aim(world, deskhop, info, screen)
    box = aiming.hover_until_box(world, info, point)
    assert box["owner"] == info["hwnd"], "on Windows the box is owned by the pig"

    watch = watch_exit(world, info["pid"])
    # As quick as a person's hand: the pig hops on as soon as the box is gone.
    world.x.keys("Return")
    world.x.click(1)
    world.x.keys("Escape")
    outcome = watch.wait_until(lambda lines: len(lines) > 1, EXIT_BOUND + PROBE_BOUND)
    assert len(outcome) > 1, "the watch of the process told nothing"
    outcome = outcome[-1]
    assert outcome["exited"], f"still running after Enter, click, Esc: {outcome}"
    assert outcome["code"] == 0
    others = [b for b in outcome["boxes"] if b["hwnd"] != box["hwnd"]]
    assert others == [], "boxes shown after the rude one"
    assert deskhop.wait_exit() == 0, "wine's exit code"


def test_wine_taskkill_by_image_name_ends_it_with_code_0(world):
    deskhop = world.start_deskhop()
    info = world.probe.wait_for_walker(deskhop)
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
