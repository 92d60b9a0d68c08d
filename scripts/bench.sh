#!/usr/bin/env bash
# deskhop's benchmarks, each figure beside its floor in the same run (README,
# "Benchmarks"). This sets up, builds and hands its arguments over to
# bench/driver.py, which reads and checks them (scripts/bench.sh --help lists
# them) and whose modules say how each part measures.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"
source "$DESKHOP_ROOT/scripts/lib/build_trees.sh"
source "$DESKHOP_ROOT/scripts/lib/wine_prefix.sh"
source "$DESKHOP_ROOT/scripts/lib/display.sh"

# The driver stands on the harness, which needs what the setup installs.
"$DESKHOP_ROOT/scripts/setup.sh"
# What this run needs set up and built, as the driver reads the options: its
# --help, a bad option and --soak end here.
plan=$(mktemp)
at_exit rm -f "$plan"
"$DESKHOP_PYTHON" "$DESKHOP_ROOT/bench/driver.py" --plan "$plan" "$@" || exit
[[ -s $plan ]] || exit 0
source "$plan"

# The bench's own desktops come only when it is to run on one.
((${#SETUP[@]} == 0)) || "$DESKHOP_ROOT/scripts/setup.sh" "${SETUP[@]}"
mkdir -p "$BENCH_OUT"
# One bench at a time: two would share the prefix, its wineserver and the
# processor, and each would measure the other.
exec 8>"$BENCH_OUT/.lock"
flock -n 8 || die "another bench run holds $BENCH_OUT/.lock"

if ((${#NATIVE[@]})); then
  cmake -S "$DESKHOP_ROOT" -B "$BENCH_NATIVE_TREE" -DDESKHOP_SANITIZE=OFF \
    -DCMAKE_BUILD_TYPE=Release >/dev/null
  build_tree "$BENCH_NATIVE_TREE" "${NATIVE[@]}"
fi
if ((${#WIN32[@]})); then
  configure_win32
  # Read whole: grep -q would end the pipe early, and pipefail take that as no.
  if cmake --build "$DESKHOP_WIN32_TREE" --target help | grep ' deskhop_plain_timer$' >/dev/null; then
    WIN32+=(deskhop_plain_timer)
  fi
  build_tree "$DESKHOP_WIN32_TREE" "${WIN32[@]}"
fi

export DESKHOP_WINE="$WINE"
if ((${#PREFIX_RUN[@]})); then
  # The bench's own prefix, so that the wineserver it measures serves nobody
  # else and may be ended with everything in it.
  export DESKHOP_WINEPREFIX="$BENCH_PREFIX" DESKHOP_PREFIX_KIND="$PREFIX_KIND"
  wine_prefix_use
  display_start "$SCREEN" "" "$DESKTOP" || die "no $DESKTOP desktop to run on"
  at_exit wine_prefix_stop
  wine_prefix_start
fi

"$DESKHOP_PYTHON" "$DESKHOP_ROOT/bench/driver.py" "$@"
