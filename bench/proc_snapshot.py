"""Processor time of every process of one Wine prefix, read through the
harness's look at processes (harness/processes.py, psutil).

Under Wine a process cannot read another's processor time through Windows
(the counters do not advance), but Linux sees each Windows process as an
ordinary process. A snapshot holds the moment of the reading, the
clock tick, and for each process of the prefix (and the X server the bench
started with it) its pid, role, name, user and system ticks, and for the
program VmRSS and VmData (psutil's resident and data sizes); and the busy
and total processor ticks of the whole machine. Roles: program, wineserver,
other (Wine's own services and any other Windows process), display,
window_manager (the one the bench started, if any).

snapshot(PREFIX, PID) takes one reading with PID as the program.
"""
import os
import time

from harness import processes
from harness.desktops import KINDS

# The window managers that scripts/bench.sh --desktop starts.
WINDOW_MANAGER_PROGRAMS = {manager.program for manager in KINDS.values() if manager}


def server_folder_name(prefix):
    """The wineserver of a prefix works in a folder named after the prefix's
    device and inode, which tells it apart from every other prefix's server."""
    info = os.stat(prefix)
    return "server-%x-%x" % (info.st_dev, info.st_ino)


def role_of(seen, prefix, server_folder):
    """wineserver, wine (any other Wine process), display (the X server),
    window_manager or None for a process of no interest. The prefix's server
    is known by its folder; the others by their environment, which names the
    prefix, and by what they run, since tools started from the bench carry
    the same environment."""
    if seen.cwd and os.path.basename(seen.cwd) == server_folder:
        return "wineserver"
    if seen.environment.get("WINEPREFIX") != prefix:
        return None
    if seen.program.startswith("wine"):
        return "wine"
    if seen.program == "Xvfb":
        return "display"
    if seen.program in WINDOW_MANAGER_PROGRAMS:
        return "window_manager"
    return None


def prefix_processes(prefix):
    server_folder = server_folder_name(prefix)
    for seen in processes.every():
        role = role_of(seen, prefix, server_folder)
        if role is not None:
            yield seen, role


def snapshot(prefix, program_pid):
    found = []
    for seen, role in prefix_processes(prefix):
        ticks = processes.processor_ticks(seen.pid)
        if ticks is None:
            continue
        if role == "wine":
            role = "program" if seen.pid == program_pid else "other"
        entry = {
            "pid": seen.pid,
            "role": role,
            "name": seen.command_line(),
            "utime": ticks[0],
            "stime": ticks[1],
        }
        if role == "program":
            entry.update(processes.memory_kib(seen.pid))
        found.append(entry)
    return {
        "monotonic_ns": time.monotonic_ns(),
        "clock_ticks_per_second": processes.CLOCK_TICKS_PER_SECOND,
        "machine": processes.machine_ticks(),
        "processes": found,
    }
