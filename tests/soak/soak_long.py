"""The long soak, run by scripts/soak.sh: one deskhop hops for the minutes
asked for while what it holds is read every half minute, then its box is
held open for a minute, a pointer storm goes over it, another process moves
its window, and last it is asked to close. Every figure goes to one JSON
file; the run fails when the counts grew while it hopped or any of the
scenarios failed.

    soak_long.py --minutes M --out FILE --tree DIR [--command TEXT]

It runs on the display and in the prefix that scripts/soak.sh sets up
(DISPLAY, WINEPREFIX).
"""

import argparse
import datetime
import json
import random
import statistics
import subprocess
import sys
import time

from harness import hop_path
from harness import world as worlds
from harness.walk import WALK_BOUND
import resources
import scenarios

READING_EVERY = 30.0  # seconds; each reading also hands over to a fresh sampler
HOLD_SECONDS = 60
STORM_MOVES = 6000
# The soak's choices of pointer positions and move places, fixed so that a
# failure comes back on the next run.
RANDOM_START = 80471


def _at(ordered, share):
    return round(ordered[min(len(ordered) - 1, int(share * len(ordered)))], 3)


def step_figures(chunks):
    """Steps, turns and the time from one step to the next over the sampled
    stretches of the walk, and the stretches that left the path (each is
    placed on the path on its own). What happens in the moment between two
    samplers is not seen, so the steps and turns are those seen."""
    steps, turns, gaps, off_path = 0, 0, [], []
    for lines, width, height in chunks:
        samples = [line for line in lines if "left" in line]
        try:
            turns += hop_path.turns(hop_path.place_on_path(
                [(s["left"], s["top"]) for s in samples], width, height))
        except AssertionError as failure:
            off_path.append(str(failure))
        # Every step moves the left edge once, so each change of it is a step.
        times = [b["t"] for a, b in zip(samples, samples[1:]) if b["left"] != a["left"]]
        steps += len(times)
        gaps += [b - a for a, b in zip(times, times[1:])]
    gaps.sort()
    between = ({"mean": round(statistics.fmean(gaps), 3), "median": _at(gaps, 0.5),
                "p90": _at(gaps, 0.9), "p99": _at(gaps, 0.99), "max": round(gaps[-1], 3)}
               if gaps else {})
    return {"steps_seen": steps, "turns_seen": turns, "ms_between_steps": between}, off_path


def hop(walk, minutes, report):
    """The hopping stretch: readings every half minute, and the samples in
    between checked against the path."""
    walk.wait_for_turns(1)
    walk.resample(READING_EVERY + WALK_BOUND)
    started = time.monotonic()
    start = end = resources.read(walk.world.probe, walk.pid)
    readings = [{"seconds": 0.0, **start.figures()}]
    chunks = []
    end_at = started + minutes * 60
    while time.monotonic() < end_at:
        time.sleep(max(0.0, min(READING_EVERY, end_at - time.monotonic())))
        end = resources.read(walk.world.probe, walk.pid)
        readings.append({"seconds": round(time.monotonic() - started, 1), **end.figures()})
        chunks.append((walk.resample(READING_EVERY + WALK_BOUND), walk.width,
                       walk.height))
        print(f"[soak] {readings[-1]['seconds']:7.1f} s: handles {end.handles}, "
              f"GDI objects {end.gdi_objects}, windows {end.windows}, "
              f"pagefile {end.pagefile_bytes} bytes", file=sys.stderr, flush=True)
    steps, off_path = step_figures(chunks)
    report["hopping"] = {"seconds": readings[-1]["seconds"], "start": start.figures(),
                         "end": end.figures(), "growth": resources.growth(start, end), **steps,
                         "readings": readings}
    failures = resources.beyond_allowance(start, end) + off_path
    if failures:
        raise AssertionError("; ".join(failures))


def run(world, minutes, command):
    report = {"command": command, "minutes": minutes,
              "started": datetime.datetime.now().astimezone().replace(microsecond=0).isoformat(),
              "memory_allowance_bytes": resources.MEMORY_ALLOWANCE, "failures": []}
    rng = random.Random(RANDOM_START)
    started = time.monotonic()
    world.x.park_pointer()
    leftover = world.probe.wait_for_no_windows()
    if leftover:
        raise SystemExit(f"a deskhop window is open before the soak: {leftover}")
    with world.walk(READING_EVERY + WALK_BOUND) as walk:
        report["screen"] = {"width": walk.width, "height": walk.height}
        # Each scenario places its own samples on the path, so each of them
        # starts with a sampler of its own. The hopping stretch files its
        # figures itself, so that they are kept when its check fails.
        phases = [
            ("hopping", False, lambda: hop(walk, minutes, report)),
            ("box_hold", True, lambda: scenarios.hold_box(walk, HOLD_SECONDS)),
            ("after_box_hold", False, lambda: resources.read(world.probe, walk.pid).figures()),
            ("pointer_storm", True, lambda: scenarios.pointer_storm(walk, STORM_MOVES, rng)),
            ("after_pointer_storm", False,
             lambda: resources.read(world.probe, walk.pid).figures()),
            ("outside_move", True, lambda: scenarios.outside_move(walk, rng)),
            ("close", False,
             lambda: scenarios.post_close_request(world, walk.deskhop, walk.info, "close")),
        ]
        for name, fresh_sampler, phase in phases:
            print(f"[soak] {name}", file=sys.stderr, flush=True)
            try:
                if fresh_sampler:
                    walk.resample(WALK_BOUND * 2)
                figures = phase()
                if figures is not None:
                    report[name] = figures
            except (AssertionError, subprocess.SubprocessError) as failure:
                report["failures"].append(f"{name}: {failure}")
                print(f"[soak] {name} failed: {failure}", file=sys.stderr, flush=True)
                if not walk.deskhop.running():
                    break
    report["seconds"] = round(time.monotonic() - started, 1)
    report["passed"] = not report["failures"]
    return report


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--minutes", type=float, required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--tree", required=True, help="the Windows build tree")
    parser.add_argument("--command", default="soak_long.py")
    args = parser.parse_args()
    world = worlds.from_environment(args.tree)
    try:
        report = run(world, args.minutes, args.command)
    finally:
        world.close()
    with open(args.out, "w", encoding="utf-8") as out:
        json.dump(report, out, indent=2, ensure_ascii=False)
        out.write("\n")
    summary = {k: report.get(k) for k in ("seconds", "passed", "failures")}
    print(f"[soak] {json.dumps(summary, ensure_ascii=False)}; figures in {args.out}",
          file=sys.stderr)
    return 0 if report["passed"] else 1


if __name__ == "__main__":
    sys.exit(main())
