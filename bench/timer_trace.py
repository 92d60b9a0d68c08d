"""Which pause timer a program uses, seen in the program itself: a short run
of it under Wine's relay trace, restricted to the functions that make a
waitable timer or raise the system timer's resolution.

The trace is what the running program calls, not what its source says it
would, and restricted so it costs next to nothing; still, it runs apart from
the timed phases, so that no trace ever lands in a figure. The restriction is
the prefix's RelayInclude registry value, which only a process started with
relay tracing on reads.
"""
import collections
import re
import time

from harness import PROBE_BOUND

TRACED = ("CreateWaitableTimerExW", "CreateWaitableTimerA", "timeBeginPeriod")
CREATE_WAITABLE_TIMER_HIGH_RESOLUTION = 0x2
TRACE_SECONDS = 1.5
WINDOW_TIMEOUT_MS = 15000

# "0024:Call KERNELBASE.CreateWaitableTimerExW(00000000,00000000,00000002,001f0003) ret=..."
# "0024:Ret  KERNELBASE.CreateWaitableTimerExW() retval=00000044 ret=..."
CALL = re.compile(r"^([0-9a-f]+):Call [\w.]+\.(\w+)\(([^)]*)\)")
RETURN = re.compile(r"^([0-9a-f]+):Ret  [\w.]+\.(\w+)\(\) retval=([0-9a-f]+)")


def restrict_relay_trace(world):
    code = world.start("reg", "add", r"HKCU\Software\Wine\Debug", "/v", "RelayInclude",
                       "/t", "REG_SZ", "/d", ";".join(TRACED), "/f").wait_exit(PROBE_BOUND)
    if code != 0:
        raise RuntimeError("wine reg add of RelayInclude ended with %s" % code)


def traced_calls(text):
    """(function, arguments, return value) of each traced call that returned."""
    pending = {}
    for line in text.splitlines():
        called = CALL.match(line)
        if called and called.group(2) in TRACED:
            thread, function, arguments = called.groups()
            pending.setdefault(thread, []).append((function, arguments.split(",")))
            continue
        returned = RETURN.match(line)
        if returned and returned.group(2) in TRACED and pending.get(returned.group(1)):
            function, arguments = pending[returned.group(1)].pop()
            yield function, arguments, int(returned.group(3), 16)


def timer_of(calls):
    """What the calls say of the timer the pauses wait on: the kind made most."""
    made = collections.Counter()
    raised = False
    for function, arguments, value in calls:
        if function == "timeBeginPeriod":
            raised = raised or (int(arguments[0], 16) == 1 and value == 0)
        elif value and function == "CreateWaitableTimerExW":
            flags = int(arguments[2], 16) if len(arguments) > 2 else 0
            made["high" if flags & CREATE_WAITABLE_TIMER_HIGH_RESOLUTION else "plain"] += 1
        elif value:
            made["plain"] += 1
    if not made:
        return "no waitable timer made"
    if made["high"] > made["plain"]:
        return "high-resolution"
    return "plain, resolution raised to 1 ms" if raised else "plain, resolution not raised"


def trace(world, exe, args, window_class, trace_path):
    """Runs the program for a moment under the trace and tells what it used."""
    with open(trace_path, "w") as log:
        program = world.start(exe, *args, extra_env={"WINEDEBUG": "-all,+relay"}, stderr=log)
        try:
            found = world.probe.find_window(window_class, WINDOW_TIMEOUT_MS)
            started = time.monotonic()
            if found.get("found"):
                time.sleep(TRACE_SECONDS)
        finally:
            program.end()
        seconds = time.monotonic() - started
    with open(trace_path, errors="replace") as log:
        calls = list(traced_calls(log.read()))
    counts = collections.Counter(function for function, _, _ in calls)
    return {"timer": timer_of(calls) if found.get("found") else "no window shown",
            "seconds": seconds, "calls": dict(counts)}
