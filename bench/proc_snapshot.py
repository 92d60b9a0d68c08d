"""Processor time of every process of one Wine prefix, read from /proc.

Under Wine a process cannot read another's processor time through Windows
(the counters do not advance), but Linux sees each Windows process as an
ordinary process. A snapshot holds the moment of the reading, the
clock tick, and for each process of the prefix (and the X server the bench
started with it) its pid, role, name, user and system ticks, and for the
program VmRSS and VmData; and the busy and total processor ticks of the
whole machine. Roles: program, wineserver, other (Wine's own services and
any other Windows process), display, window_manager (the one the bench
started, if any).

snapshot(PREFIX, PID) takes one reading with PID as the program;
find_exe(PREFIX, NAME.exe) gives the pid of the prefix's process whose command
line ends in that name, or None.
"""
import os
import time

CLOCK_TICKS_PER_SECOND = os.sysconf("SC_CLK_TCK")
# The window managers that scripts/bench.sh --desktop starts.
WINDOW_MANAGERS = ("openbox", "xfwm4")


def server_folder_name(prefix):
    """The wineserver of a prefix works in a folder named after the prefix's
    device and inode, which tells it apart from every other prefix's server."""
    info = os.stat(prefix)
    return "server-%x-%x" % (info.st_dev, info.st_ino)


def read_text(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except OSError:
        return None


def processor_ticks(pid):
    """utime and stime, fields 14 and 15 of /proc/PID/stat. The name field
    may hold spaces, so the count starts after its closing parenthesis."""
    stat = read_text("/proc/%d/stat" % pid)
    if stat is None:
        return None
    fields = stat[stat.rindex(b")") + 2:].split()
    # fields[0] is field 3, the state.
    return int(fields[11]), int(fields[12])


def memory_of(pid):
    status = read_text("/proc/%d/status" % pid)
    if status is None:
        return {}
    memory = {}
    for line in status.decode(errors="replace").splitlines():
        key, _, value = line.partition(":")
        if key in ("VmRSS", "VmData"):
            memory[key.lower() + "_kib"] = int(value.split()[0])
    return memory


def command_line(pid):
    raw = read_text("/proc/%d/cmdline" % pid)
    if not raw:
        return ""
    return " ".join(part.decode(errors="replace") for part in raw.split(b"\0") if part).strip()


def role_of(pid, prefix_entry, server_folder):
    """wineserver, wine (any other Wine process), display (the X server),
    window_manager or None for a process of no interest. The prefix's server is known by its
    folder; the others by their environment, which names the prefix, and by
    what they run, since tools started from the bench carry the same
    environment."""
    try:
        if os.path.basename(os.readlink("/proc/%d/cwd" % pid)) == server_folder:
            return "wineserver"
        executable = os.path.basename(os.readlink("/proc/%d/exe" % pid))
    except OSError:
        return None
    environment = read_text("/proc/%d/environ" % pid)
    if environment is None or prefix_entry not in environment.split(b"\0"):
        return None
    if executable.startswith("wine"):
        return "wine"
    if executable == "Xvfb":
        return "display"
    if executable in WINDOW_MANAGERS:
        return "window_manager"
    return None


def prefix_processes(prefix):
    prefix_entry = b"WINEPREFIX=" + os.fsencode(prefix)
    server_folder = server_folder_name(prefix)
    for name in os.listdir("/proc"):
        if not name.isdigit() or int(name) == os.getpid():
            continue
        role = role_of(int(name), prefix_entry, server_folder)
        if role is not None:
            yield int(name), role


def exe_name_matches(command, exe_name):
    first = command.split(" ")[0] if command else ""
    return first.lower().replace("/", "\\").split("\\")[-1] == exe_name.lower()


def find_exe(prefix, exe_name):
    for pid, role in prefix_processes(prefix):
        if role == "wine" and exe_name_matches(command_line(pid), exe_name):
            return pid
    return None


def machine_ticks():
    """Busy and total ticks of all processors together, from /proc/stat, so
    that a report can tell how busy the machine was besides the bench: other
    work there slows Wine and the programs alike, but not always evenly
    across the phases of a run."""
    stat = read_text("/proc/stat")
    if stat is None:
        return None
    fields = [int(v) for v in stat.split(b"\n", 1)[0].split()[1:]]
    # user nice system idle iowait irq softirq steal (guest time is in user).
    idle = fields[3] + (fields[4] if len(fields) > 4 else 0)
    total = sum(fields[:8])
    return {"busy": total - idle, "total": total}


def snapshot(prefix, program_pid):
    processes = []
    for pid, role in prefix_processes(prefix):
        ticks = processor_ticks(pid)
        if ticks is None:
            continue
        if role == "wine":
            role = "program" if pid == program_pid else "other"
        entry = {
            "pid": pid,
            "role": role,
            "name": command_line(pid),
            "utime": ticks[0],
            "stime": ticks[1],
        }
        if role == "program":
            entry.update(memory_of(pid))
        processes.append(entry)
    return {
        "monotonic_ns": time.monotonic_ns(),
        "clock_ticks_per_second": CLOCK_TICKS_PER_SECOND,
        "machine": machine_ticks(),
        "processes": processes,
    }
