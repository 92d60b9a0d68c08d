#!/usr/bin/env python3
"""Turns the bench's raw readings into report.json and report.txt.

  bench_report.py RAW.jsonl OUT_DIR --command CMD --steps N --screen WxHxD --wine VERSION

RAW.jsonl holds one reading a line, as scripts/bench.sh records them:
{"program", "phase", "kind", "data"}. Processor time comes from /proc ticks
(proc_snapshot.py) taken at both ends of a phase; only processes present at
both ends count, so a tool that ran in between is never in a program's figure.

Processor time per step is the quiet phase's processor time divided by the
steps taken in it, and those are its length over the mean step period of the
timing phase just before: the quiet phase has no sampler to count its steps,
which is the point of it.
"""
import argparse
import datetime
import json
import math
import os
import statistics
import sys

PROGRAMS = ("reference", "deskhop")


def load_readings(path):
    readings = {}
    with open(path) as f:
        for line in f:
            line = line.strip()
            if line:
                entry = json.loads(line)
                readings[(entry["program"], entry["phase"], entry["kind"])] = entry["data"]
    return readings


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


def interval(readings, program, phase):
    start = readings[(program, phase, "snapshot_start")]
    end = readings[(program, phase, "snapshot_end")]
    wall_ms = (end["monotonic_ns"] - start["monotonic_ns"]) / 1e6
    figures = {"wall_ms": wall_ms}
    for role in ("program", "wineserver", "other", "display"):
        used_ms = processor_ms(start, end, role)
        figures[role + "_cpu_ms"] = used_ms
        figures[role + "_core_percent"] = 100.0 * used_ms / wall_ms if wall_ms > 0 else None
    return figures


def percentile(sorted_values, fraction):
    """Nearest rank: the smallest value with at least that fraction of the
    values at or below it."""
    rank = max(1, math.ceil(fraction * len(sorted_values)))
    return sorted_values[rank - 1]


def period_figures(sample):
    periods = sorted(us / 1000.0 for us in sample["periods_us"])
    return {
        "steps": len(periods),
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
        figures[moment] = {
            "pagefile_kib": probe.get("pagefile_bytes", 0) // 1024 if probe.get("read") else None,
            "peak_pagefile_kib": probe.get("peak_pagefile_bytes", 0) // 1024
            if probe.get("read")
            else None,
            "working_set_kib": probe.get("working_set_bytes", 0) // 1024
            if probe.get("read")
            else None,
            "vmrss_kib": linux.get("vmrss_kib"),
            "vmdata_kib": linux.get("vmdata_kib"),
        }
    start, end = figures["start"], figures["end"]
    if start["pagefile_kib"] is not None and end["pagefile_kib"] is not None:
        figures["pagefile_growth_kib"] = end["pagefile_kib"] - start["pagefile_kib"]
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
        "while_sampled": {
            "wall_ms": timing["wall_ms"],
            "cpu_per_step_ms": per_step(timing["program_cpu_ms"], timing["wall_ms"], mean),
            "cpu_core_percent": timing["program_core_percent"],
            "wineserver_core_percent": timing["wineserver_core_percent"],
        },
        "sampler": sampler_figures(sample),
        "memory": memory_figures(readings, program),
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


def ratio(a, b):
    return a / b if a is not None and b else None


def build_report(readings, args):
    idle = interval(readings, "none", "idle")
    programs = {p: program_figures(readings, p) for p in PROGRAMS if (p, "timing", "sample") in readings}
    report = {
        "run": {
            "command": args.command,
            "date": datetime.datetime.now().astimezone().replace(microsecond=0).isoformat(),
            "steps": args.steps,
            "screen": args.screen,
            "wine": args.wine,
            "clock_ticks_per_second": os.sysconf("SC_CLK_TCK"),
        },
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
        report["deskhop_to_reference"] = {
            "period_median": ratio(d["period"]["median_ms"], r["period"]["median_ms"]),
            "period_p99": ratio(d["period"]["p99_ms"], r["period"]["p99_ms"]),
            "cpu_per_step": ratio(d["cpu_per_step_ms"], r["cpu_per_step_ms"]),
            "wineserver_per_step": ratio(d["wineserver_per_step_ms"], r["wineserver_per_step_ms"]),
        }
    box = box_figures(readings)
    if box is not None:
        report["message_box_open"] = box
    return report


def number(value, digits=2):
    if value is None:
        return "-"
    if isinstance(value, int):
        return str(value)
    return "%.*f" % (digits, value)


def table(report):
    programs = report["programs"]
    names = [p for p in PROGRAMS if p in programs]
    ratios = report.get("deskhop_to_reference", {})
    rows = [
        ("step period, median (ms)", lambda f: f["period"]["median_ms"], "period_median"),
        ("step period, 99th percentile (ms)", lambda f: f["period"]["p99_ms"], "period_p99"),
        ("step period, mean (ms)", lambda f: f["period"]["mean_ms"], None),
        ("steps timed", lambda f: f["period"]["steps"], None),
        ("processor time per step (ms)", lambda f: f["cpu_per_step_ms"], "cpu_per_step"),
        ("processor time (% of one core)", lambda f: f["cpu_core_percent"], None),
        ("wineserver per step (ms)", lambda f: f["wineserver_per_step_ms"], "wineserver_per_step"),
        ("wineserver (% of one core)", lambda f: f["wineserver_core_percent"], None),
        ("other Wine processes (% of one core)", lambda f: f["other_wine_core_percent"], None),
        ("Xvfb (% of one core)", lambda f: f["x_server_core_percent"], None),
        ("private memory, PagefileUsage (KiB)", lambda f: f["memory"]["end"]["pagefile_kib"], None),
        ("  growth over the run (KiB)", lambda f: f["memory"].get("pagefile_growth_kib"), None),
        ("VmRSS (KiB)", lambda f: f["memory"]["end"]["vmrss_kib"], None),
        ("VmData (KiB)", lambda f: f["memory"]["end"]["vmdata_kib"], None),
        ("while sampled: processor per step (ms)", lambda f: f["while_sampled"]["cpu_per_step_ms"], None),
        ("while sampled: wineserver (% of one core)", lambda f: f["while_sampled"]["wineserver_core_percent"], None),
        ("sampler (% of one core)", lambda f: f["sampler"]["core_percent"], None),
        ("sampler poll interval (ms)", lambda f: f["sampler"]["poll_interval_ms"], None),
        ("sampler irregular moves", lambda f: f["sampler"]["irregular_moves"], None),
    ]
    label_width = max(len(r[0]) for r in rows) + 2
    header = "".ljust(label_width) + "".join(n.rjust(12) for n in names)
    if ratios:
        header += "ratio".rjust(10)
    lines = []
    run = report["run"]
    lines.append("deskhop running benchmark: %s steps, screen %s, %s" % (run["steps"], run["screen"], run["wine"]))
    lines.append("command: %s" % run["command"])
    lines.append("")
    lines.append(header)
    for label, pick, ratio_key in rows:
        line = label.ljust(label_width) + "".join(number(pick(programs[n])).rjust(12) for n in names)
        if ratios and ratio_key:
            line += number(ratios.get(ratio_key)).rjust(10)
        lines.append(line.rstrip())
    lines.append("")
    idle = report["idle"]
    lines.append(
        "Wine alone, no program (%.1f s): wineserver %s %%, other Wine processes %s %%, Xvfb %s %% of one core"
        % (
            idle["wall_ms"] / 1000,
            number(idle["wineserver_core_percent"]),
            number(idle["other_wine_core_percent"]),
            number(idle["x_server_core_percent"]),
        )
    )
    box = report.get("message_box_open")
    if box:
        lines.append(
            "deskhop with its message box open (%s, %.1f s): deskhop %s ms (%s %% of one core), "
            "wineserver %s ms (%s %%)"
            % (
                box["box_class"],
                box["open_wall_ms"] / 1000,
                number(box["program_cpu_ms"], 0),
                number(box["program_core_percent"]),
                number(box["wineserver_cpu_ms"], 0),
                number(box["wineserver_core_percent"]),
            )
        )
        lines.append(
            "  closed on OK: %s; walk went on: %s (%d steps timed after OK)"
            % ("yes" if box["closed_on_ok"] else "no", "yes" if box["walk_went_on"] else "no", box["steps_after_ok"])
        )
    lines.append("")
    poll_ms = max((programs[n]["sampler"]["poll_interval_ms"] or 0) for n in names)
    lines.append(
        "Step times: when a poll of the window sees its left edge change; a poll every %.2f ms\n"
        "or less bounds the error of one period. Processor time: /proc clock ticks of %d ms,\n"
        "over a phase with no sampler running, at least as long as the timed one; per step =\n"
        "that time over the steps the timed phase's mean period gives. Ratio: deskhop over\n"
        "reference." % (poll_ms, 1000 // run["clock_ticks_per_second"])
    )
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("raw")
    parser.add_argument("out_dir")
    parser.add_argument("--command", required=True)
    parser.add_argument("--steps", type=int, required=True)
    parser.add_argument("--screen", required=True)
    parser.add_argument("--wine", required=True)
    args = parser.parse_args()
    report = build_report(load_readings(args.raw), args)
    with open(os.path.join(args.out_dir, "report.json"), "w") as f:
        json.dump(report, f, indent=2)
        f.write("\n")
    text = table(report)
    with open(os.path.join(args.out_dir, "report.txt"), "w") as f:
        f.write(text)
    sys.stdout.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
