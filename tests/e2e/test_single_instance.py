"""Only one copy runs: later starts end at once with code 0 and show nothing,
and the running copy goes on as if nothing had happened."""

from harness import EXIT_BOUND, START_BOUND, facts, hop_path, positions
from harness.waiting import wait_until

COPIES = 10
WATCH_MS = 60000


def test_second_copy_exits_silently_and_the_first_walks_on(world):
    width, height = world.probe.screen_size()
    first = world.walk(WATCH_MS / 1000)
    info, sampler = first.info, first.sampler
    watcher = world.stream("watch-windows", facts.MAIN_WINDOW_CLASS, WATCH_MS)
    watcher.wait_until(lambda lines: lines, START_BOUND)

    second = world.start_deskhop()
    assert second.wait_exit() == 0, "exit code of the second copy"
    moved_before = len(positions(sampler.lines()))
    walked = positions(sampler.wait_until(
        lambda lines: len(positions(lines)) > moved_before + 10, START_BOUND))
    windows = watcher.stop()

    shown = [w for w in windows if w["hwnd"] != info["hwnd"] and w["visible"]]
    assert shown == [], "the second copy showed a window"
    assert len(walked) > moved_before + 10, "the first copy's window stopped moving"
    hop_path.match(walked, width, height)
    assert first.deskhop.running()
    assert first.boxes() == []


def test_new_start_after_the_first_copy_ended_runs(world):
    world.walk().deskhop.end()
    assert world.probe.wait_for_no_windows() == [], "the ended copy's window stayed"
    again = world.walk()
    assert again.info["visible"]
    assert again.deskhop.running(), "the new start ended"


def test_copies_started_together_leave_exactly_one_running(world):
    copies = [world.start_deskhop() for _ in range(COPIES)]
    wait_until(lambda: sum(c.running() for c in copies) <= 1, START_BOUND + EXIT_BOUND)
    running = [c for c in copies if c.running()]
    codes = [c.proc.returncode for c in copies if not c.running()]
    assert len(running) == 1, f"copies still running; exit codes of the others {codes}"
    assert codes == [0] * (COPIES - 1)
    info = world.probe.wait_for_walker(running[0])
    visible = [w for w in world.probe.main_windows() if w["visible"]]
    assert [w["hwnd"] for w in visible] == [info["hwnd"]]
