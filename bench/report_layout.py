"""The bench's report laid out as text: the figures (figures.py) as tables
and sentences, the first table with one row per figure beside its floor."""
import os

from figures import RUNNING_PROGRAMS, ratio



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
    lines.append("  started in %d pairs, the order alternating; deskhop over minimal window, "
                 "median of the pairs' ratios: %s to the picture, %s to the window"
                 % (len(startup["pair_ratios"]), number(startup["ratio"]),
                    number(startup["window_ratio"])))
    lines.append("  each pair's ratio: " + ", ".join(number(v) for v in startup["pair_ratios"]))
    if startup.get("machine_busy_percent") is not None:
        lines.append("  machine busy meanwhile: %s %% of all processors"
                     % number(startup["machine_busy_percent"], 1))
    return lines


def describe_timer(trace):
    if not trace:
        return "not observed"
    calls = ", ".join("%s %d" % (name, count) for name, count in sorted(trace["calls"].items()))
    return "%s (calls in %.1f s: %s)" % (trace["timer"], trace["seconds"], calls or "none")


def running_table(running, timed):
    programs = running["programs"]
    objects = lambda f, moment, key: (f["objects"] or {}).get(moment, {}).get(key)
    timer = lambda f: (f["timer"] or {}).get("timer", "not observed")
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
        ("window manager (% of one core)", lambda f: f["window_manager_core_percent"], None),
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
        ("GDI objects, start", lambda f: objects(f, "start", "gdi_objects"), None),
        ("GDI objects, end", lambda f: objects(f, "end", "gdi_objects"), None),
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
    lines = ["Running, %s timed per program:" % timed]
    for pair in running["pairs"]:
        names = (pair["deskhop"], pair["reference"])
        lines += ["", "%s beside the reference loop, on the %s:" % (pair["deskhop"], pair["timer"]),
                  "".ljust(width) + "".join(n.rjust(22) for n in names) + "ratio".rjust(10)]
        for label, pick, ratio_key in rows:
            line = label.ljust(width) + "".join(
                (number(pick(programs[n])) if n in programs else "-").rjust(22) for n in names)
            if ratio_key:
                line += number(pair["ratios"].get(ratio_key)).rjust(10)
            lines.append(line.rstrip())
        for n in (n for n in names if n in programs):
            lines.append("timer %s used, seen in a relay trace of its timer calls: %s"
                         % (n, describe_timer(programs[n]["timer"])))
    for name, why in running["not_measured"].items():
        lines.append("%s: not measured: %s" % (name, why))
    names = [p for p in RUNNING_PROGRAMS if p in programs]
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
            "deskhop with its message box open, the pointer away (%s, %.1f s): deskhop %s ms "
            "(%s %% of one core), "
            "wineserver %s ms (%s %%)"
            % (box["box_class"], box["open_wall_ms"] / 1000, number(box["program_cpu_ms"], 0),
               number(box["program_core_percent"]), number(box["wineserver_cpu_ms"], 0),
               number(box["wineserver_core_percent"])))
        resting = box["pointer_resting_on_the_pig"]
        lines.append(
            "  with the pointer resting on the pig (%.1f s): deskhop %s ms (%s %%), wineserver %s ms "
            "(%s %%)" % (resting["open_wall_ms"] / 1000, number(resting["program_cpu_ms"], 0),
                         number(resting["program_core_percent"]),
                         number(resting["wineserver_cpu_ms"], 0),
                         number(resting["wineserver_core_percent"])))
        lines.append(
            "  closed on OK: %s; walk went on: %s (%d steps timed after OK)"
            % ("yes" if box["closed_on_ok"] else "no", "yes" if box["walk_went_on"] else "no",
               box["steps_after_ok"]))
    poll_ms = max([programs[n]["sampler"]["poll_interval_ms"] or 0 for n in names] or [0])
    lines.append(
        "Step times: when a poll of the window sees its left edge change; a poll every %.2f ms\n"
        "or less bounds the error of one period. Processor time: /proc clock ticks of %d ms,\n"
        "over a phase with no sampler running, at least as long as the timed one; per step =\n"
        "that time over the steps the timed phase's mean period gives. Handles: the most of\n"
        "readings over some steps, the count while a step's pause holds its timer.\n"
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


def compositor_lines(compositor):
    lines = ["Compositor (% of one core; damage: rectangles a second on the moving window)",
             "  (mover: a plain X window moved along the pig's path, two moves a step;",
             "  1 move: the same, once a step)",
             "  %-9s %6s %8s %8s %6s %8s %10s %10s %9s %9s %8s" % (
                 "desktop", "idle", "wm pig", "wm mover", "ratio", "1 move", "dmg pig",
                 "dmg mover", "pig+ws", "+wm", "vs bare")]
    for kind, e in sorted(compositor.items(), key=lambda item: item[0] != "bare"):
        lines.append("  %-9s %6s %8s %8s %6s %8s %10s %10s %9s %9s %8s" % (
            kind, number(e["idle_window_manager_percent"]),
            number(e["deskhop_window_manager_percent"]),
            number(e["mover_window_manager_percent"]), number(e["window_manager_ratio"]),
            number(e.get("one_move_window_manager_percent")),
            number(e["deskhop_damage_per_second"], 0), number(e["mover_damage_per_second"], 0),
            number(e["deskhop_and_wineserver_percent"]),
            number(e["deskhop_wineserver_and_window_manager_percent"]),
            number(e.get("whole_over_bare"))))
    for kind, e in sorted(compositor.items(), key=lambda item: item[0] != "bare"):
        others = ["%s %s%% (%s/s)" % (name, number(ref["window_manager_percent"]),
                                      number(ref["damage_per_second"], 0))
                  for name, ref in e["references"].items() if name != "mover"]
        if others:
            lines.append("  %s references: %s" % (kind, "; ".join(others)))
    lines.append("  Damage a move (moves a second, rectangles a move, shape changes a second)")
    for kind, e in sorted(compositor.items(), key=lambda item: item[0] != "bare"):
        windows = [("pig", e.get("deskhop_moves_per_second"), e.get("deskhop_rectangles_per_move"),
                    e.get("deskhop_shape_changes_per_second"))]
        windows += [(name, ref.get("moves_per_second"), ref.get("rectangles_per_move"),
                     ref.get("shape_changes_per_second"))
                    for name, ref in e["references"].items()]
        lines.append("  %-9s %s" % (kind, "; ".join(
            "%s %s/s, %s, %s/s" % (name, number(moves, 0), number(per_move, 1),
                                   number(changes, 1))
            for name, moves, per_move, changes in windows)))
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
    if "compositor" in report:
        lines += [""] + compositor_lines(report["compositor"])
    return "\n".join(lines) + "\n"
