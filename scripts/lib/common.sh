# shellcheck shell=bash
# Shared by every script in scripts/: where the tree is, how to talk, and one
# exit trap that undoes what the script started, newest first. It also puts
# the harness (harness/), which drives the program under Wine, on Python's
# path for every Python the scripts run.
# Source it; it sets no shell options of its own.

DESKHOP_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
DESKHOP_BUILD="$DESKHOP_ROOT/build"
export PYTHONPATH="$DESKHOP_ROOT${PYTHONPATH:+:$PYTHONPATH}"
export PYTHONDONTWRITEBYTECODE=1
# Debian's own interpreter, which Debian's python3-* packages install into;
# another python3 may come first on the PATH.
DESKHOP_PYTHON=/usr/bin/python3

note() { printf '[deskhop] %s\n' "$*" >&2; }
die() {
  printf '[deskhop] error: %s\n' "$*" >&2
  exit 1
}

jobs_count() { nproc 2>/dev/null || echo 2; }

# Commands to run when the script ends, however it ends. Cleanups run in the
# reverse order of registration, so a wineserver goes before the display it
# draws on.
DESKHOP_EXIT_ACTIONS=()
at_exit() { DESKHOP_EXIT_ACTIONS+=("$*"); }
run_exit_actions() {
  local i
  for ((i = ${#DESKHOP_EXIT_ACTIONS[@]} - 1; i >= 0; i--)); do
    eval "${DESKHOP_EXIT_ACTIONS[i]}" || true
  done
  DESKHOP_EXIT_ACTIONS=()
}
trap run_exit_actions EXIT
# An interrupted script still cleans up; the EXIT trap does the work.
trap 'exit 130' INT
trap 'exit 143' TERM
