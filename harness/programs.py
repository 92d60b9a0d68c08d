"""Starting and ending Windows programs under Wine.

A program runs under one Wine (wines.py), in an environment that names its
display and its Wine prefix: the one that World.env (world.py) holds.
Everything started here is ended here, by its process id, with a bounded wait.
"""

import ctypes
import os
import signal
import subprocess
from contextlib import contextmanager

# Bounds for waits that end as soon as their condition holds; they only stop a
# broken run from hanging.
START_BOUND = 30.0
PROBE_BOUND = 60.0
EXIT_BOUND = 20.0

# Wine's own settings for every program the harness starts: quiet, and no
# Mono or Gecko, whose install offers would stop a headless run.
WINE_SETTINGS = {"WINEDEBUG": "-all", "WINEDLLOVERRIDES": "mscoree,mshtml="}


def environment(env, extra=None):
    """The environment a Windows program runs in: env, which names the display
    and the prefix, with Wine's settings and extra on top."""
    missing = [n for n in ("DISPLAY", "WINEPREFIX") if not env.get(n)]
    if missing:
        raise RuntimeError("Windows programs need " + ", ".join(missing) + " in their environment")
    return {**env, **WINE_SETTINGS, **(extra or {})}


def die_with_this_process():
    """Runs in each child before it starts: should this process be killed (a
    ctest timeout, say), the kernel ends the child too, so that no copy of
    deskhop outlives the test holding the single-instance event."""
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGKILL)


def spawn(args, stdout=subprocess.DEVNULL, env=None, stderr=subprocess.DEVNULL,
          stdin=subprocess.DEVNULL):
    return subprocess.Popen(args, env=env, stdin=stdin, stdout=stdout, stderr=stderr,
                            preexec_fn=die_with_this_process)


def spawn_windows(wine, env, exe, *args, extra_env=None, **streams):
    """A Windows program started under that Wine, in env."""
    return spawn(wine.argv("wine", exe, *args),
                 env=wine.environment(environment(env, extra_env)), **streams)


def end_process(proc):
    """Ends one process that the harness started, and reaps it."""
    if proc.poll() is None:
        proc.kill()
    try:
        proc.wait(timeout=EXIT_BOUND)
    except subprocess.TimeoutExpired:
        pass


@contextmanager
def held(pid):
    """Holds the whole process still, so that the window cannot move or
    repaint between reading where it is and reading the screen."""
    os.kill(pid, signal.SIGSTOP)
    try:
        yield
    finally:
        os.kill(pid, signal.SIGCONT)


class WindowsProgram:
    """One process of a Windows program under Wine, ended when the with block
    that holds it ends. env is the environment it runs in (World.env);
    extra_env adds to it (WINEDEBUG, say), and stderr takes Wine's own
    messages where the caller wants them."""

    def __init__(self, wine, env, exe, *args, extra_env=None, stderr=subprocess.DEVNULL):
        self.exe = exe
        self.proc = spawn_windows(wine, env, exe, *args, extra_env=extra_env, stderr=stderr)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.end()

    @property
    def pid(self):
        return self.proc.pid

    def running(self):
        return self.proc.poll() is None

    def wait_exit(self, bound=EXIT_BOUND):
        """The exit code, or None when the process still runs after the bound."""
        try:
            return self.proc.wait(timeout=bound)
        except subprocess.TimeoutExpired:
            return None

    def end(self):
        end_process(self.proc)

    def stopped(self):
        """Holds the whole process still, so that a screenshot and the
        window's rectangle belong to the same moment."""
        return held(self.proc.pid)
