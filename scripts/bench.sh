#!/usr/bin/env bash
# deskhop's benchmarks, each figure beside its floor in the same run (README,
# "Benchmarks"). This takes the options, sets up and builds, and hands over to
# bench/driver.py, whose modules say how each part measures.
#
# usage:
#   scripts/bench.sh [--seconds N | --steps N | --long] [--parts LIST]
#                    [--screen WxHxD] [--desktop KIND] [--prefix-kind KIND] [--wine 8|10]
#                    [--compositors LIST] [--references LIST] [--quiet N]
#                    [--reference-only] [--tree DIR] [--prefix DIR] [--no-build]
#   scripts/bench.sh --soak MINUTES
#
#   --seconds N        how long the running part times each program's steps
#                      (default 60); a quiet phase that measures processor
#                      time follows, as long again and at least 20 s
#   --steps N          a short running part: time N steps instead
#   --long             a long running part: 60000 steps
#   --parts LIST       the parts to run, comma-separated, of painting,
#                      picture, startup, running, image (default: these
#                      five), and compositor: what the hopping pig costs a
#                      compositing window manager beside a plain X window
#                      moved the same way, and the damage X reports on each
#                      (bench/compositor_part.py)
#   --screen WxHxD     the Xvfb screen (default 1024x768x24)
#   --desktop KIND     bare (the default), or the window manager to run on
#                      the screen: openbox, xfwm4, marco or metacity (each
#                      of the last three with its compositor), mutter or
#                      kwin_x11 (these two only for the bench)
#   --prefix-kind KIND project (the default: the project's settings), or
#                      default: as wineboot makes it for a user
#   --wine 8|10        the machine's Wine 8 (the default) or Debian 13's Wine
#                      10 (harness/wines.py); each keeps prefixes of its own
#   --compositors LIST the desktops of the compositor part, each run on a
#                      screen of its own (default bare,xfwm4,mutter,kwin_x11;
#                      bare gives the pig's own share with no window manager)
#   --references LIST  the compositor part's plain X windows, of mover (two
#                      moves a step), mover_one_move, mover_pig_shape,
#                      mover_wine_hints, mover_pig_shape_wine_hints
#                      (default mover,mover_one_move,mover_pig_shape;
#                      bench/compositor_part.py)
#   --quiet N          the compositor part's quiet phase, in seconds
#                      (default 30)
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
WINE=8
COMPOSITORS=bare,xfwm4,mutter,kwin_x11
QUIET=30
REFERENCES=mover,mover_one_move,mover_pig_shape
BENCH_KINDS='bare|openbox|xfwm4|marco|metacity|mutter|kwin_x11'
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
        [[ ",$ALL_PARTS,compositor," == *",$part,"* ]] || die "no part called '$part'"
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
      [[ ${2:-} =~ ^($BENCH_KINDS)$ ]] || die "--desktop needs one of ${BENCH_KINDS//|/, }"
      DESKTOP="$2"
      shift 2
      ;;
    --wine)
      [[ ${2:-} =~ ^(8|10)$ ]] || die "--wine needs 8 or 10"
      WINE="$2"
      shift 2
      ;;
    --compositors)
      [[ -n ${2:-} ]] || die "--compositors needs a list"
      for kind in ${2//,/ }; do
        [[ $kind =~ ^($BENCH_KINDS)$ ]] || die "no desktop called '$kind'"
      done
      COMPOSITORS="$2"
      shift 2
      ;;
    --references)
      [[ ${2:-} =~ ^(mover[a-z_]*)(,mover[a-z_]*)*$ ]] || die "--references needs a list of movers"
      REFERENCES="$2"
      shift 2
      ;;
    --quiet) number "$@" && QUIET="$2" && shift 2 ;;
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
  [[ $WINE == 8 ]] || BENCH_PREFIX+="-wine$WINE"
fi
export DESKHOP_WINE="$WINE"
TIMED_TEXT="${TIMED%s} s"
[[ $TIMED == *s ]] || TIMED_TEXT="$TIMED steps"

# The bench's own desktops come only when it is to run on one.
setup=()
[[ $DESKTOP =~ ^(mutter|kwin_x11)$ || (",$PARTS," == *,compositor,* &&
  ,$COMPOSITORS, =~ ,(mutter|kwin_x11), ) ]] && setup=(--bench-desktops)
"$DESKHOP_ROOT/scripts/setup.sh" "${setup[@]}"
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
  if part startup || part running || part image || part compositor; then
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
  --wine "$WINE" --compositors "$COMPOSITORS" --quiet-seconds "$QUIET" \
  --references "$REFERENCES" \
  --prefixes "$DESKHOP_BUILD/wine" "${REFERENCE_ONLY[@]}"
