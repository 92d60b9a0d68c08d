#!/usr/bin/python3
"""deskhop's benchmarks, run: scripts/bench.sh sets up, builds and hands its
arguments over here, which bench_options.py reads (`--help` lists them). Each
part records its readings (readings.py); figures.py turns them into numbers
and report_layout.py into the report, report.txt (also printed) and
report.json in the output folder.

    driver.py [OPTION]...              run the parts
    driver.py --plan FILE [OPTION]...  write what scripts/bench.sh sets up and
                                       builds for that run into FILE

The Wine parts need the display and the bench's own prefix running (DISPLAY,
WINEPREFIX, DESKHOP_PREFIX_KIND: scripts/bench.sh starts them); they go
through the harness (harness/) and its probe, one program at a time.
"""
import json
import os
import subprocess
import sys
import types

import bench_options
import compositor_part
import figures
import image_summary
import readings as raw
import report_layout
import running_part
import startup_part
import timer_trace
from harness import facts, wines
from harness.world import from_environment
from wine_programs import BenchError, Measured

# Ten repetitions, taken in a random order of the two benchmarks of a pair, so
# that a slow moment of the machine falls on both alike; the median counts.
NATIVE_FLAGS = ("--benchmark_repetitions=10", "--benchmark_enable_random_interleaving=true",
                "--benchmark_report_aggregates_only=true", "--benchmark_out_format=json")
NATIVE_PROGRAMS = {"painting": "paint_bench", "picture": "picture_bench"}
DESKHOP_CLASS = facts.MAIN_WINDOW_CLASS
REFERENCE_CLASS = "DeskhopReferenceLoop"


def native_part(part, tools, out):
    program = NATIVE_PROGRAMS[part]
    print("[deskhop] %s: Google Benchmark, %s" % (part, program), file=sys.stderr)
    with open(os.path.join(out, part + ".log"), "w") as log:
        done = subprocess.run([os.path.join(tools, program), *NATIVE_FLAGS,
                               "--benchmark_out=" + os.path.join(out, part + ".json")],
                              stdout=log, stderr=subprocess.STDOUT)
    if done.returncode:
        raise BenchError("%s failed; see %s/%s.log" % (program, out, part))


def running_programs(tree, reference_only):
    """The programs of the running part, in the order they run; each deskhop
    build beside the reference loop on its kind of timer."""
    reference = os.path.join(tree, "bench", "reference_loop.exe")
    programs = [Measured("reference", reference, REFERENCE_CLASS)]
    if not reference_only:
        programs.append(Measured("deskhop", os.path.join(tree, "deskhop.exe"), DESKHOP_CLASS))
    programs.append(Measured("reference_plain_timer", reference, REFERENCE_CLASS,
                             "--plain-timer"))
    if not reference_only:
        programs.append(Measured("deskhop_plain_timer",
                                 os.path.join(tree, "deskhop_plain_timer.exe"), DESKHOP_CLASS))
    return programs


def wine_parts(args, readings, world):
    programs = world.programs
    needed = [programs.deskhop, programs.probe,
              os.path.join(args.tree, "bench", "reference_loop.exe"),
              os.path.join(args.tree, "bench", "minimal_window.exe")]
    for program in needed:
        if not os.path.exists(program):
            raise BenchError("%s is missing" % program)
    world.x.park_pointer()
    if "startup" in args.parts:
        print("[deskhop] startup: a warm-up and %d pairs of starts" % startup_part.PAIRS,
              file=sys.stderr)
        marker = json.loads(subprocess.run([os.path.join(args.native_tree, "bench",
                                                         "sprite_marker")],
                                           check=True, capture_output=True, text=True).stdout)
        startup_part.measure(readings, world, programs.deskhop,
                             os.path.join(args.tree, "bench", "minimal_window.exe"), marker)
    if "running" in args.parts:
        timer_trace.restrict_relay_trace(world)
        running = running_part.RunningPart(readings, world, args.timed, args.out)
        print("[deskhop] idle: Wine alone", file=sys.stderr)
        running.idle()
        for measured in running_programs(args.tree, args.reference_only):
            if not os.path.exists(measured.exe):
                readings.record(measured.name, "running", "not_measured",
                                {"why": "%s is not built" % os.path.basename(measured.exe)})
                continue
            print("[deskhop] %s: %s timed, as long again quiet" % (measured.name,
                                                                    args.timed_text),
                  file=sys.stderr)
            running.measure(measured, open_box=measured.name == "deskhop")


def main(argv):
    plan_file = None
    if argv[:1] == ["--plan"] and len(argv) > 1:
        plan_file, argv = argv[1], argv[2:]
    args = bench_options.parse(argv)
    if args.soak:
        # The soak is a script of its own; this only leads there.
        os.execv(bench_options.SOAK, [bench_options.SOAK, str(args.soak)])
    if plan_file:
        with open(plan_file, "w") as plan:
            plan.write(bench_options.plan(args))
        return 0
    readings_path = os.path.join(args.out, "raw.jsonl")
    readings = raw.Readings(readings_path)
    for native in NATIVE_PROGRAMS:
        if os.path.exists(os.path.join(args.out, native + ".json")):
            os.remove(os.path.join(args.out, native + ".json"))
    wine = None
    try:
        for part in NATIVE_PROGRAMS:
            if part in args.parts:
                native_part(part, os.path.join(args.native_tree, "bench"), args.out)
        if "image" in args.parts:
            readings.record("deskhop", "image", "summary",
                            image_summary.summary(os.path.join(args.tree, "deskhop.exe")))
            readings.record("minimal", "image", "summary", image_summary.summary(
                os.path.join(args.tree, "bench", "minimal_window.exe")))
        if "startup" in args.parts or "running" in args.parts:
            world = from_environment(args.tree)
            try:
                wine = subprocess.run(world.wine.argv("wine", "--version"), capture_output=True,
                                      text=True, env=world.wine.environment(world.env)
                                      ).stdout.strip()
                wine_parts(args, readings, world)
            finally:
                world.close()
        if "compositor" in args.parts:
            chosen = wines.wine(args.wine)
            wine = subprocess.run(chosen.argv("wine", "--version"), capture_output=True,
                                  text=True, env=chosen.environment(dict(os.environ))
                                  ).stdout.strip()
            part = compositor_part.CompositorPart(readings, args.tree, chosen, args.screen,
                                                  args.prefixes, args.quiet,
                                                  args.references)
            for kind in args.compositors:
                part.measure(kind)
    except BenchError as error:
        print("[deskhop] error: %s" % error, file=sys.stderr)
        return 1
    native = {part: os.path.join(args.out, part + ".json") for part in NATIVE_PROGRAMS}
    run = types.SimpleNamespace(command=args.command, timed=args.timed_text, screen=args.screen,
                                wine=wine, **{part: path if os.path.exists(path) else None
                                              for part, path in native.items()})
    report = figures.build_report(raw.load(readings_path), run)
    with open(os.path.join(args.out, "report.json"), "w") as f:
        json.dump(report, f, indent=2, ensure_ascii=False)
        f.write("\n")
    text = report_layout.text(report)
    with open(os.path.join(args.out, "report.txt"), "w") as f:
        f.write(text)
    sys.stdout.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
