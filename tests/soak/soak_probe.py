"""Runs soak_probe.exe (soak_probe_win.cpp), named by SOAK_PROBE in the
environment, the way the end-to-end harness runs its own probe: under Wine,
its output to a file, ended by its process id within a bound."""

import os
import subprocess
import tempfile

import harness as h

BOUND = 60.0


def _command(args):
    probe = os.environ.get("SOAK_PROBE")
    if not probe:
        raise RuntimeError("the soak runs need SOAK_PROBE in the environment")
    return [h._wine(), probe, *map(str, args)]


def run(*args, bound=BOUND):
    """Runs one command to its end and returns its JSON lines."""
    with tempfile.TemporaryFile() as output:
        proc = h._spawn(_command(args), output)
        try:
            code = proc.wait(timeout=bound)
        finally:
            h._end_process(proc)
        output.seek(0)
        lines = h._json_lines(output.read().decode("utf-8"))
    if not lines:
        raise AssertionError(f"soak_probe {' '.join(map(str, args))} printed nothing (exit {code})")
    return lines


def run_one(*args, bound=BOUND):
    return run(*args, bound=bound)[-1]


class BoxWatch:
    """`watch-boxes` for as long as the caller likes: the probe watches until
    its standard input ends, which finish() brings about."""

    def __init__(self, pid, press_after_ms, bound):
        self._bound = bound
        self._output = tempfile.TemporaryFile()
        self._proc = subprocess.Popen(
            _command(["watch-boxes", pid, press_after_ms, int(bound * 1000)]),
            env=h._environment(), stdin=subprocess.PIPE, stdout=self._output,
            stderr=subprocess.DEVNULL, preexec_fn=h._die_with_this_process)

    def finish(self):
        """Ends the watch and returns what the probe saw."""
        try:
            self._proc.stdin.close()
            self._proc.wait(timeout=self._bound + BOUND)
        finally:
            h._end_process(self._proc)
        self._output.seek(0)
        lines = h._json_lines(self._output.read().decode("utf-8"))
        self._output.close()
        if not lines:
            raise AssertionError(f"the box watch printed nothing (exit {self._proc.returncode})")
        return lines[-1]
