"""The bench's options, read and checked in this one place: scripts/bench.sh
hands its arguments to bench/driver.py as they came, having asked the driver
first (driver.py --plan FILE ARGUMENTS) what the run needs set up and built
(plan below). `scripts/bench.sh --help` is this parser's help.
"""
import argparse
import os
import re
import shlex

import compositor_part
from harness import desktops, prefixes, wines

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.join(ROOT, "build")
MEASURED_PARTS = ("painting", "picture", "startup", "running", "image")
PARTS = MEASURED_PARTS + ("compositor",)
# The native programs that a part runs, built optimised into their own tree.
NATIVE_TARGETS = {"painting": "paint_bench", "picture": "picture_bench",
                  "startup": "sprite_marker"}
# What the Wine parts run; scripts/bench.sh adds the plain-timer build of
# deskhop where the tree has that target.
WIN32_TARGETS = ("deskhop", "minimal_window", "harness_probe", "reference_loop")
WIN32_PARTS = ("startup", "running", "image", "compositor")
# The parts that run in the bench's own prefix, on the display of --desktop.
PREFIX_PARTS = ("startup", "running")
DEFAULT_COMPOSITORS = ("bare", "xfwm4", "mutter", "kwin_x11")
SOAK = os.path.join(ROOT, "scripts", "soak.sh")


def positive(text):
    if not re.fullmatch(r"[1-9][0-9]*", text):
        raise argparse.ArgumentTypeError("needs a positive number, not %r" % text)
    return int(text)


def screen(text):
    if not re.fullmatch(r"[1-9][0-9]*x[1-9][0-9]*x[1-9][0-9]*", text):
        raise argparse.ArgumentTypeError("needs WxHxD, not %r" % text)
    return text


def listed(choices, what):
    """A comma-separated list whose every item is one of choices."""
    def parse(text):
        items = text.split(",")
        unknown = [item for item in items if item not in choices]
        if unknown:
            raise argparse.ArgumentTypeError("no %s called %s; there are %s" % (
                what, ", ".join(repr(item) for item in unknown), ", ".join(choices)))
        return items
    return parse


def parser():
    kinds = sorted(desktops.KINDS)
    read = argparse.ArgumentParser(
        prog="scripts/bench.sh",
        description="deskhop's benchmarks, each figure beside its floor in the same run "
                    "(README, \"Benchmarks\"). The bench sets up, builds what the parts run "
                    "and hands over to bench/driver.py, whose modules say how each part "
                    "measures.")
    length = read.add_mutually_exclusive_group()
    length.add_argument("--seconds", type=positive, metavar="N",
                        help="how long the running part times each program's steps (default "
                             "60); a quiet phase that measures processor time follows, as "
                             "long again and at least 20 s")
    length.add_argument("--steps", type=positive, metavar="N",
                        help="a short running part: time N steps instead")
    length.add_argument("--long", action="store_true",
                        help="a long running part: 60000 steps")
    read.add_argument("--parts", type=listed(PARTS, "part"), default=list(MEASURED_PARTS),
                      metavar="LIST",
                      help="the parts to run, comma-separated, of %s (default: these five), "
                           "and compositor: what the hopping pig costs a compositing window "
                           "manager beside a plain X window moved the same way, and the "
                           "damage X reports on each (bench/compositor_part.py)"
                           % ", ".join(MEASURED_PARTS))
    read.add_argument("--screen", type=screen, default="1024x768x24", metavar="WxHxD",
                      help="the Xvfb screen (default 1024x768x24)")
    read.add_argument("--desktop", choices=kinds, default="bare", metavar="KIND",
                      help="bare (the default), or the window manager to run on the screen: "
                           "%s (mutter and kwin_x11 only for the bench)"
                           % ", ".join(kind for kind in kinds if kind != "bare"))
    read.add_argument("--prefix-kind", choices=sorted(prefixes.KINDS), default="project",
                      metavar="KIND",
                      help="project (the default: the project's settings), or default: as "
                           "wineboot makes it for a user")
    read.add_argument("--wine", choices=sorted(wines.WINES, key=int), default=wines.DEFAULT,
                      metavar="|".join(sorted(wines.WINES, key=int)),
                      help="the machine's Wine 8 (the default) or Debian 13's Wine 10 "
                           "(harness/wines.py); each keeps prefixes of its own")
    read.add_argument("--compositors", type=listed(kinds, "desktop"),
                      default=list(DEFAULT_COMPOSITORS), metavar="LIST",
                      help="the desktops of the compositor part, each run on a screen of its "
                           "own (default %s; bare gives the pig's own share with no window "
                           "manager)" % ",".join(DEFAULT_COMPOSITORS))
    read.add_argument("--references", type=listed(tuple(compositor_part.REFERENCES), "reference"),
                      default=list(compositor_part.DEFAULT_REFERENCES), metavar="LIST",
                      help="the compositor part's plain X windows, of %s (default %s; "
                           "bench/compositor_part.py)" % (
                               ", ".join(compositor_part.REFERENCES),
                               ",".join(compositor_part.DEFAULT_REFERENCES)))
    read.add_argument("--quiet", type=positive, default=30, metavar="N",
                      help="the compositor part's quiet phase, in seconds (default 30)")
    read.add_argument("--reference-only", action="store_true",
                      help="only the running part, and only the reference loop")
    read.add_argument("--tree", type=os.path.abspath, default=os.path.join(BUILD, "win32"),
                      metavar="DIR", help="the Windows build tree (default build/win32)")
    read.add_argument("--prefix", type=os.path.abspath, metavar="DIR",
                      help="the bench's own Wine prefix, made when missing (default "
                           "build/wine/bench-prefix, or build/wine/bench-default-prefix); its "
                           "wineserver is ended with everything in it when the bench ends")
    read.add_argument("--no-build", action="store_true",
                      help="take the programs as they are in the trees")
    read.add_argument("--soak", type=positive, metavar="MINUTES",
                      help="hand over to scripts/soak.sh MINUTES, the long soak")
    return read


def parse(argv):
    """The options, with what follows from them: timed and timed_text (the
    running part's length), command (the bench's command line), the bench's
    own trees and folders, and parts as --reference-only cuts them."""
    read = parser()
    options = read.parse_args(argv)
    if options.soak and not os.access(SOAK, os.X_OK):
        read.error("scripts/soak.sh is not there")
    if options.reference_only:
        options.parts = ["running"]
    if options.steps:
        options.timed, options.timed_text = str(options.steps), "%d steps" % options.steps
    elif options.long:
        options.timed, options.timed_text = "60000", "60000 steps"
    else:
        seconds = options.seconds or 60
        options.timed, options.timed_text = "%ds" % seconds, "%d s" % seconds
    if not options.prefix:
        name = "bench-default-prefix" if options.prefix_kind == "default" else "bench-prefix"
        if options.wine != wines.DEFAULT:
            name += "-wine" + options.wine
        options.prefix = os.path.join(BUILD, "wine", name)
    options.command = " ".join(["scripts/bench.sh", *argv])
    options.native_tree = os.path.join(BUILD, "bench-native")
    options.out = os.path.join(BUILD, "bench")
    options.prefixes = os.path.join(BUILD, "wine")
    return options


def plan(options):
    """What scripts/bench.sh sets up and builds for the run, as shell."""
    desktops_run = [options.desktop]
    if "compositor" in options.parts:
        desktops_run += options.compositors
    bench_only = any(kind in desktops.BENCH_WINDOW_MANAGERS for kind in desktops_run)
    parts = set(options.parts)
    values = {
        "SETUP": ["--bench-desktops"] if bench_only else [],
        "NATIVE": [] if options.no_build else
        [NATIVE_TARGETS[part] for part in NATIVE_TARGETS if part in parts],
        "WIN32": [] if options.no_build or not parts & set(WIN32_PARTS) else list(WIN32_TARGETS),
        "PREFIX_RUN": ["1"] if parts & set(PREFIX_PARTS) else [],
    }
    lines = ["%s=(%s)" % (name, " ".join(map(shlex.quote, items)))
             for name, items in values.items()]
    scalars = {"DESKHOP_WIN32_TREE": options.tree, "BENCH_NATIVE_TREE": options.native_tree,
               "BENCH_OUT": options.out, "BENCH_PREFIX": options.prefix,
               "PREFIX_KIND": options.prefix_kind, "SCREEN": options.screen,
               "DESKTOP": options.desktop, "WINE": options.wine}
    lines += ["%s=%s" % (name, shlex.quote(value)) for name, value in scalars.items()]
    return "\n".join(lines) + "\n"
