"""Processes of this machine, read through psutil: the one place that looks
at processes that the harness did not start itself (a window manager, the
programs of a Wine prefix) or reads their processor time.

Under Wine a Windows process is an ordinary Linux process, and Wine gives it
the program's path as its command line.
"""

import os
import signal

import psutil

CLOCK_TICKS_PER_SECOND = os.sysconf("SC_CLK_TCK")


def running(pid):
    try:
        return psutil.Process(pid).status() != psutil.STATUS_ZOMBIE
    except psutil.NoSuchProcess:
        return False


def send(pid, signum):
    """Sends the signal, if the process is still there."""
    try:
        os.kill(pid, signum)
    except ProcessLookupError:
        pass


def children(pid):
    try:
        return [child.pid for child in psutil.Process(pid).children()]
    except psutil.NoSuchProcess:
        return []


def descendants(pid):
    """The children of a process, theirs, and so on."""
    try:
        return [child.pid for child in psutil.Process(pid).children(recursive=True)]
    except psutil.NoSuchProcess:
        return []


def end_children(pid):
    for child in children(pid):
        send(child, signal.SIGTERM)


def processor_seconds(pid):
    """User and system time of a process, in seconds."""
    times = psutil.Process(pid).cpu_times()
    return times.user + times.system


def processor_ticks(pid):
    """User and system time of a process in clock ticks, or None when it has gone."""
    try:
        times = psutil.Process(pid).cpu_times()
    except psutil.NoSuchProcess:
        return None
    return round(times.user * CLOCK_TICKS_PER_SECOND), round(times.system * CLOCK_TICKS_PER_SECOND)


def memory_kib(pid):
    """Resident memory and the data segment (data and stack, as psutil counts it), in KiB."""
    try:
        memory = psutil.Process(pid).memory_info()
    except psutil.NoSuchProcess:
        return {}
    return {"vmrss_kib": memory.rss // 1024, "vmdata_kib": memory.data // 1024}


def machine_ticks():
    """Busy and total clock ticks of all processors together."""
    times = psutil.cpu_times()
    idle = times.idle + times.iowait
    total = (times.user + times.nice + times.system + times.idle + times.iowait + times.irq
             + times.softirq + times.steal)
    return {"busy": round((total - idle) * CLOCK_TICKS_PER_SECOND),
            "total": round(total * CLOCK_TICKS_PER_SECOND)}


class Seen:
    """What one look at a process found: its pid, program, working folder,
    command line and environment (None where it could not be read)."""

    def __init__(self, process):
        self.pid = process.pid
        info = process.info
        self.program = os.path.basename(info["exe"] or "")
        self.cwd, self.arguments = info["cwd"], info["cmdline"] or []
        self.environment = info["environ"] or {}

    def command_line(self):
        return " ".join(self.arguments).strip()

    def runs(self, exe_name):
        """Whether one of its arguments names exe_name, as Wine's command line of a program does."""
        wanted = exe_name.lower()
        return any(a.replace("\\", "/").rsplit("/", 1)[-1].strip().lower() == wanted
                   for a in self.arguments)


def every():
    """A look at every process but this one."""
    for process in psutil.process_iter(["exe", "cwd", "cmdline", "environ"]):
        if process.pid != os.getpid():
            yield Seen(process)


def with_environment(name, value):
    """Every process but this one whose environment sets name to value."""
    return (seen for seen in every() if seen.environment.get(name) == value)


def of_prefix(prefix, exe_name):
    """The pids of the processes of a Wine prefix that run exe_name."""
    return [seen.pid for seen in with_environment("WINEPREFIX", prefix) if seen.runs(exe_name)]
