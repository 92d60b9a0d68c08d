"""The soak and fault scenarios, each run against a walking deskhop and each
returning its figures or raising AssertionError with what went wrong. The
short runs (test_*.py) and the long one (soak_long.py) run the same code with
different lengths.
"""

import os
import time

import walk_after_move
from harness import EXIT_BOUND, START_BOUND, BoxWatch, aiming, hop_path, positions, processes
from harness import sprite_picture
from harness.waiting import Deadline, wait_until
from harness.hop_path import place_on_path
from harness.walk import WALK_BOUND

# ---- the pointer on the pig -------------------------------------------------

def pig_point():
    """A point of the sprite that is opaque whichever way the pig faces, so
    that a pointer aimed there hits the figure even when it has moved a step
    on."""
    return aiming.solid_point([[pixel[3] == 255 for pixel in row]
                                 for row in sprite_picture.sprite("right")])


# ---- scenarios --------------------------------------------------------------

def hold_box(walk, hold_seconds):
    """Opens the box, keeps it open, presses OK: the window stands still all
    the while, and its first move after OK is the walk's next step."""
    box = aiming.hover_until_box(walk.world, walk.info, pig_point())
    # Off the pig, so that the walk that goes on after OK meets no pointer.
    walk.world.x.park_pointer()
    held = walk.world.probe.window_info(walk.hwnd)["rect"]
    seen = len(walk.positions())
    time.sleep(hold_seconds)

    open_now = walk.boxes()
    if [b["hwnd"] for b in open_now] != [box["hwnd"]]:
        raise AssertionError(f"after {hold_seconds} s the boxes open are {open_now}, "
                             f"not the one box {box['hwnd']}")
    during = walk.positions()[seen - 1:]
    if set(during) != {(held["left"], held["top"])}:
        raise AssertionError(f"the window moved while the box was open: {during[:10]}")

    pressed = walk.world.probe.one("press-watch", box["hwnd"], walk.hwnd,
                                   int(START_BOUND * 1000))
    if not pressed["moved"] or not pressed["box_gone"]:
        raise AssertionError(f"after OK: {pressed}")
    walked = walk.wait_for_positions(seen + 1)
    path = place_on_path(walked, walk.width, walk.height)
    stood, went_on = path[seen - 1], path[seen]
    if stood is None:
        raise AssertionError(f"too few samples before the box to place it: {walked[:seen]}")
    # The probe that pressed OK saw the first move itself; the sampler may
    # have seen the step's second move first. Both belong to the next step.
    first_move = (pressed["after"]["left"], pressed["after"]["top"])
    first = place_on_path(walked[:seen] + [first_move], walk.width, walk.height)[-1]
    if went_on.pauses != stood.pauses + 1 or first.pauses != stood.pauses + 1:
        raise AssertionError(f"after OK the window went from {stood} to {went_on} "
                             f"(first move {first}), not on to the next step")
    return {"hold_seconds": hold_seconds, "ms_from_ok_to_first_move": pressed["ms_to_move"],
            "ms_from_box_gone_to_first_move": pressed["ms_from_box_gone_to_move"],
            "stood": tuple(stood), "went_on": tuple(went_on)}


# The storm's pointer goes over the 66 x 27 pig at the window's top-left and a
# margin around it, partly over the window's see-through parts and partly
# over the desktop.
STORM_AREA = (range(-40, 110), range(-30, 60))
STORM_PAUSE = 0.002  # seconds between two moves
# A box stays open this long before the watch presses OK, so that boxes come
# and go all through the storm.
STORM_PRESS_AFTER_MS = 100


def pointer_storm(walk, moves, rng):
    """Thousands of X pointer moves over and around the pig while boxes open
    and are confirmed: never two boxes at once, no crash, and the walk goes on
    afterwards with no step left out."""
    x, x11_window = walk.world.x, walk.info["x11_window"]
    places = [tuple(rng.choice(area) for area in STORM_AREA) for _ in range(moves)]
    before = len(walk.positions())
    started = time.monotonic()
    watch = BoxWatch(walk.world.probe, walk.pid, STORM_PRESS_AFTER_MS, WALK_BOUND)
    try:
        deadline = Deadline(WALK_BOUND)
        for dx, dy in places:
            if deadline.passed():
                raise AssertionError(f"the storm took longer than {WALK_BOUND} s")
            x.pointer_to_window(x11_window, dx, dy)
            time.sleep(STORM_PAUSE)
        storm_seconds = time.monotonic() - started
        x.park_pointer()
        _wait_for_no_box(walk)
    finally:
        seen = watch.finish()
    figures = {"moves": moves, "storm_seconds": round(storm_seconds, 1),
               "most_open_at_once": seen["most_open_at_once"], "boxes_opened": seen["opened"]}
    if seen["exited"] or not walk.deskhop.running():
        raise AssertionError(f"deskhop ended during the storm: {seen}")
    if seen["most_open_at_once"] != 1 or seen["open_at_end"]:
        raise AssertionError(f"boxes during the storm: {seen}")

    after = len(walk.positions())
    walked = walk.wait_for_positions(after + 4 * hop_path.HALF_HOP_STEPS)
    place_on_path(walked, walk.width, walk.height)
    figures["moves_of_the_window"] = {"during_storm": after - before,
                                      "after": len(walked) - after}
    return figures


def _wait_for_no_box(walk, bound=START_BOUND):
    """Waits until the walk goes on with no box open. A box that the watch
    closes can be followed at once by one more, for a move of the storm that
    waited behind it; each pause of the walk takes every input that came
    before it, so two steps made after a look that found no box leave none
    of the storm behind."""
    def walking_on_with_no_box():
        if walk.boxes():
            return False
        seen = len(walk.positions())
        return (wait_until(lambda: len(walk.positions()) >= seen + 4, bound)
                and not walk.boxes())

    if not wait_until(walking_on_with_no_box, bound):
        raise AssertionError(f"a box stayed open {bound} s after the storm")


# Where the window is put from outside: far enough from both screen edges of
# the 640 px screen that neither the rest of that hop nor the next one turns,
# and low enough to tell every place after the move from the band [0, 90] that
# the walk keeps to before it.
MOVE_LEFTS = range(180, 461)
MOVE_TOPS = range(200, 251)
# Samples after the move that are checked one by one: some twenty steps.
SAMPLES_CHECKED = 40


def outside_move(walk, rng):
    """Moves the window from another process mid-hop: the walk carries on
    from the new place, step for step."""
    place = (rng.choice(MOVE_LEFTS), rng.choice(MOVE_TOPS))
    # The move is placed on the path by the samples before it.
    before = walk.wait_for_positions(4)
    moved = walk.world.probe.one("move", walk.hwnd, *place)
    if not moved["moved"]:
        raise AssertionError(f"the window could not be moved: {moved}")
    walked = walk.sampler.wait_until(
        lambda lines: sum(top > hop_path.START[1] for _, top in positions(lines))
        >= SAMPLES_CHECKED, WALK_BOUND)
    walked = positions(walked)
    split = next((i for i in range(len(before), len(walked))
                  if walked[i][1] > hop_path.START[1]), None)
    if split is None:
        raise AssertionError(f"no sample after the move to {place} lies below the walk's band: "
                             f"{walked[len(before):len(before) + 10]}")
    after = walked[split:split + SAMPLES_CHECKED]
    last = place_on_path(walked[:split], walk.width, walk.height)[-1]
    # The move came in one of the pauses after the step of the last sample
    # before it; which one the sampler cannot tell, so any of the next few
    # will do.
    for steps_done in range(last.pauses + 1, last.pauses + 4):
        if walk_after_move.follows_on(after, place, last.heading, steps_done):
            return {"place": place, "heading": last.heading, "steps_done": steps_done,
                    "samples_checked": len(after)}
    raise AssertionError(
        f"after the move to {place} (heading {last.heading}, {last.pauses} pauses made) the "
        f"window went {after[:12]}, not on step by step from there; "
        f"steps from there: {walk_after_move.moves_from(place, last.heading, last.pauses)[:8]}")


def close_request(world, request, delay):
    """Starts deskhop, lets it walk for delay seconds and posts the request."""
    with world.walk() as walk:
        time.sleep(delay)
        figures = post_close_request(world, walk.deskhop, walk.info, request)
    figures["delay"] = round(delay, 3)
    return figures


def post_close_request(world, deskhop, info, request):
    """Posts the request (esc, close or quit) to a walking deskhop: it ends
    with code 0, shows no box and leaves nothing running."""
    outcome = world.probe.one("post", info["hwnd"], request, int(EXIT_BOUND * 1000))
    code = deskhop.wait_exit()
    failures = []
    if not outcome["posted"] or not outcome["exited"] or outcome["code"] != 0:
        failures.append(f"outcome {outcome}")
    if outcome.get("boxes"):
        failures.append(f"boxes shown: {outcome['boxes']}")
    if code != 0:
        failures.append(f"Wine's exit code {code}")
    left = world.probe.wait_for_no_windows()
    if left:
        failures.append(f"windows left: {left}")
    running = processes.of_prefix(world.prefix.path, os.path.basename(deskhop.exe))
    if running:
        failures.append(f"deskhop processes left running: {running}")
    if failures:
        raise AssertionError(f"after {request}: " + "; ".join(failures))
    return {"request": request, "code": code}
