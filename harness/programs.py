"""Starting and ending Windows programs under Wine.

A program runs in an environment that names its display and its Wine prefix
(DISPLAY, WINEPREFIX): by default the one this process was given (scripts/
test.sh sets it up for ctest), or one that desktop() and prefix() hand back.
Everything started here is ended here, by its process id, with a bounded wait.
"""

import ctypes
import os
import shutil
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


def environment(extra=None, base=None):
    """The environment a Windows program runs in: base (by default this
    process's own) with Wine's settings and extra on top."""
    env = dict(os.environ if base is None else base)
    missing = [n for n in ("DISPLAY", "WINEPREFIX") if not env.get(n)]
    if missing:
        raise RuntimeError("Windows programs need " + ", ".join(missing)
                           + " in the environment (scripts/test.sh sets them)")
    env.update(WINE_SETTINGS)
    env.update(extra or {})
    return env


def program_path(variable):
    """The path of a program that the environment names (DESKHOP_EXE, say)."""
    path = os.environ.get(variable)
    if not path:
        raise RuntimeError(f"{variable} is not in the environment (scripts/test.sh sets it)")
    return path


def wine():
    found = shutil.which("wine")
    if not found:
        raise RuntimeError("wine is not on PATH")
    return found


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


def running(pid):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    return True


class WindowsProgram:
    """One process of a Windows program under Wine, ended when the with block
    that holds it ends. env is the environment it runs in (environment());
    extra_env adds to it (WINEDEBUG, say), and stderr takes Wine's own
    messages where the caller wants them."""

    def __init__(self, exe, *args, env=None, extra_env=None, stderr=subprocess.DEVNULL):
        self.proc = spawn([wine(), exe, *map(str, args)],
                          env=environment(extra_env, base=env), stderr=stderr)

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


class Deskhop(WindowsProgram):
    """One deskhop.exe process under Wine: the one DESKHOP_EXE names, unless
    another is given."""

    def __init__(self, exe=None, env=None):
        super().__init__(exe or program_path("DESKHOP_EXE"), env=env)
