#!/usr/bin/env python3
"""Turns the bench's readings into report.json and report.txt.

  bench_report.py RAW.jsonl OUT_DIR --command CMD --timed TEXT --screen WxHxD
                  [--wine VERSION] [--painting JSON] [--picture JSON]

RAW.jsonl holds one reading a line, as scripts/bench.sh records them:
{"program", "phase", "kind", "data"}. --painting and --picture name the
Google Benchmark output of the native parts. Every part is optional: the
report holds the parts whose readings are there.

Each figure stands beside its floor, measured in the same run, with the ratio
of the two and the ratio it aims to stay within. No figure here is a pass or
a failure of anything; the aims are there to be read.

The running part: processor time comes from /proc ticks (proc_snapshot.py)
taken at both ends of a phase; only processes present at both ends count, so
a tool that ran in between is never in a program's figure. Processor time
per step is the quiet phase's processor time divided by the steps taken in
it, and those are its length over the mean step period of the timing phase
just before: the quiet phase has no sampler to count its steps, which is the
point of it.
"""
import argparse
import datetime
import json
import math
import os
import statistics
import sys

RUNNING_PROGRAMS = ("reference", "deskhop")

# The ratio each figure aims to stay within.
AIM_PAINTING = 2.0
AIM_PICTURE = 1.2
AIM_STARTUP = 1.3
AIM_RUNNING = 1.1

PAINTING_PAIR = ("StageRepaint", "FillAndCopyFloor")
PICTURE_PAIR = ("DecodeAndMakeSprites", "BareLibpngDecodeFloor")
PICTURE_DECODE_ONLY = "DecodePictureOnly"

NANOSECONDS_PER_UNIT = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}


def load_readings(path):
    readings = {}
    with open(path) as f:
        for line in f:
            line = line.strip()
            if line:
                entry = json.loads(line)
                readings[(entry["program"], entry["phase"], entry["kind"])] = entry["data"]
    return readings


def ratio(a, b):
    return a / b if a is not None and b else None


def percentile(sorted_values, fraction):
    """Nearest rank: the smallest value with at least that fraction of the
    values at or below it."""
    rank = max(1, math.ceil(fraction * len(sorted_values)))
    return sorted_values[rank - 1]


# --- Native parts (Google Benchmark) --------------------------------------


def benchmark_medians(path):
    """The median processor time of each benchmark in microseconds, with its
    coefficient of variation, and the run's context. Processor time rather
    than wall time, so that a moment the bench lost the core to another
    process does not count."""
    with open(path) as f:
        output = json.load(f)
    medians = {}
    spread = {}
    repetitions = {}
    for entry in output["benchmarks"]:
        if entry.get("run_type") != "aggregate":
            continue
        name = entry["run_name"]
        if entry["aggregate_name"] == "median":
            medians[name] = entry["cpu_time"] * NANOSECONDS_PER_UNIT[entry["time_unit"]] / 1e3
            repetitions[name] = entry["repetitions"]
        elif entry["aggregate_name"] == "cv":
            spread[name] = entry["cpu_time"]
    return medians, spread, repetitions, output.get("context", {})


def native_pair(path, pair, aim, extra=()):
    medians, spread, repetitions, context = benchmark_medians(path)
    figure, floor = pair
    part = {
        "figure": figure,
        "floor": floor,
        "figure_us": medians.get(figure),
        "floor_us": medians.get(floor),
        "ratio": ratio(medians.get(figure), medians.get(floor)),
        "aim": aim,
        "repetitions": repetitions.get(figure),
        "figure_cv": spread.get(figure),
        "floor_cv": spread.get(floor),
        "cpus": context.get("num_cpus"),
        "load_average": [round(x, 2) for x in context.get("load_avg", [])],
        "benchmark_library_build": context.get("library_build_type"),
    }
    for name in extra:
        part[name + "_us"] = medians.get(name)
    return part


# --- Start-up -------------------------------------------------------------


def startup_runs(readings, program):
    runs = []
    index = 0
    while (program, "startup", "run_%d" % (index + 1)) in readings:
        index += 1
        runs.append(readings[(program, "startup", "run_%d" % index)])
    return runs


def startup_figures(readings):
    if ("deskhop", "startup", "marker") not in readings:
        return None
    part = {"aim": AIM_STARTUP, "programs": {}}
    for program in ("deskhop", "minimal"):
        runs = startup_runs(readings, program)
        warm_up = readings.get((program, "startup", "warm_up"), {})
        paints = [run["paint_ms"] for run in runs]
        windows = [run["window_ms"] for run in runs]
        part["programs"][program] = {
            "marker": readings.get((program, "startup", "marker")),
            "runs": len(runs),
            "paint_ms": paints,
            "window_ms": windows,
            "median_paint_ms": statistics.median(paints) if paints else None,
            "median_window_ms": statistics.median(windows) if windows else None,
            "warm_up_paint_ms": warm_up.get("paint_ms"),
        }
    if ("none", "startup", "snapshot_start") in readings:
        part["machine_busy_percent"] = interval(readings, "none", "startup")["machine_busy_percent"]
    deskhop, minimal = part["programs"]["deskhop"], part["programs"]["minimal"]
    part["ratio"] = ratio(deskhop["median_paint_ms"], minimal["median_paint_ms"])
    part["window_ratio"] = ratio(deskhop["median_window_ms"], minimal["median_window_ms"])
    return part


# --- Running --------------------------------------------------------------


def processor_ms(start, end, role):
    """Processor time of the processes of one role that lived through the
    whole interval, in milliseconds."""
    before = {p["pid"]: p for p in start["processes"] if p["role"] == role}
    ticks = 0
    for process in end["processes"]:
        if process["role"] == role and process["pid"] in before:
            was = before[process["pid"]]
            ticks += process["utime"] + process["stime"] - was["utime"] - was["stime"]
    return ticks * 1000.0 / end["clock_ticks_per_second"]


def machine_busy_percent(start, end):
    """How busy all the machine's processors were over the interval, the
    bench's own programs included."""
    before, after = start.get("machine"), end.get("machine")
    if not before or not after or after["total"] <= before["total"]:
        return None
    return 100.0 * (after["busy"] - before["busy"]) / (after["total"] - before["total"])


def interval(readings, program, phase):
    start = readings[(program, phase, "snapshot_start")]
    end = readings[(program, phase, "snapshot_end")]
    wall_ms = (end["monotonic_ns"] - start["monotonic_ns"]) / 1e6
    figures = {"wall_ms": wall_ms, "machine_busy_percent": machine_busy_percent(start, end)}
    for role in ("program", "wineserver", "other", "display"):
        used_ms = processor_ms(start, end, role)
        figures[role + "_cpu_ms"] = used_ms
        figures[role + "_core_percent"] = 100.0 * used_ms / wall_ms if wall_ms > 0 else None
    return figures


def period_figures(sample):
    periods = sorted(us / 1000.0 for us in sample["periods_us"])
    return {
        "steps": len(periods),
        "elapsed_ms": sample["elapsed_ms"],
        "median_ms": statistics.median(periods),
        "p99_ms": percentile(periods, 0.99),
        "mean_ms": statistics.fmean(periods),
        "min_ms": periods[0],
        "max_ms": periods[-1],
    }


def sampler_figures(sample):
    elapsed = sample["elapsed_ms"]
    return {
        "cpu_ms": sample["sampler_cpu_ms"],
        "core_percent": 100.0 * sample["sampler_cpu_ms"] / elapsed if elapsed > 0 else None,
        "polls": sample["polls"],
        "poll_interval_ms": elapsed / sample["polls"] if sample["polls"] else None,
        "irregular_moves": sample["irregular_moves"],
        "elapsed_ms": elapsed,
    }


def program_entry(snapshot):
    for process in snapshot["processes"]:
        if process["role"] == "program":
            return process
    return {}


def memory_figures(readings, program):
    figures = {}
    for moment in ("start", "end"):
        probe = readings.get((program, moment, "memory"), {})
        linux = program_entry(readings[(program, moment, "snapshot_mark")])
        read = probe.get("read")
        figures[moment] = {
            "pagefile_kib": probe.get("pagefile_bytes", 0) // 1024 if read else None,
            "peak_pagefile_kib": probe.get("peak_pagefile_bytes", 0) // 1024 if read else None,
            "working_set_kib": probe.get("working_set_bytes", 0) // 1024 if read else None,
            "vmrss_kib": linux.get("vmrss_kib"),
            "vmdata_kib": linux.get("vmdata_kib"),
        }
    start, end = figures["start"], figures["end"]
    if start["pagefile_kib"] is not None and end["pagefile_kib"] is not None:
        figures["pagefile_growth_kib"] = end["pagefile_kib"] - start["pagefile_kib"]
    return figures


def window_total(counts):
    return (counts["windows_top_level"] + counts["windows_descendants"]
            + counts["windows_message_only"])


def object_figures(readings, program):
    """Handles and windows at the start and the end. GetGuiResources has no
    figure where it is not implemented: a 0 from a stub is not a count."""
    start = readings.get((program, "start", "objects"))
    end = readings.get((program, "end", "objects"))
    if not start or not end or not start.get("found") or not end.get("found"):
        return None
    figures = {}
    for moment, counts in (("start", start), ("end", end)):
        figures[moment] = {
            "handles": counts["handles"] if counts["handles"] >= 0 else None,
            "handles_least": counts["handles_least"] if counts["handles_least"] >= 0 else None,
            "windows": window_total(counts),
            "windows_top_level": counts["windows_top_level"],
            "windows_descendants": counts["windows_descendants"],
            "windows_message_only": counts["windows_message_only"],
        }
        if counts["gui_resources_implemented"]:
            figures[moment]["gdi_objects"] = counts["gui_gdi_objects"]
            figures[moment]["user_objects"] = counts["gui_user_objects"]
    implemented = start["gui_resources_implemented"] and end["gui_resources_implemented"]
    figures["gui_resources"] = (
        "counted" if implemented
        else "not available: GetGuiResources is not implemented here (Wine's is a stub), "
        "so no GDI or USER object count is given; the windows of the process stand for "
        "its USER objects")
    growth = {}
    for key in ("handles", "windows", "gdi_objects", "user_objects"):
        before, after = figures["start"].get(key), figures["end"].get(key)
        if before is not None and after is not None:
            growth[key] = after - before
    figures["growth"] = growth
    figures["flat"] = all(change == 0 for change in growth.values())
    return figures


def per_step(used_ms, wall_ms, mean_period_ms):
    steps = wall_ms / mean_period_ms
    return used_ms / steps if steps > 0 else None


def program_figures(readings, program):
    sample = readings[(program, "timing", "sample")]
    period = period_figures(sample)
    quiet = interval(readings, program, "quiet")
    timing = interval(readings, program, "timing")
    mean = period["mean_ms"]
    return {
        "period": period,
        "quiet": quiet,
        "cpu_per_step_ms": per_step(quiet["program_cpu_ms"], quiet["wall_ms"], mean),
        "cpu_core_percent": quiet["program_core_percent"],
        "wineserver_per_step_ms": per_step(quiet["wineserver_cpu_ms"], quiet["wall_ms"], mean),
        "wineserver_core_percent": quiet["wineserver_core_percent"],
        "other_wine_core_percent": quiet["other_core_percent"],
        "x_server_core_percent": quiet["display_core_percent"],
        "machine_busy_percent": {"timing": timing["machine_busy_percent"],
                                 "quiet": quiet["machine_busy_percent"]},
        "while_sampled": {
            "wall_ms": timing["wall_ms"],
            "cpu_per_step_ms": per_step(timing["program_cpu_ms"], timing["wall_ms"], mean),
            "cpu_core_percent": timing["program_core_percent"],
            "wineserver_core_percent": timing["wineserver_core_percent"],
        },
        "sampler": sampler_figures(sample),
        "memory": memory_figures(readings, program),
        "objects": object_figures(readings, program),
    }


def box_figures(readings):
    if ("deskhop", "box", "box_open") not in readings:
        return None
    opened = readings[("deskhop", "box", "box_open")]
    held = interval(readings, "deskhop", "box")
    pressed = readings.get(("deskhop", "box", "box_pressed"), {})
    after = readings.get(("deskhop", "box", "steps_after"), {})
    return {
        "box_class": opened.get("box_class"),
        "caption": opened.get("caption"),
        "open_wall_ms": held["wall_ms"],
        "program_cpu_ms": held["program_cpu_ms"],
        "program_core_percent": held["program_core_percent"],
        "wineserver_cpu_ms": held["wineserver_cpu_ms"],
        "wineserver_core_percent": held["wineserver_core_percent"],
        "other_wine_core_percent": held["other_core_percent"],
        "x_server_core_percent": held["display_core_percent"],
        "pointer_moves_to_open": readings.get(("deskhop", "box", "hover"), {}).get("attempts"),
        "closed_on_ok": pressed.get("closed"),
        "steps_after_ok": len(after.get("periods_us", [])),
        "walk_went_on": bool(after.get("complete")),
    }


def running_figures(readings):
    if ("none", "idle", "snapshot_start") not in readings:
        return None
    idle = interval(readings, "none", "idle")
    programs = {p: program_figures(readings, p) for p in RUNNING_PROGRAMS
                if (p, "timing", "sample") in readings}
    part = {
        "aim": AIM_RUNNING,
        "idle": {
            "wall_ms": idle["wall_ms"],
            "wineserver_core_percent": idle["wineserver_core_percent"],
            "other_wine_core_percent": idle["other_core_percent"],
            "x_server_core_percent": idle["display_core_percent"],
        },
        "programs": programs,
    }
    if "deskhop" in programs and "reference" in programs:
        d, r = programs["deskhop"], programs["reference"]
        part["deskhop_to_reference"] = {
            "period_median": ratio(d["period"]["median_ms"], r["period"]["median_ms"]),
            "period_p99": ratio(d["period"]["p99_ms"], r["period"]["p99_ms"]),
            "cpu_per_step": ratio(d["cpu_per_step_ms"], r["cpu_per_step_ms"]),
            "wineserver_per_step": ratio(d["wineserver_per_step_ms"], r["wineserver_per_step_ms"]),
            "private_memory_end": ratio(d["memory"]["end"]["pagefile_kib"],
                                        r["memory"]["end"]["pagefile_kib"]),
        }
    box = box_figures(readings)
    if box is not None:
        part["message_box_open"] = box
    return part


# --- The image ------------------------------------------------------------


def image_figures(readings):
    deskhop = readings.get(("deskhop", "image", "summary"))
    minimal = readings.get(("minimal", "image", "summary"))
    if not deskhop or not minimal:
        return None
    return {
        "deskhop": deskhop,
        "minimal": minimal,
        "size_ratio": ratio(deskhop["bytes"], minimal["bytes"]),
    }


# --- The summary: each figure beside its floor -----------------------------


def figure_row(label, unit, value, floor, floor_name, aim=None, ratio_value=None):
    row = {
        "figure": label,
        "unit": unit,
        "deskhop": value,
        "floor": floor,
        "floor_name": floor_name,
        "ratio": ratio_value if ratio_value is not None else ratio(value, floor),
        "aim": aim,
    }
    known = aim is not None and row["ratio"] is not None
    row["within_aim"] = row["ratio"] <= aim if known else None
    return row


def summary_rows(report):
    rows = []
    painting = report.get("painting")
    if painting:
        rows.append(figure_row("painting: stage repaint and copy", "us", painting["figure_us"],
                               painting["floor_us"], "one-colour fill and copy", AIM_PAINTING))
    picture = report.get("picture")
    if picture:
        to_ms = lambda us: us / 1000 if us is not None else None
        rows.append(figure_row("picture: decode, both sprites", "ms", to_ms(picture["figure_us"]),
                               to_ms(picture["floor_us"]), "libpng alone", AIM_PICTURE))
    startup = report.get("startup")
    if startup:
        programs = startup["programs"]
        rows.append(figure_row("start-up: to the pig on screen", "ms",
                               programs["deskhop"]["median_paint_ms"],
                               programs["minimal"]["median_paint_ms"], "minimal window",
                               AIM_STARTUP))
    running = report.get("running")
    if running and "deskhop_to_reference" in running:
        d, r = running["programs"]["deskhop"], running["programs"]["reference"]
        for label, pick in (("running: step period, median", lambda f: f["period"]["median_ms"]),
                            ("running: step period, 99th pct", lambda f: f["period"]["p99_ms"]),
                            ("running: processor per step", lambda f: f["cpu_per_step_ms"])):
            rows.append(figure_row(label, "ms", pick(d), pick(r), "reference loop", AIM_RUNNING))
        rows.append(figure_row("running: private memory at end", "KiB",
                               d["memory"]["end"]["pagefile_kib"],
                               r["memory"]["end"]["pagefile_kib"], "reference loop"))
    image = report.get("image")
    if image:
        rows.append(figure_row("image: size of the .exe", "KiB", image["deskhop"]["bytes"] / 1024,
                               image["minimal"]["bytes"] / 1024, "minimal window"))
        rows.append(figure_row("image: imported DLLs", "", len(image["deskhop"]["imports"]),
                               len(image["minimal"]["imports"]), "minimal window"))
    return rows


def build_report(readings, args):
    report = {
        "run": {
            "command": args.command,
            "date": datetime.datetime.now().astimezone().replace(microsecond=0).isoformat(),
            "timed": args.timed,
            "screen": args.screen,
            "wine": args.wine,
            "clock_ticks_per_second": os.sysconf("SC_CLK_TCK"),
            "cpus": os.cpu_count(),
            "load_average_at_report": [round(x, 2) for x in os.getloadavg()],
        },
    }
    if args.painting:
        report["painting"] = native_pair(args.painting, PAINTING_PAIR, AIM_PAINTING)
    if args.picture:
        report["picture"] = native_pair(args.picture, PICTURE_PAIR, AIM_PICTURE,
                                        extra=(PICTURE_DECODE_ONLY,))
    for name, figures in (("startup", startup_figures(readings)),
                          ("running", running_figures(readings)),
                          ("image", image_figures(readings))):
        if figures is not None:
            report[name] = figures
    report["figures"] = summary_rows(report)
    return report


# --- The text -------------------------------------------------------------


def number(value, digits=2):
    if value is None:
        return "-"
    if isinstance(value, bool):
        return "yes" if value else "no"
    if isinstance(value, int):
        return str(value)
    return "%.*f" % (digits, value)


def summary_table(report):
    rows = report["figures"]
    if not rows:
        return []
    labels = ["%s (%s)" % (r["figure"], r["unit"]) if r["unit"] else r["figure"] for r in rows]
    width = max(len(label) for label in labels) + 2
    lines = ["".ljust(width) + "deskhop".rjust(10) + "floor".rjust(10) + "ratio".rjust(8)
             + "aim".rjust(7) + "  within  floor"]
    for label, row in zip(labels, rows):
        aim = "<= %g" % row["aim"] if row["aim"] is not None else ""
        within = number(row["within_aim"]) if row["within_aim"] is not None else ""
        lines.append((label.ljust(width) + number(row["deskhop"]).rjust(10)
                      + number(row["floor"]).rjust(10) + number(row["ratio"]).rjust(8)
                      + aim.rjust(7) + within.rjust(8) + "  " + row["floor_name"]).rstrip())
    return lines


def native_lines(report):
    lines = []
    painting = report.get("painting")
    if painting:
        lines.append(
            "Painting (native, optimised, no sanitizers): %s %s us against %s %s us, medians of "
            "%s repetitions of processor time (variation %s %% and %s %%)."
            % (painting["figure"], number(painting["figure_us"]), painting["floor"],
               number(painting["floor_us"]), painting["repetitions"],
               number(painting["figure_cv"] and painting["figure_cv"] * 100, 1),
               number(painting["floor_cv"] and painting["floor_cv"] * 100, 1)))
    picture = report.get("picture")
    if picture:
        lines.append(
            "Picture (native): %s %s us against %s %s us; of that, decoding alone %s us "
            "(%s of the floor), making both sprites the rest."
            % (picture["figure"], number(picture["figure_us"], 0), picture["floor"],
               number(picture["floor_us"], 0), number(picture["DecodePictureOnly_us"], 0),
               number(ratio(picture["DecodePictureOnly_us"], picture["floor_us"]))))
    native = painting or picture
    if native:
        lines.append("  machine: %s CPUs, load average %s while the native parts ran; "
                     "Google Benchmark library built as %s"
                     % (native["cpus"], native["load_average"], native["benchmark_library_build"]))
    return lines


def startup_lines(report):
    startup = report.get("startup")
    if not startup:
        return []
    lines = []
    for program, name in (("deskhop", "deskhop"), ("minimal", "minimal window")):
        figures = startup["programs"][program]
        marker = figures["marker"] or {}
        lines.append(
            "Start-up, %s: to its picture on screen %s ms, to its window %s ms (medians of %d; "
            "warm-up start %s ms); pixel (%s, %s) of the window, colour 0x%06X"
            % (name, number(figures["median_paint_ms"], 1), number(figures["median_window_ms"], 1),
               figures["runs"], number(figures["warm_up_paint_ms"], 1), marker.get("x"),
               marker.get("y"), marker.get("colour", 0)))
        lines.append("  each start (ms): " + ", ".join(number(v, 1) for v in figures["paint_ms"]))
    if startup.get("machine_busy_percent") is not None:
        lines.append("  the two programs started in turn; machine busy meanwhile: %s %% of all "
                     "processors" % number(startup["machine_busy_percent"], 1))
    return lines


def running_table(running, timed):
    programs = running["programs"]
    names = [p for p in RUNNING_PROGRAMS if p in programs]
    ratios = running.get("deskhop_to_reference", {})
    objects = lambda f, moment, key: (f["objects"] or {}).get(moment, {}).get(key)
    rows = [
        ("step period, median (ms)", lambda f: f["period"]["median_ms"], "period_median"),
        ("step period, 99th percentile (ms)", lambda f: f["period"]["p99_ms"], "period_p99"),
        ("step period, mean (ms)", lambda f: f["period"]["mean_ms"], None),
        ("steps timed", lambda f: f["period"]["steps"], None),
        ("seconds timed", lambda f: f["period"]["elapsed_ms"] / 1000, None),
        ("processor time per step (ms)", lambda f: f["cpu_per_step_ms"], "cpu_per_step"),
        ("processor time (% of one core)", lambda f: f["cpu_core_percent"], None),
        ("wineserver per step (ms)", lambda f: f["wineserver_per_step_ms"], "wineserver_per_step"),
        ("wineserver (% of one core)", lambda f: f["wineserver_core_percent"], None),
        ("other Wine processes (% of one core)", lambda f: f["other_wine_core_percent"], None),
        ("Xvfb (% of one core)", lambda f: f["x_server_core_percent"], None),
        ("machine busy, timing phase (% of all)", lambda f: f["machine_busy_percent"]["timing"],
         None),
        ("machine busy, quiet phase (% of all)", lambda f: f["machine_busy_percent"]["quiet"],
         None),
        ("private memory, PagefileUsage, start (KiB)",
         lambda f: f["memory"]["start"]["pagefile_kib"], None),
        ("private memory, PagefileUsage, end (KiB)", lambda f: f["memory"]["end"]["pagefile_kib"],
         "private_memory_end"),
        ("  growth over the run (KiB)", lambda f: f["memory"].get("pagefile_growth_kib"), None),
        ("VmRSS, end (KiB)", lambda f: f["memory"]["end"]["vmrss_kib"], None),
        ("VmData, end (KiB)", lambda f: f["memory"]["end"]["vmdata_kib"], None),
        ("kernel handles, start", lambda f: objects(f, "start", "handles"), None),
        ("kernel handles, end", lambda f: objects(f, "end", "handles"), None),
        ("windows (USER objects seen), start", lambda f: objects(f, "start", "windows"), None),
        ("windows (USER objects seen), end", lambda f: objects(f, "end", "windows"), None),
        ("counts flat over the run", lambda f: (f["objects"] or {}).get("flat"), None),
        ("while sampled: processor per step (ms)",
         lambda f: f["while_sampled"]["cpu_per_step_ms"], None),
        ("while sampled: wineserver (% of one core)",
         lambda f: f["while_sampled"]["wineserver_core_percent"], None),
        ("sampler (% of one core)", lambda f: f["sampler"]["core_percent"], None),
        ("sampler poll interval (ms)", lambda f: f["sampler"]["poll_interval_ms"], None),
        ("sampler irregular moves", lambda f: f["sampler"]["irregular_moves"], None),
    ]
    width = max(len(r[0]) for r in rows) + 2
    header = "".ljust(width) + "".join(n.rjust(12) for n in names)
    if ratios:
        header += "ratio".rjust(10)
    lines = ["Running, %s timed per program:" % timed, header]
    for label, pick, ratio_key in rows:
        line = label.ljust(width) + "".join(number(pick(programs[n])).rjust(12) for n in names)
        if ratios and ratio_key:
            line += number(ratios.get(ratio_key)).rjust(10)
        lines.append(line.rstrip())
    gui = next((programs[n]["objects"]["gui_resources"] for n in names if programs[n]["objects"]),
               None)
    if gui:
        lines.append("GDI and USER objects: " + gui + ".")
    lines.append("")
    idle = running["idle"]
    lines.append(
        "Wine alone, no program (%.1f s): wineserver %s %%, other Wine processes %s %%, Xvfb %s %% "
        "of one core" % (idle["wall_ms"] / 1000, number(idle["wineserver_core_percent"]),
                         number(idle["other_wine_core_percent"]),
                         number(idle["x_server_core_percent"])))
    box = running.get("message_box_open")
    if box:
        lines.append(
            "deskhop with its message box open (%s, %.1f s): deskhop %s ms (%s %% of one core), "
            "wineserver %s ms (%s %%)"
            % (box["box_class"], box["open_wall_ms"] / 1000, number(box["program_cpu_ms"], 0),
               number(box["program_core_percent"]), number(box["wineserver_cpu_ms"], 0),
               number(box["wineserver_core_percent"])))
        lines.append(
            "  closed on OK: %s; walk went on: %s (%d steps timed after OK)"
            % ("yes" if box["closed_on_ok"] else "no", "yes" if box["walk_went_on"] else "no",
               box["steps_after_ok"]))
    poll_ms = max((programs[n]["sampler"]["poll_interval_ms"] or 0) for n in names)
    lines.append(
        "Step times: when a poll of the window sees its left edge change; a poll every %.2f ms\n"
        "or less bounds the error of one period. Processor time: /proc clock ticks of %d ms,\n"
        "over a phase with no sampler running, at least as long as the timed one; per step =\n"
        "that time over the steps the timed phase's mean period gives. Handles: the most of\n"
        "readings over about ten steps, the count while a step's pause holds its timer.\n"
        "Ratio: deskhop over reference. Machine busy: all processors, everything on the\n"
        "machine included; a figure taken while the machine was much busier than its\n"
        "floor's is not comparable." % (poll_ms, 1000 // os.sysconf("SC_CLK_TCK")))
    return lines


def image_lines(image):
    lines = []
    for program in ("deskhop", "minimal"):
        summary = image[program]
        sections = ", ".join("%s %d" % (s["name"], s["bytes"]) for s in summary["sections"])
        imports = ", ".join("%s (%d)" % (d["name"], d["functions"]) for d in summary["imports"])
        lines.append("Image %s: %d bytes; sections (bytes): %s" % (summary["file"],
                                                                  summary["bytes"], sections))
        lines.append("  imports (functions): %s" % imports)
    return lines


def text(report):
    run = report["run"]
    lines = ["deskhop benchmarks: each figure beside its floor, measured in the same run",
             "command: %s" % run["command"],
             "%s; %s CPUs%s" % (run["date"], run["cpus"],
                                "; %s, screen %s" % (run["wine"], run["screen"]) if run["wine"]
                                else ""),
             ""]
    lines += summary_table(report)
    for part in (native_lines(report), startup_lines(report)):
        if part:
            lines += [""] + part
    if "running" in report:
        lines += [""] + running_table(report["running"], run["timed"])
    if "image" in report:
        lines += [""] + image_lines(report["image"])
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("raw")
    parser.add_argument("out_dir")
    parser.add_argument("--command", required=True)
    parser.add_argument("--timed", required=True)
    parser.add_argument("--screen", required=True)
    parser.add_argument("--wine", default=None)
    parser.add_argument("--painting", default=None)
    parser.add_argument("--picture", default=None)
    args = parser.parse_args()
    report = build_report(load_readings(args.raw), args)
    with open(os.path.join(args.out_dir, "report.json"), "w") as f:
        json.dump(report, f, indent=2, ensure_ascii=False)
        f.write("\n")
    report_text = text(report)
    with open(os.path.join(args.out_dir, "report.txt"), "w") as f:
        f.write(report_text)
    sys.stdout.write(report_text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
