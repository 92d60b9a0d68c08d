#!/usr/bin/env bash
# Remakes the README's pictures from the program itself: docs/hop.gif, the
# pig hopping to the edge of a narrow screen, turning, meeting the pointer
# and its box, and hopping on after Enter; and docs/screenshot.png, the
# screen while the box is open. Runs headless, on a private Xvfb display and
# in a Wine prefix of its own.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"
source "$DESKHOP_ROOT/scripts/lib/build_trees.sh"
source "$DESKHOP_ROOT/scripts/lib/wine_prefix.sh"
source "$DESKHOP_ROOT/scripts/lib/display.sh"

# Narrow, so that the pig reaches the edge and turns within a few hops.
SCENE_SCREEN=480x300x24
ANIMATION="$DESKHOP_ROOT/docs/hop.gif"
STILL="$DESKHOP_ROOT/docs/screenshot.png"
EXE="$DESKHOP_WIN32_TREE/deskhop.exe"

"$DESKHOP_ROOT/scripts/setup.sh"
configure_win32
build_tree "$DESKHOP_WIN32_TREE" deskhop

DESKHOP_WINEPREFIX="$DESKHOP_BUILD/wine/readme-prefix"
wine_prefix_use
display_start "$SCENE_SCREEN" || die "no display to run on"
at_exit wine_prefix_stop
wine_prefix_ensure
note "running $EXE on Xvfb $DISPLAY for the README's pictures"
wine "$EXE" </dev/null &
program_pid=$!
at_exit "kill $program_pid 2>/dev/null; wait $program_pid 2>/dev/null"
"$DESKHOP_PYTHON" "$DESKHOP_ROOT/scripts/lib/readme_scene.py" "$program_pid" "$ANIMATION" "$STILL" ||
  die "the scene could not be taken"
