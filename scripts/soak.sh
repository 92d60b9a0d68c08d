#!/usr/bin/env bash
# The long soak: deskhop.exe hops under Wine for MINUTES minutes on a private
# 640 x 480 Xvfb display, in a Wine prefix of the soak's own, while its
# handles, GDI objects, windows and private memory are read every half
# minute; then its box is held open for a minute, a pointer storm goes over
# the pig, another process moves the window, and it is asked to close.
#
#   scripts/soak.sh MINUTES [--tree DIR] [--no-build]
#
#   MINUTES      how long it hops before the other scenarios (10 and more
#                for a soak worth the name; fractions are taken)
#   --tree DIR   the Windows build tree (default build/win32)
#   --no-build   take the programs as they are in the tree
#
# The figures go to build/bench/soak.json (tests/soak/soak_long.py writes
# them); the script fails when the counts grew while it hopped or when any
# scenario failed. The short forms of the same runs are the ctest tests
# labelled soak.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"
source "$DESKHOP_ROOT/scripts/lib/build_trees.sh"
source "$DESKHOP_ROOT/scripts/lib/wine_prefix.sh"
source "$DESKHOP_ROOT/scripts/lib/display.sh"

COMMAND="scripts/soak.sh${*:+ $*}"
# The outside move keeps clear of both screen edges of this screen, and the
# short runs use the same one.
SCREEN=640x480x24
BUILD=1

usage() {
  sed -n '/^#   scripts/,/^#   --no-build/p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//' >&2
  exit 2
}

(($#)) || usage
[[ $1 =~ ^[0-9]+(\.[0-9]+)?$ ]] || usage
MINUTES="$1"
shift
while (($#)); do
  case "$1" in
    --tree)
      [[ -n ${2:-} ]] || die "--tree needs a folder"
      DESKHOP_WIN32_TREE="$(realpath -m "$2")"
      shift 2
      ;;
    --no-build)
      BUILD=0
      shift
      ;;
    *) usage ;;
  esac
done

SOAK_OUT="$DESKHOP_BUILD/bench"
"$DESKHOP_ROOT/scripts/setup.sh"
mkdir -p "$SOAK_OUT"
# One soak at a time: two would share the prefix and the single-instance
# event. The bench has a lock of its own, so it can run the soak while it
# holds that one.
exec 9>"$SOAK_OUT/.soak.lock"
flock -n 9 || die "another soak holds $SOAK_OUT/.soak.lock"

if ((BUILD)); then
  configure_win32
  build_tree "$DESKHOP_WIN32_TREE" deskhop harness_probe
fi
for program in "$DESKHOP_WIN32_TREE/deskhop.exe" \
  "$DESKHOP_WIN32_TREE/harness/win32_probe/harness_probe.exe"; do
  [[ -f $program ]] || die "$program is missing"
done

# The soak's own prefix, so that the wineserver it ends at the close serves
# nobody else.
export DESKHOP_WINEPREFIX="$DESKHOP_BUILD/wine/soak-prefix"
wine_prefix_use
display_start "$SCREEN" || die "no display to run on"
# Registered after the display, so it runs before the display goes.
at_exit wine_prefix_stop
wine_prefix_start

note "soaking for $MINUTES minutes on DISPLAY=$DISPLAY, WINEPREFIX=$WINEPREFIX"
"$DESKHOP_PYTHON" "$DESKHOP_ROOT/tests/soak/soak_long.py" --minutes "$MINUTES" \
  --out "$SOAK_OUT/soak.json" --tree "$DESKHOP_WIN32_TREE" --command "$COMMAND"
