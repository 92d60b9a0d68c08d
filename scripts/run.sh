#!/usr/bin/env bash
# The project's one run command: set up, build deskhop.exe, and run it under
# Wine. With a display it runs there in the foreground until it is closed.
# Without one it runs on a private Xvfb display until it has a screenshot
# with the whole pig in build/screenshot.png and a few seconds of the hop in
# build/run.gif, and then stops.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"
source "$DESKHOP_ROOT/scripts/lib/build_trees.sh"
source "$DESKHOP_ROOT/scripts/lib/wine_prefix.sh"
source "$DESKHOP_ROOT/scripts/lib/display.sh"

HEADLESS_SCREEN=1024x768x24
SCREENSHOT="$DESKHOP_BUILD/screenshot.png"
ANIMATION="$DESKHOP_BUILD/run.gif"
ANIMATION_SECONDS=4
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
note "running $EXE on Xvfb $DISPLAY until it has shown the whole pig"
wine "$EXE" </dev/null &
program_pid=$!
at_exit "kill $program_pid 2>/dev/null; wait $program_pid 2>/dev/null"
"$DESKHOP_PYTHON" -m harness pictures still "$program_pid" "$SCREENSHOT" || die "no screenshot of the pig"
"$DESKHOP_PYTHON" -m harness pictures record "$program_pid" "$ANIMATION" "$ANIMATION_SECONDS" ||
  die "no animation of the run"
