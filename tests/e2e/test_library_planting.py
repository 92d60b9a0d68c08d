"""Run from a folder that anyone can write to, deskhop loads no library from it.

deskhop runs elevated and is started from wherever its zip was unpacked,
most often a Downloads folder. A library put there, or in the current
directory, under the name of a library that the program or the system
loads by name for it would run with administrator rights.

The walk: the program starts, hops, the pointer moves onto the pig at the X
level, the box opens and is pressed away, the pig hops on, and
`wine taskkill /im` closes it; on both pause-timer paths (deskhop.exe and
deskhop_plain_timer.exe). Under Wine's loader trace the walk names every
library loaded after the image's own imports, that is after the loader has
attached the libraries that the image imports and those they pulled in,
which Windows takes from the system folder as Known DLLs. A library that
marks its loading (tests/support/marker_library_win.cpp) is planted under
each of those names beside a copy of the program and in the current
directory, Wine is told to prefer native copies of them (the order that
Windows uses for any library that is not a Known DLL), and the walk runs
again: no mark may appear. The names are those of the trace taken now
together with those it gave when the test was written, so that a library
that the walk starts to load is planted too.

Wine (8.0 and 10.0 alike) resolves the delay loads of its own system libraries
(uxtheme.dll's of msimg32.dll, when the box is drawn) in the search order of
the process's start, the program's folder first; the program loads those
from the system folder ahead, under Wine only, and the walk holds it to that.

The copy of the program lies in a folder whose name has spaces and Chinese
letters, as a Chinese user's Downloads folder has; another check starts it
from such a folder under C:\\users\\Public.

    /usr/bin/python3 -m pytest tests/e2e/test_library_planting.py [--tree build/win32]
"""

import contextlib
import os
import re
import shutil
import subprocess
import tempfile

import pytest

from harness import PROBE_BOUND, START_BOUND, aiming, win32
from harness.waiting import wait_until

# What the walk loaded after the image's imports under Wine 8.0 and 10.0 alike,
# by program, when this test was written.
LATE_LIBRARIES = {
    "deskhop.exe": {"winex11.drv", "uxtheme.dll", "comctl32.dll", "msimg32.dll"},
    "deskhop_plain_timer.exe": {"winex11.drv", "uxtheme.dll", "msacm32.dll", "winmm.dll",
                                "comctl32.dll", "msimg32.dll"},
}

# Where the copy of the program lies: a Downloads folder, as a Chinese system
# names it, with spaces.
DOWNLOADS = "\u4e0b\u8f7d \u6587\u4ef6\u5939"
HOP = 180
TRACE = "+pid,+loaddll,+module"

LOADED = re.compile(r'^([0-9a-f]+):[0-9a-f]+:trace:loaddll:\w+ Loaded L"(.*)" at [0-9A-Fa-f]+: \w+')
# The loader attaches the image's imports with the process's start context;
# a library loaded later is attached without one (00000000).
STATIC_ATTACH_END = re.compile(
    r'^([0-9a-f]+):[0-9a-f]+:trace:module:process_attach \(L"[^"]*",0*[1-9A-Fa-f][0-9A-Fa-f]*\) - END')

def windows_path(path):
    """The path of a Linux file as Wine's Z: drive shows it."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def process_lines(lines, exe_name):
    """The trace lines of the process of exe_name."""
    pid = next((m.group(1) for m in map(LOADED.match, lines)
                if m and m.group(2).lower().endswith("\\" + exe_name)), None)
    if pid is None:
        raise AssertionError(f"the trace never loaded {exe_name}")
    return [line for line in lines if line.startswith(pid + ":")]


def late_libraries(trace_text, exe_name):
    """The file names (lower case) of the libraries that the process of
    exe_name loaded after its image's imports, from a WINEDEBUG=+pid,
    +loaddll,+module trace."""
    own = process_lines(trace_text.splitlines(), exe_name)
    attached = [i for i, line in enumerate(own) if STATIC_ATTACH_END.match(line)]
    if not attached:
        raise AssertionError("the trace shows no attach of the image's imports")
    names = []
    for line in own[attached[-1] + 1:]:
        m = LOADED.match(line)
        if m:
            name = m.group(2).replace("\\\\", "\\").rsplit("\\", 1)[-1].lower()
            if name != exe_name and name not in names:
                names.append(name)
    return names


def override_name(library):
    """A library's name as WINEDLLOVERRIDES takes it: without .dll."""
    return library[:-4] if library.endswith(".dll") else library


@contextlib.contextmanager
def working_directory(path):
    """Programs started inside get path as their current directory."""
    before = os.getcwd()
    os.chdir(path)
    try:
        yield
    finally:
        os.chdir(before)


class RunThrough:
    """One copy of the program run through in the world: started in
    current_directory with extra_env, its Wine messages going to stderr. It
    records how far it got, so that the marks are read even when a planted
    library broke the program on the way."""

    def __init__(self, world, exe, current_directory, extra_env, stderr):
        self.world, self.exe, self.reached, self.exit_code = world, exe, [], None
        self.failure = None
        with working_directory(current_directory):
            self.program = world.start(exe, extra_env=extra_env, stderr=stderr)

    def run(self):
        world = self.world
        try:
            info = world.probe.wait_for_walker(self.program)
            self.reached.append("started")
            self.wait_for_hops(info, 2)
            self.reached.append("hopped")
            point = aiming.aim(world, self.program, info, world.probe.screen_size())
            box = aiming.hover_until_box(world, info, point)
            self.reached.append("box opened")
            world.probe.run("press", box["hwnd"], win32.IDOK)
            world.x.park_pointer()
            self.wait_for_hops(info, 1)
            self.reached.append("box closed")
            world.start("taskkill", "/im", os.path.basename(self.exe)).wait_exit(PROBE_BOUND)
            self.exit_code = self.program.wait_exit()
            self.reached.append("closed")
        except AssertionError as failure:
            self.failure = failure
        finally:
            self.program.end()
        return self

    def wait_for_hops(self, info, hops):
        """Until the window has gone that many hops sideways."""
        def left():
            return self.world.probe.window_info(info["hwnd"])["rect"]["left"]
        start = left()
        if not wait_until(lambda: abs(left() - start) >= hops * HOP, START_BOUND, every=0.1):
            raise AssertionError(f"the window did not go {hops} hops within {START_BOUND} s")

    def assert_through(self):
        assert self.reached == ["started", "hopped", "box opened", "box closed", "closed"], \
            f"the walk stopped: {self.failure}"
        assert self.exit_code == 0, "the exit code after taskkill"


class Planting:
    """The folders of one test, beside the world's prefix, so that any Wine
    the world runs under sees them."""

    def __init__(self, world):
        self.world = world
        self.work = tempfile.mkdtemp(prefix="library-planting-",
                                     dir=os.path.dirname(world.prefix.path))

    def folder(self, *parts):
        path = os.path.join(self.work, *parts)
        os.makedirs(path, exist_ok=True)
        return path

    def walk(self, exe, current_directory, extra_env=None, stderr=subprocess.DEVNULL):
        return RunThrough(self.world, exe, current_directory, extra_env or {}, stderr).run()

    def traced_walk(self, exe, current_directory, extra_env, trace_name):
        """A walk under the loader's trace; the walk and the trace's text."""
        trace_path = os.path.join(self.work, trace_name)
        with open(trace_path, "wb") as trace:
            walk = self.walk(exe, current_directory, {**extra_env, "WINEDEBUG": TRACE}, trace)
        with open(trace_path, encoding="utf-8", errors="replace") as trace:
            return walk, trace.read()

    def close(self):
        shutil.rmtree(self.work, True)


@pytest.fixture
def planting(world):
    opened = Planting(world)
    yield opened
    opened.close()


@pytest.mark.parametrize("program", ["deskhop", "plain_timer"],
                         ids=["high_resolution_timer", "plain_timer"])
def test_no_planted_library_is_loaded(world, planting, program):
    exe = getattr(world.programs, program)
    name = os.path.basename(exe)
    # The walk from a clean folder names the libraries.
    copy = shutil.copy(exe, planting.folder(name, "traced", DOWNLOADS))
    walk, trace = planting.traced_walk(copy, planting.folder(name, "traced", "current"), {},
                                       "traced.txt")
    walk.assert_through()
    traced = late_libraries(trace, name)
    libraries = sorted(set(traced) | LATE_LIBRARIES.get(name, set()))

    program_folder = planting.folder(name, "planted", DOWNLOADS)
    current = planting.folder(name, "planted", "current")
    marks = planting.folder(name, "marks")
    copy = shutil.copy(exe, program_folder)
    for library in libraries:
        for folder in (program_folder, current):
            shutil.copy(world.programs.marker_library, os.path.join(folder, library))
    overrides = ",".join(map(override_name, libraries)) + "=n,b;mscoree,mshtml="
    walk, trace = planting.traced_walk(copy, current, {"WINEDLLOVERRIDES": overrides,
                                                       "DESKHOP_MARKER_DIR": windows_path(marks)},
                                       "planted.txt")
    loaded = {}
    for mark in sorted(os.listdir(marks)):
        with open(os.path.join(marks, mark), encoding="utf-16-le") as paths:
            loaded[mark[:-len(".mark")]] = paths.read().splitlines()
    assert loaded == {}, (f"planted libraries loaded (planted: {libraries}; the trace found "
                          f"{traced}; the walk reached {walk.reached}, "
                          f"{walk.failure or 'its end'})")
    walk.assert_through()


def test_starts_and_hops_from_a_windows_folder_with_spaces_and_chinese_letters(world, planting):
    # C:\users\Public\下载 文件夹 of the prefix.
    public = os.path.join(world.prefix.path, "drive_c", "users", "Public", DOWNLOADS)
    os.makedirs(public, exist_ok=True)
    try:
        copy = shutil.copy(world.programs.deskhop, public)
        planting.walk(copy, public).assert_through()
    finally:
        shutil.rmtree(public, True)
