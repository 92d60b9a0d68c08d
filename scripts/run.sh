#!/usr/bin/env bash
# The project's one run command: set up, build deskhop.exe, and run it under
# Wine. With a display it runs there in the foreground until it is closed.
# Without one it runs for a few seconds on a private Xvfb display and leaves
# a screenshot in build/screenshot.png.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"
source "$DESKHOP_ROOT/scripts/lib/build_trees.sh"
source "$DESKHOP_ROOT/scripts/lib/wine_prefix.sh"
source "$DESKHOP_ROOT/scripts/lib/display.sh"

HEADLESS_SCREEN=1024x768x24
HEADLESS_SECONDS=5
SCREENSHOT="$DESKHOP_BUILD/screenshot.png"
EXE="$DESKHOP_WIN32_TREE/deskhop.exe"

"$DESKHOP_ROOT/scripts/setup.sh"
configure_win32
build_tree "$DESKHOP_WIN32_TREE" deskhop

# A prefix of its own: the program's single-instance guard lives in the
# prefix's wineserver, so a copy left running here would make the
# end-to-end tests' copies end at once.
DESKHOP_WINEPREFIX="${DESKHOP_WINEPREFIX:-$DESKHOP_BUILD/wine/run-prefix}"
wine_prefix_use
if [[ -n ${DISPLAY:-} ]]; then
  wine_prefix_ensure
  note "running $EXE on $DISPLAY"
  exec wine "$EXE"
fi

display_start "$HEADLESS_SCREEN" || die "no display to run on"
at_exit wine_prefix_stop
wine_prefix_ensure
note "running $EXE on Xvfb $DISPLAY for $HEADLESS_SECONDS s"
wine "$EXE" </dev/null &
program_pid=$!
sleep "$HEADLESS_SECONDS"
if ! kill -0 "$program_pid" 2>/dev/null; then
  wait "$program_pid" && status=0 || status=$?
  die "deskhop.exe ended early with exit code $status"
fi
import -window root "$SCREENSHOT"
kill "$program_pid" 2>/dev/null || true
wait "$program_pid" 2>/dev/null || true
note "screenshot: $SCREENSHOT"
