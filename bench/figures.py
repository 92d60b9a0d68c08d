#!/usr/bin/python3
"""The bench's figures: its readings turned into numbers.

The readings are what bench/driver.py records, one a line in raw.jsonl:
{"program", "phase", "kind", "data"}; the native parts are Google Benchmark's
own output. Every part is optional: the figures hold the parts whose readings
are there. report_layout.py lays them out as text.

Each figure stands beside its floor, measured in the same run, with the ratio
of the two and the ratio it aims to stay within. No figure here is a pass or
a failure of anything; the aims are there to be read.

Start-up: the two programs are started in pairs, one after the other, and the
ratio is the median of the pairs' ratios, so that a slow moment of the
machine falls on both starts of a pair alike.

Running: processor time comes from /proc ticks (proc_snapshot.py) taken at
both ends of a phase; only processes present at both ends count, so a probe
that ran in between is never in a program's figure. Processor time per step
is the quiet phase's processor time divided by the steps taken in it, and
those are its length over the mean step period of the timing phase just
before: the quiet phase has no sampler to count its steps, which is the point
of it. Each deskhop build is measured beside the reference loop on the same
kind of pause timer.
"""
import datetime
import json
import math
import os
import statistics

# Each deskhop build beside the reference loop on the same kind of timer: the
# name of the pair, deskhop's program, the reference loop's.
RUNNING_PAIRS = (("high-resolution timer", "deskhop", "reference"),
                 ("plain timer", "deskhop_plain_timer",
                  "reference_plain_timer"))
RUNNING_PROGRAMS = tuple(p for pair in RUNNING_PAIRS for p in pair[1:])

# The ratio each figure aims to stay within.
AIM_PAINTING = 2.0
AIM_PICTURE = 1.2
AIM_STARTUP = 1.3
AIM_RUNNING = 1.1
AIM_COMPOSITOR = 1.1

PAINTING_PAIR = ("StageRepaint", "FillAndCopyFloor")
PICTURE_PAIR = ("DecodeAndMakeSprites", "BareLibpngDecodeFloor")
PICTURE_DECODE_ONLY = "DecodePictureOnly"

NANOSECONDS_PER_UNIT = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}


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
    while (program, "startup", "run_%d" % (len(runs) + 1)) in readings:
        runs.append(readings[(program, "startup", "run_%d" % (len(runs) + 1))])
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
    pair_ratios = [ratio(d, m) for d, m in zip(deskhop["paint_ms"], minimal["paint_ms"])]
    window_ratios = [ratio(d, m) for d, m in zip(deskhop["window_ms"], minimal["window_ms"])]
    part["pair_ratios"] = pair_ratios
    part["ratio"] = statistics.median(pair_ratios) if pair_ratios else None
    part["window_ratio"] = statistics.median(window_ratios) if window_ratios else None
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
    for role in ("program", "wineserver", "other", "display", "window_manager"):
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
        probe = readings.get((program, moment, "objects"), {})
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


def object_figures(readings, program):
    """Handles, GDI objects and windows at the start and the end, from the
    probe's census of the process (harness/win32_probe/process_census_win.h)."""
    start = readings.get((program, "start", "objects"))
    end = readings.get((program, "end", "objects"))
    if not start or not end or not start.get("read") or not end.get("read"):
        return None
    figures = {}
    for moment, counts in (("start", start), ("end", end)):
        known = lambda name: counts[name]["max"] if counts[name]["min"] >= 0 else None
        figures[moment] = {
            # The most over the reads: the count while a step's pause holds
            # its timer, which is most of every step.
            "handles": known("handles"),
            "handles_least": counts["handles"]["min"] if counts["handles"]["min"] >= 0 else None,
            "gdi_objects": counts["gdi_objects"]["usual"] if known("gdi_objects") is not None
            else None,
            "windows": counts["windows"]["usual"],
            "windows_top_level": counts["top_level_windows"]["usual"],
            "windows_descendants": counts["child_windows"]["usual"],
            "windows_message_only": counts["message_only_windows"]["usual"],
        }
    figures["gui_resources"] = (
        "GDI objects counted in the process's own GDI handle table (GetGuiResources is not "
        "implemented under Wine); of its USER objects only the windows can be counted")
    growth = {}
    for key in ("handles", "windows", "gdi_objects"):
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
        "window_manager_core_percent": quiet["window_manager_core_percent"],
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
    resting = interval(readings, "deskhop", "box_resting")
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
        "pointer_resting_on_the_pig": {
            "open_wall_ms": resting["wall_ms"],
            "program_cpu_ms": resting["program_cpu_ms"],
            "program_core_percent": resting["program_core_percent"],
            "wineserver_cpu_ms": resting["wineserver_cpu_ms"],
            "wineserver_core_percent": resting["wineserver_core_percent"],
        },
        "pointer_moves_to_open": readings.get(("deskhop", "box", "hover"), {}).get("attempts"),
        "closed_on_ok": pressed.get("closed"),
        "steps_after_ok": len(after.get("periods_us", [])),
        "walk_went_on": bool(after.get("complete")),
    }


def pair_ratios(d, r):
    return {
        "period_median": ratio(d["period"]["median_ms"], r["period"]["median_ms"]),
        "period_p99": ratio(d["period"]["p99_ms"], r["period"]["p99_ms"]),
        "cpu_per_step": ratio(d["cpu_per_step_ms"], r["cpu_per_step_ms"]),
        "wineserver_per_step": ratio(d["wineserver_per_step_ms"], r["wineserver_per_step_ms"]),
        "private_memory_end": ratio(d["memory"]["end"]["pagefile_kib"],
                                    r["memory"]["end"]["pagefile_kib"]),
    }


def running_figures(readings):
    if ("none", "idle", "snapshot_start") not in readings:
        return None
    idle = interval(readings, "none", "idle")
    programs = {p: program_figures(readings, p) for p in RUNNING_PROGRAMS
                if (p, "timing", "sample") in readings}
    for program, figures in programs.items():
        figures["timer"] = readings.get((program, "timer", "trace"))
    part = {
        "aim": AIM_RUNNING,
        "idle": {
            "wall_ms": idle["wall_ms"],
            "wineserver_core_percent": idle["wineserver_core_percent"],
            "other_wine_core_percent": idle["other_core_percent"],
            "x_server_core_percent": idle["display_core_percent"],
        },
        "programs": programs,
        "pairs": [],
        "not_measured": {p: readings[(p, "running", "not_measured")]["why"]
                         for p in RUNNING_PROGRAMS if (p, "running", "not_measured") in readings},
    }
    # A pair whose deskhop build did not run still shows its reference loop.
    for name, deskhop, reference in RUNNING_PAIRS:
        if reference in programs:
            both = deskhop in programs
            part["pairs"].append({
                "timer": name, "deskhop": deskhop, "reference": reference, "complete": both,
                "ratios": pair_ratios(programs[deskhop], programs[reference]) if both else {}})
    if part["pairs"] and part["pairs"][0]["complete"]:
        part["deskhop_to_reference"] = part["pairs"][0]["ratios"]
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


def damage_figures(prefix, damage):
    """What a window's damage reading says of its moves: how many a second,
    the rectangles each brought, and its shape changes a second (readings
    taken before the counter counted moves have none)."""
    name = (prefix + "_") if prefix else ""
    moves = damage.get("moves")
    return {
        name + "moves_per_second": damage.get("moves_per_second"),
        name + "rectangles_per_move": (round(damage["rectangles"] / moves, 1)
                                       if moves and "rectangles" in damage else None),
        name + "shape_changes_per_second": damage.get("shape_changes_per_second"),
    }


def compositor_figures(readings):
    """Per desktop kind of the compositor part: the window manager's share
    of a core while idle, while the pig hops and while the plain X window
    moves, their ratio, the damage rectangles a second on each window, and
    the pig's own share with the wineserver's (and the window manager's)."""
    kinds = {}
    for (kind, phase, what), data in readings.items():
        if phase == "compositor":
            kinds.setdefault(kind, {})[what] = data
    if not kinds:
        return None
    found = {}
    for kind, taken in kinds.items():
        pig, mover = taken.get("deskhop", {}), taken.get("mover", {})
        one_move = taken.get("mover_one_move", {}).get("shares", {})
        pig_shares, mover_shares = pig.get("shares", {}), mover.get("shares", {})
        own = [pig_shares.get(role) for role in ("program", "wineserver")]
        entry = {
            "idle_window_manager_percent": taken.get("idle", {}).get("window_manager"),
            "deskhop_window_manager_percent": pig_shares.get("window_manager"),
            "mover_window_manager_percent": mover_shares.get("window_manager"),
            "one_move_window_manager_percent": one_move.get("window_manager"),
            "deskhop_program_percent": pig_shares.get("program"),
            "deskhop_wineserver_percent": pig_shares.get("wineserver"),
            "deskhop_and_wineserver_percent": (round(sum(own), 2) if None not in own
                                               else None),
            "deskhop_damage_per_second": pig.get("damage", {}).get("rectangles_per_second"),
            "mover_damage_per_second": mover.get("damage", {}).get("rectangles_per_second"),
            **damage_figures("deskhop", pig.get("damage", {})),
        }
        entry["references"] = {
            name: {"window_manager_percent": data.get("shares", {}).get("window_manager"),
                   "damage_per_second": data.get("damage", {}).get("rectangles_per_second"),
                   **damage_figures("", data.get("damage", {}))}
            for name, data in sorted(taken.items()) if name.startswith("mover")}
        entry["window_manager_ratio"] = ratio(entry["deskhop_window_manager_percent"],
                                              entry["mover_window_manager_percent"])
        whole = [entry["deskhop_and_wineserver_percent"], entry["deskhop_window_manager_percent"]]
        entry["deskhop_wineserver_and_window_manager_percent"] = (
            round(sum(whole), 2) if None not in whole else None)
        found[kind] = entry
    bare = found.get("bare", {}).get("deskhop_and_wineserver_percent")
    for kind, entry in found.items():
        if kind != "bare":
            entry["whole_over_bare"] = ratio(
                entry["deskhop_wineserver_and_window_manager_percent"], bare)
    return found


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
                               AIM_STARTUP, ratio_value=startup["ratio"]))
    running = report.get("running")
    for pair in (running or {}).get("pairs", []):
        if not pair["complete"]:
            continue
        d, r = running["programs"][pair["deskhop"]], running["programs"][pair["reference"]]
        # The first pair's rows keep their plain names; the other timer's say which it is.
        timer = "" if pair is running["pairs"][0] else ", %s" % pair["timer"]
        for label, pick in (("step period, median", lambda f: f["period"]["median_ms"]),
                            ("step period, 99th pct", lambda f: f["period"]["p99_ms"]),
                            ("processor per step", lambda f: f["cpu_per_step_ms"])):
            rows.append(figure_row("running%s: %s" % (timer, label), "ms", pick(d), pick(r),
                                   "reference loop", AIM_RUNNING))
        rows.append(figure_row("running%s: private memory at end" % timer, "KiB",
                               d["memory"]["end"]["pagefile_kib"],
                               r["memory"]["end"]["pagefile_kib"], "reference loop"))
    for kind, entry in sorted((report.get("compositor") or {}).items()):
        if kind == "bare":
            continue
        rows.append(figure_row("compositor %s: its share while the pig hops" % kind, "%",
                               entry["deskhop_window_manager_percent"],
                               entry["mover_window_manager_percent"], "plain X window moved",
                               AIM_COMPOSITOR))
        shaped = entry["references"].get("mover_pig_shape")
        if shaped:
            rows.append(figure_row("compositor %s: the same, beside a window of its shape" % kind,
                                   "%", entry["deskhop_window_manager_percent"],
                                   shaped["window_manager_percent"],
                                   "that window, in the pig's shape", AIM_COMPOSITOR))
    image = report.get("image")
    if image:
        rows.append(figure_row("image: size of the .exe", "KiB", image["deskhop"]["bytes"] / 1024,
                               image["minimal"]["bytes"] / 1024, "minimal window"))
        rows.append(figure_row("image: imported DLLs", "", len(image["deskhop"]["imports"]),
                               len(image["minimal"]["imports"]), "minimal window"))
    return rows


def build_report(readings, args):
    """args: command, timed, screen, wine, and the Google Benchmark files painting
    and picture (each None where that part did not run)."""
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
                          ("image", image_figures(readings)),
                          ("compositor", compositor_figures(readings))):
        if figures is not None:
            report[name] = figures
    report["figures"] = summary_rows(report)
    return report


