#!/usr/bin/env bash
# The running benchmark: deskhop.exe against a reference loop that makes only
# the hop walker's Windows calls, both under Wine on the same private Xvfb
# display, one after the other in one Wine prefix of the bench's own.
#
#   scripts/bench.sh [--steps N] [--long] [--screen WxHxD]
#                    [--reference-only] [--tree DIR] [--no-build]
#
#   --steps N          steps timed per program (default 600); the quiet phase
#                      that measures processor time lasts as long again, and
#                      at least 20 s
#   --long             a soak: 60000 steps, at least ten minutes per phase
#   --screen WxHxD     the Xvfb screen (default 1024x768x24)
#   --reference-only   measure the reference loop alone
#   --tree DIR         the Windows build tree (default build/win32)
#   --no-build         take the programs as they are in the tree
#
# For each program, after a short warm-up:
#   1. timing: step_sampler polls the window from a process of its own and
#      times each step (each change of the left edge);
#   2. quiet: nothing watches the program for as long again, and its processor
#      time, the wineserver's and that of Wine's other processes are read
#      from /proc at both ends; the sampler's own load stays out of them;
#   3. memory: the pagefile counter (Wine's private bytes) and VmRSS/VmData,
#      at the start and at the end;
#   4. deskhop only: the pointer is put on the pig, the message box is
#      confirmed, processor time is read over a few seconds with the box open,
#      OK is pressed and the walk is checked to go on.
# The raw readings go to build/bench/raw.jsonl; build/bench/report.json and
# build/bench/report.txt are made from them, and the table is printed.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"
source "$DESKHOP_ROOT/scripts/lib/build_trees.sh"
source "$DESKHOP_ROOT/scripts/lib/wine_prefix.sh"
source "$DESKHOP_ROOT/scripts/lib/display.sh"

COMMAND="scripts/bench.sh${*:+ $*}"
STEPS=600
LONG_STEPS=60000
SCREEN=1024x768x24
REFERENCE_ONLY=0
BUILD=1
WARM_UP_SECONDS=1
# Processor time comes in 10 ms clock ticks; twenty seconds keep one tick
# under 2 % of what a program spends at a few per cent of a core.
QUIET_MIN_SECONDS=20
IDLE_SECONDS=5
BOX_OPEN_SECONDS=5
STEPS_AFTER_BOX=60
WINDOW_TIMEOUT_MS=15000
BOX_TIMEOUT_MS=1500
HOVER_ATTEMPTS=5

# Where the pointer is put to reach the sprite: the middle of the 66 x 27
# sprite, which stands at the window's top-left corner.
SPRITE_POINT_X=33
SPRITE_POINT_Y=13

DESKHOP_CLASS=DeskhopRuntimeWindow
REFERENCE_CLASS=DeskhopReferenceLoop

usage() {
  sed -n '/^#   scripts/,/^#   --no-build/p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//' >&2
  exit 2
}

while (($#)); do
  case "$1" in
    --steps)
      [[ ${2:-} =~ ^[1-9][0-9]*$ ]] || die "--steps needs a positive number"
      STEPS="$2"
      shift 2
      ;;
    --long)
      STEPS=$LONG_STEPS
      shift
      ;;
    --screen)
      [[ ${2:-} =~ ^[1-9][0-9]*x[1-9][0-9]*x[1-9][0-9]*$ ]] || die "--screen needs WxHxD"
      SCREEN="$2"
      shift 2
      ;;
    --reference-only)
      REFERENCE_ONLY=1
      shift
      ;;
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
SCREEN_WIDTH=${SCREEN%%x*}
SCREEN_HEIGHT=${SCREEN#*x}
SCREEN_HEIGHT=${SCREEN_HEIGHT%%x*}

BENCH_OUT="$DESKHOP_BUILD/bench"
RAW="$BENCH_OUT/raw.jsonl"
BENCH_PREFIX="$DESKHOP_BUILD/wine/bench-prefix"
SNAPSHOT=(python3 "$DESKHOP_ROOT/bench/proc_snapshot.py" "$BENCH_PREFIX")

"$DESKHOP_ROOT/scripts/setup.sh"
mkdir -p "$BENCH_OUT"
# One bench at a time: two would share the prefix, its wineserver and the
# processor, and each would measure the other.
exec 8>"$BENCH_OUT/.lock"
flock -n 8 || die "another bench run holds $BENCH_OUT/.lock"

targets=(reference_loop step_sampler memory_probe message_box_probe)
((REFERENCE_ONLY)) || targets+=(deskhop)
if ((BUILD)); then
  configure_win32
  build_tree "$DESKHOP_WIN32_TREE" "${targets[@]}"
fi
TOOLS="$DESKHOP_WIN32_TREE/bench"
for tool_name in reference_loop step_sampler memory_probe message_box_probe; do
  [[ -f $TOOLS/$tool_name.exe ]] || die "$TOOLS/$tool_name.exe is missing"
done
((REFERENCE_ONLY)) || [[ -f $DESKHOP_WIN32_TREE/deskhop.exe ]] ||
  die "$DESKHOP_WIN32_TREE/deskhop.exe is missing"

# The bench's own prefix, so that the wineserver it measures serves nobody
# else and may be ended with everything in it.
export DESKHOP_WINEPREFIX="$BENCH_PREFIX"
wine_prefix_use
display_start "$SCREEN" || die "no display to run on"
at_exit wine_prefix_stop
wine_prefix_start
xdotool mousemove "$((SCREEN_WIDTH - 1))" "$((SCREEN_HEIGHT - 1))"

: >"$RAW"
# record PROGRAM PHASE KIND JSON
record() {
  printf '{"program":"%s","phase":"%s","kind":"%s","data":%s}\n' "$1" "$2" "$3" "$4" >>"$RAW"
}

# tool NAME ARG...: one of the bench's Windows tools; its JSON on stdout.
tool() {
  local name="$1"
  shift
  wine "$TOOLS/$name.exe" "$@" </dev/null 2>>"$BENCH_OUT/tools.log" | tr -d '\r'
}

# json_number KEY JSON: a top-level number of a tool's one-line answer. A
# long sample is too big to pass to another program as an argument.
json_number() {
  local pattern="\"$1\":(-?[0-9.]+)"
  [[ $2 =~ $pattern ]] || die "no $1 in ${2:0:300}"
  echo "${BASH_REMATCH[1]}"
}

PROGRAM_PID=
stop_program() {
  local pid="$1"
  kill -0 "$pid" 2>/dev/null || return 0
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

# start_program NAME EXE CLASS: starts it and waits for its window.
start_program() {
  local name="$1" exe="$2" class="$3"
  note "starting $name"
  wine "$exe" </dev/null >"$BENCH_OUT/$name.log" 2>&1 &
  PROGRAM_PID=$!
  at_exit stop_program "$PROGRAM_PID"
  local window
  window=$(tool message_box_probe window "$class" "$WINDOW_TIMEOUT_MS") ||
    die "$name showed no window of class $class"
  record "$name" start window "$window"
  # The pid started is the process that runs the .exe; Wine keeps it across
  # its own start-up. Say so if it ever does not.
  local exe_pid
  exe_pid=$("${SNAPSHOT[@]}" --find-exe "$(basename "$exe")")
  [[ $exe_pid == "$PROGRAM_PID" ]] ||
    die "$name runs as pid ${exe_pid:-none}, not the pid $PROGRAM_PID that was started"
}

snapshot() {
  record "$1" "$2" "snapshot_$3" "$("${SNAPSHOT[@]}" --program "$PROGRAM_PID")"
}

memory() {
  record "$1" "$2" memory "$(tool memory_probe "$3")"
}

# measure NAME CLASS: the timing, quiet and memory phases of one program.
measure() {
  local name="$1" class="$2"
  sleep "$WARM_UP_SECONDS"
  memory "$name" start "$class"
  snapshot "$name" start mark

  note "$name: timing $STEPS steps"
  snapshot "$name" timing start
  local sample
  sample=$(tool step_sampler "$class" "$STEPS" "$WINDOW_TIMEOUT_MS") ||
    die "$name: the step sample ended short: ${sample:0:300}"
  snapshot "$name" timing end
  record "$name" timing sample "$sample"

  local seconds
  seconds=$(awk -v ms="$(json_number elapsed_ms "$sample")" -v least="$QUIET_MIN_SECONDS" \
    'BEGIN { s = ms / 1000; printf "%.3f", (s > least ? s : least) }')
  note "$name: quiet for $seconds s"
  snapshot "$name" quiet start
  sleep "$seconds"
  snapshot "$name" quiet end

  memory "$name" end "$class"
  snapshot "$name" end mark
}

# The program's visible window of the walker's size, as X knows it.
sprite_x_window() {
  local window
  for window in $(xdotool search --onlyvisible --pid "$PROGRAM_PID" 2>/dev/null); do
    if xdotool getwindowgeometry "$window" | grep -q 'Geometry: 275x134'; then
      echo "$window"
      return
    fi
  done
}

# The message box, opened the way a person would: the X pointer onto the pig.
measure_open_box() {
  local name=deskhop class="$DESKHOP_CLASS"
  local window box="" attempt
  window=$(sprite_x_window)
  [[ -n $window ]] || die "deskhop's window is not on the X display"
  for ((attempt = 1; attempt <= HOVER_ATTEMPTS; attempt++)); do
    # Relative to where the window is at this moment, so the walk between
    # looking and moving does not carry the pig away from the pointer.
    xdotool mousemove --window "$window" "$SPRITE_POINT_X" "$SPRITE_POINT_Y"
    box=$(tool message_box_probe wait-box "$class" "$BOX_TIMEOUT_MS") && break
    xdotool mousemove "$((SCREEN_WIDTH - 1))" "$((SCREEN_HEIGHT - 1))"
    box=""
  done
  [[ -n $box ]] || die "no message box after $HOVER_ATTEMPTS moves onto the pig"
  record "$name" box box_open "$box"
  record "$name" box hover "{\"attempts\":$attempt}"
  # Away from the pig and the box, so nothing but the open box is measured
  # and the pig does not meet the pointer again once the walk goes on.
  xdotool mousemove "$((SCREEN_WIDTH - 1))" "$((SCREEN_HEIGHT - 1))"
  sleep 0.5

  note "$name: box open for $BOX_OPEN_SECONDS s"
  snapshot "$name" box start
  sleep "$BOX_OPEN_SECONDS"
  snapshot "$name" box end

  local pressed after
  pressed=$(tool message_box_probe press-ok "$(json_number box_hwnd "$box")") ||
    die "the box did not close on OK: $pressed"
  record "$name" box box_pressed "$pressed"
  after=$(tool step_sampler "$class" "$STEPS_AFTER_BOX" "$WINDOW_TIMEOUT_MS") ||
    die "the walk did not go on after the box: ${after:0:300}"
  record "$name" box steps_after "$after"
}

note "idle: Wine alone for $IDLE_SECONDS s"
PROGRAM_PID=0
snapshot none idle start
sleep "$IDLE_SECONDS"
snapshot none idle end

start_program reference "$TOOLS/reference_loop.exe" "$REFERENCE_CLASS"
measure reference "$REFERENCE_CLASS"
stop_program "$PROGRAM_PID"

if ((!REFERENCE_ONLY)); then
  start_program deskhop "$DESKHOP_WIN32_TREE/deskhop.exe" "$DESKHOP_CLASS"
  measure deskhop "$DESKHOP_CLASS"
  measure_open_box
  stop_program "$PROGRAM_PID"
fi

python3 "$DESKHOP_ROOT/bench/bench_report.py" "$RAW" "$BENCH_OUT" \
  --command "$COMMAND" --steps "$STEPS" --screen "$SCREEN" --wine "$(wine --version)"
