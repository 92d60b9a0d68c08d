#!/usr/bin/env bash
# deskhop's benchmarks, each figure beside its floor in the same run (README,
# "Benchmarks"). This takes the options, sets up and builds, and hands over to
# bench/driver.py, whose modules say how each part measures.
#
# usage:
#   scripts/bench.sh [--seconds N | --steps N | --long] [--parts LIST]
#                    [--screen WxHxD] [--desktop KIND] [--prefix-kind KIND]
#                    [--reference-only] [--tree DIR] [--prefix DIR] [--no-build]
#   scripts/bench.sh --soak MINUTES
#
#   --seconds N        how long the running part times each program's steps
#                      (default 60); a quiet phase that measures processor
#                      time follows, as long again and at least 20 s
#   --steps N          a short running part: time N steps instead
#   --long             a long running part: 60000 steps
#   --parts LIST       the parts to run, comma-separated, of painting,
#                      picture, startup, running, image (default: all)
#   --screen WxHxD     the Xvfb screen (default 1024x768x24)
#   --desktop KIND     bare (the default), or the window manager to run on
#                      the screen: openbox, or xfwm4 with its compositor
#   --prefix-kind KIND project (the default: the project's settings), or
#                      default: as wineboot makes it for a user
#   --reference-only   only the running part, and only the reference loop
#   --tree DIR         the Windows build tree (default build/win32)
#   --prefix DIR       the bench's own Wine prefix, made when missing
#                      (default build/wine/bench-prefix, or
#                      build/wine/bench-default-prefix); its wineserver is
#                      ended with everything in it when the bench ends
#   --no-build         take the programs as they are in the trees
#   --soak MINUTES     hand over to scripts/soak.sh MINUTES, the long soak,
#                      when that script is there
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"
source "$DESKHOP_ROOT/scripts/lib/build_trees.sh"
source "$DESKHOP_ROOT/scripts/lib/wine_prefix.sh"
source "$DESKHOP_ROOT/scripts/lib/display.sh"

COMMAND="scripts/bench.sh${*:+ $*}"
ALL_PARTS=painting,picture,startup,running,image
PARTS=$ALL_PARTS
TIMED=60s
SCREEN=1024x768x24
REFERENCE_ONLY=()
BUILD=1
BENCH_PREFIX=
DESKTOP=bare
PREFIX_KIND=project
BENCH_NATIVE_TREE="$DESKHOP_BUILD/bench-native"
BENCH_OUT="$DESKHOP_BUILD/bench"

usage() {
  sed -n '/^# usage:/,/when that script is there$/p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//' >&2
  local present=no
  [[ -x $DESKHOP_ROOT/scripts/soak.sh ]] && present=yes
  echo "  (scripts/soak.sh is there: $present)" >&2
  exit 2
}

number() { [[ ${2:-} =~ ^[1-9][0-9]*$ ]] || die "$1 needs a positive number"; }
while (($#)); do
  case "$1" in
    --seconds) number "$@" && TIMED="${2}s" && shift 2 ;;
    --steps) number "$@" && TIMED="$2" && shift 2 ;;
    --long) TIMED=60000 && shift ;;
    --parts)
      [[ -n ${2:-} ]] || die "--parts needs a list"
      for part in ${2//,/ }; do
        [[ ",$ALL_PARTS," == *",$part,"* ]] || die "no part called '$part'"
      done
      PARTS="$2"
      shift 2
      ;;
    --screen)
      [[ ${2:-} =~ ^[1-9][0-9]*x[1-9][0-9]*x[1-9][0-9]*$ ]] || die "--screen needs WxHxD"
      SCREEN="$2"
      shift 2
      ;;
    --desktop)
      [[ ${2:-} =~ ^(bare|openbox|xfwm4)$ ]] || die "--desktop needs bare, openbox or xfwm4"
      DESKTOP="$2"
      shift 2
      ;;
    --prefix-kind)
      [[ ${2:-} =~ ^(project|default)$ ]] || die "--prefix-kind needs project or default"
      PREFIX_KIND="$2"
      shift 2
      ;;
    --reference-only) REFERENCE_ONLY=(--reference-only) PARTS=running && shift ;;
    --tree) [[ -n ${2:-} ]] && DESKHOP_WIN32_TREE="$(realpath -m "$2")" && shift 2 || usage ;;
    --prefix) [[ -n ${2:-} ]] && BENCH_PREFIX="$(realpath -m "$2")" && shift 2 || usage ;;
    --no-build) BUILD=0 && shift ;;
    --soak)
      number "$@"
      # The soak is a script of its own; this only leads there.
      [[ -x $DESKHOP_ROOT/scripts/soak.sh ]] || die "scripts/soak.sh is not there"
      exec "$DESKHOP_ROOT/scripts/soak.sh" "$2"
      ;;
    *) usage ;;
  esac
done

part() { [[ ",$PARTS," == *",$1,"* ]]; }
if [[ -z $BENCH_PREFIX ]]; then
  BENCH_PREFIX="$DESKHOP_BUILD/wine/bench-prefix"
  [[ $PREFIX_KIND == default ]] && BENCH_PREFIX="$DESKHOP_BUILD/wine/bench-default-prefix"
fi
TIMED_TEXT="${TIMED%s} s"
[[ $TIMED == *s ]] || TIMED_TEXT="$TIMED steps"

"$DESKHOP_ROOT/scripts/setup.sh"
mkdir -p "$BENCH_OUT"
# One bench at a time: two would share the prefix, its wineserver and the
# processor, and each would measure the other.
exec 8>"$BENCH_OUT/.lock"
flock -n 8 || die "another bench run holds $BENCH_OUT/.lock"

if ((BUILD)); then
  native=()
  part painting && native+=(paint_bench)
  part picture && native+=(picture_bench)
  part startup && native+=(sprite_marker)
  if ((${#native[@]})); then
    cmake -S "$DESKHOP_ROOT" -B "$BENCH_NATIVE_TREE" -DDESKHOP_SANITIZE=OFF \
      -DCMAKE_BUILD_TYPE=Release >/dev/null
    build_tree "$BENCH_NATIVE_TREE" "${native[@]}"
  fi
  if part startup || part running || part image; then
    # Everything the Wine parts run; the plain-timer build of deskhop where
    # the tree has that target.
    configure_win32
    win32=(deskhop minimal_window harness_probe reference_loop)
    # Read whole: grep -q would end the pipe early, and pipefail take that as no.
    if cmake --build "$DESKHOP_WIN32_TREE" --target help | grep ' deskhop_plain_timer$' >/dev/null; then
      win32+=(deskhop_plain_timer)
    fi
    build_tree "$DESKHOP_WIN32_TREE" "${win32[@]}"
  fi
fi

if part startup || part running; then
  # The bench's own prefix, so that the wineserver it measures serves nobody
  # else and may be ended with everything in it.
  export DESKHOP_WINEPREFIX="$BENCH_PREFIX" DESKHOP_PREFIX_KIND="$PREFIX_KIND"
  wine_prefix_use
  display_start "$SCREEN" "" "$DESKTOP" || die "no $DESKTOP desktop to run on"
  at_exit wine_prefix_stop
  wine_prefix_start
fi

"$DESKHOP_PYTHON" "$DESKHOP_ROOT/bench/driver.py" --parts "$PARTS" --timed "$TIMED" \
  --timed-text "$TIMED_TEXT" --screen "$SCREEN" --command "$COMMAND" \
  --tree "$DESKHOP_WIN32_TREE" --native-tree "$BENCH_NATIVE_TREE" --out "$BENCH_OUT" \
  "${REFERENCE_ONLY[@]}"
