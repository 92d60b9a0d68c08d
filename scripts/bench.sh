#!/usr/bin/env bash
# deskhop's benchmarks. Every figure is measured beside its floor, in the same
# run, and reported as a ratio to it:
#
#   painting  a full repaint of the 272 x 136 stage with the live sprite, and
#             the one copy to the screen, against filling a buffer of that
#             size with one colour and copying it (native, Google Benchmark)
#   picture   decoding the sprite picture and making both sprites from it,
#             against libpng alone decoding the same bytes (native)
#   startup   from process start to the first pig on the screen, against a
#             minimal Win32 program built the same way (Wine)
#   running   step period, processor time per step, private memory, handles
#             and windows at start and end, against a reference loop that
#             makes only the hop walker's Windows calls (Wine)
#   image     the size of deskhop.exe and the DLLs it imports, against the
#             minimal program's
#
# usage:
#   scripts/bench.sh [--seconds N | --steps N | --long] [--parts LIST]
#                    [--screen WxHxD] [--reference-only] [--tree DIR]
#                    [--prefix DIR] [--no-build]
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
#   --reference-only   only the running part, and only the reference loop
#   --tree DIR         the Windows build tree (default build/win32)
#   --prefix DIR       the bench's own Wine prefix, made when missing
#                      (default build/wine/bench-prefix); its wineserver is
#                      ended with everything in it when the bench ends
#   --no-build         take the programs as they are in the trees
#   --soak MINUTES     hand over to scripts/soak.sh MINUTES, the long soak,
#                      when that script is there
#
# The native parts are built in build/bench-native, optimised and without
# sanitizers. The Wine parts run on a private Xvfb display in the bench's own
# prefix, one program at a time:
#   startup: a warm-up start of each program, then STARTUP_RUNS starts of
#     each, taken in turn; startup_probe starts the program, polls the screen
#     at a pixel of the pig (for the minimal program, of its one colour) and
#     ends the program once it is there; the median counts.
#   running, for each program after a short warm-up:
#     1. timing: step_sampler polls the window from a process of its own and
#        times each step (each change of the left edge);
#     2. quiet: nothing watches the program for as long again, and its
#        processor time, the wineserver's and that of Wine's other processes
#        are read from /proc at both ends; the sampler's own load stays out;
#     3. at the start and the end: the pagefile counter (Wine's private
#        bytes), VmRSS/VmData, kernel handles and the process's windows;
#     4. deskhop only: the pointer is put on the pig, the message box is
#        confirmed, processor time is read over a few seconds with the box
#        open, OK is pressed and the walk is checked to go on.
# The raw readings go to build/bench/ (raw.jsonl, painting.json, picture.json);
# build/bench/report.json and build/bench/report.txt are made from them, and
# the table is printed.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"
source "$DESKHOP_ROOT/scripts/lib/build_trees.sh"
source "$DESKHOP_ROOT/scripts/lib/wine_prefix.sh"
source "$DESKHOP_ROOT/scripts/lib/display.sh"

COMMAND="scripts/bench.sh${*:+ $*}"
ALL_PARTS=(painting picture startup running image)
PARTS=("${ALL_PARTS[@]}")
TIMED_SECONDS=60
STEPS=
LONG_STEPS=60000
SCREEN=1024x768x24
REFERENCE_ONLY=0
BUILD=1
SOAK_MINUTES=
BENCH_PREFIX="$DESKHOP_BUILD/wine/bench-prefix"
BENCH_NATIVE_TREE="$DESKHOP_BUILD/bench-native"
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
STARTUP_RUNS=5
STARTUP_TIMEOUT_MS=15000
# Ten repetitions, taken in a random order of the two benchmarks of a pair, so
# that a slow moment of the machine falls on both alike; the median counts.
NATIVE_BENCH_FLAGS=(--benchmark_repetitions=10 --benchmark_enable_random_interleaving=true
  --benchmark_report_aggregates_only=true --benchmark_out_format=json)

# Where the pointer is put to reach the sprite: the middle of the 66 x 27
# sprite, which stands at the window's top-left corner.
SPRITE_POINT_X=33
SPRITE_POINT_Y=13

DESKHOP_CLASS=DeskhopRuntimeWindow
REFERENCE_CLASS=DeskhopReferenceLoop
MINIMAL_CLASS=DeskhopMinimalWindow
# The middle of the minimal program's 275 x 134 window, all of one colour.
MINIMAL_MARKER_X=137
MINIMAL_MARKER_Y=67

usage() {
  sed -n '/^# usage:/,/when that script is there$/p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//' >&2
  local present=no
  [[ -x $DESKHOP_ROOT/scripts/soak.sh ]] && present=yes
  echo "  (scripts/soak.sh is there: $present)" >&2
  exit 2
}

while (($#)); do
  case "$1" in
    --seconds)
      [[ ${2:-} =~ ^[1-9][0-9]*$ ]] || die "--seconds needs a positive number"
      TIMED_SECONDS="$2"
      STEPS=
      shift 2
      ;;
    --steps)
      [[ ${2:-} =~ ^[1-9][0-9]*$ ]] || die "--steps needs a positive number"
      STEPS="$2"
      shift 2
      ;;
    --long)
      STEPS=$LONG_STEPS
      shift
      ;;
    --parts)
      [[ -n ${2:-} ]] || die "--parts needs a list"
      IFS=, read -r -a PARTS <<<"$2"
      for part in "${PARTS[@]}"; do
        [[ " ${ALL_PARTS[*]} " == *" $part "* ]] || die "no part called '$part'"
      done
      shift 2
      ;;
    --screen)
      [[ ${2:-} =~ ^[1-9][0-9]*x[1-9][0-9]*x[1-9][0-9]*$ ]] || die "--screen needs WxHxD"
      SCREEN="$2"
      shift 2
      ;;
    --reference-only)
      REFERENCE_ONLY=1
      PARTS=(running)
      shift
      ;;
    --tree)
      [[ -n ${2:-} ]] || die "--tree needs a folder"
      DESKHOP_WIN32_TREE="$(realpath -m "$2")"
      shift 2
      ;;
    --prefix)
      [[ -n ${2:-} ]] || die "--prefix needs a folder"
      BENCH_PREFIX="$(realpath -m "$2")"
      shift 2
      ;;
    --no-build)
      BUILD=0
      shift
      ;;
    --soak)
      [[ ${2:-} =~ ^[1-9][0-9]*$ ]] || die "--soak needs a number of minutes"
      SOAK_MINUTES="$2"
      shift 2
      ;;
    *) usage ;;
  esac
done

# The soak is a script of its own; this only leads there.
if [[ -n $SOAK_MINUTES ]]; then
  [[ -x $DESKHOP_ROOT/scripts/soak.sh ]] || die "scripts/soak.sh is not there"
  exec "$DESKHOP_ROOT/scripts/soak.sh" "$SOAK_MINUTES"
fi

running_part() { [[ " ${PARTS[*]} " == *" $1 "* ]]; }

SCREEN_WIDTH=${SCREEN%%x*}
SCREEN_HEIGHT=${SCREEN#*x}
SCREEN_HEIGHT=${SCREEN_HEIGHT%%x*}
if [[ -n $STEPS ]]; then
  TIMED="$STEPS"
  TIMED_TEXT="$STEPS steps"
else
  TIMED="${TIMED_SECONDS}s"
  TIMED_TEXT="$TIMED_SECONDS s"
fi

BENCH_OUT="$DESKHOP_BUILD/bench"
RAW="$BENCH_OUT/raw.jsonl"
NATIVE_TOOLS="$BENCH_NATIVE_TREE/bench"
SNAPSHOT=(python3 "$DESKHOP_ROOT/bench/proc_snapshot.py" "$BENCH_PREFIX")

"$DESKHOP_ROOT/scripts/setup.sh"
mkdir -p "$BENCH_OUT"
# One bench at a time: two would share the prefix, its wineserver and the
# processor, and each would measure the other.
exec 8>"$BENCH_OUT/.lock"
flock -n 8 || die "another bench run holds $BENCH_OUT/.lock"
: >"$RAW"
rm -f "$BENCH_OUT/painting.json" "$BENCH_OUT/picture.json"

# record PROGRAM PHASE KIND JSON
record() {
  printf '{"program":"%s","phase":"%s","kind":"%s","data":%s}\n' "$1" "$2" "$3" "$4" >>"$RAW"
}

# --- Building -------------------------------------------------------------

native_targets=()
running_part painting && native_targets+=(paint_bench)
running_part picture && native_targets+=(picture_bench)
running_part startup && native_targets+=(sprite_marker)
win32_targets=()
running_part startup && win32_targets+=(deskhop minimal_window startup_probe)
running_part image && win32_targets+=(deskhop minimal_window)
if running_part running; then
  win32_targets+=(reference_loop step_sampler memory_probe object_count_probe message_box_probe)
  ((REFERENCE_ONLY)) || win32_targets+=(deskhop)
fi
# Each target once, in a stable order.
mapfile -t win32_targets < <(printf '%s\n' "${win32_targets[@]}" | awk 'NF && !seen[$0]++')

if ((BUILD)); then
  if ((${#native_targets[@]})); then
    cmake -S "$DESKHOP_ROOT" -B "$BENCH_NATIVE_TREE" -DDESKHOP_SANITIZE=OFF \
      -DCMAKE_BUILD_TYPE=Release >/dev/null
    build_tree "$BENCH_NATIVE_TREE" "${native_targets[@]}"
  fi
  if ((${#win32_targets[@]})); then
    configure_win32
    build_tree "$DESKHOP_WIN32_TREE" "${win32_targets[@]}"
  fi
fi
TOOLS="$DESKHOP_WIN32_TREE/bench"
DESKHOP_EXE="$DESKHOP_WIN32_TREE/deskhop.exe"
for target in "${native_targets[@]}"; do
  [[ -x $NATIVE_TOOLS/$target ]] || die "$NATIVE_TOOLS/$target is missing"
done
for target in "${win32_targets[@]}"; do
  if [[ $target == deskhop ]]; then
    [[ -f $DESKHOP_EXE ]] || die "$DESKHOP_EXE is missing"
  else
    [[ -f $TOOLS/$target.exe ]] || die "$TOOLS/$target.exe is missing"
  fi
done

# --- Native parts ---------------------------------------------------------

# native_bench NAME PROGRAM: a pair of Google Benchmark figures, to NAME.json.
native_bench() {
  note "$1: Google Benchmark, $2"
  "$NATIVE_TOOLS/$2" "${NATIVE_BENCH_FLAGS[@]}" --benchmark_out="$BENCH_OUT/$1.json" \
    >"$BENCH_OUT/$1.log" 2>&1 || die "$2 failed; see $BENCH_OUT/$1.log"
}
running_part painting && native_bench painting paint_bench
running_part picture && native_bench picture picture_bench

# --- The image ------------------------------------------------------------

if running_part image; then
  record deskhop image summary "$(python3 "$DESKHOP_ROOT/bench/image_summary.py" "$DESKHOP_EXE")"
  record minimal image summary "$(python3 "$DESKHOP_ROOT/bench/image_summary.py" \
    "$TOOLS/minimal_window.exe")"
fi

# --- Wine parts -----------------------------------------------------------

wine_parts=0
running_part startup && wine_parts=1
running_part running && wine_parts=1

if ((wine_parts)); then
  # The bench's own prefix, so that the wineserver it measures serves nobody
  # else and may be ended with everything in it.
  export DESKHOP_WINEPREFIX="$BENCH_PREFIX"
  wine_prefix_use
  display_start "$SCREEN" || die "no display to run on"
  at_exit wine_prefix_stop
  wine_prefix_start
  xdotool mousemove "$((SCREEN_WIDTH - 1))" "$((SCREEN_HEIGHT - 1))"
fi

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

# startup_run NAME KIND CLASS X Y COLOUR WINDOWS_PATH [ARG...]: one start, timed.
startup_run() {
  local name="$1" kind="$2" class="$3" x="$4" y="$5" colour="$6"
  shift 6
  local sighting
  sighting=$(tool startup_probe "$class" "$x" "$y" "$colour" "$STARTUP_TIMEOUT_MS" "$@") ||
    die "$name: no picture within $STARTUP_TIMEOUT_MS ms of its start: $sighting"
  record "$name" startup "$kind" "$sighting"
}

measure_startup() {
  local marker x y colour run kind deskhop_path minimal_path
  # The probe starts the programs from inside Wine, so it takes Windows paths.
  deskhop_path=$(winepath -w "$DESKHOP_EXE" 2>/dev/null)
  minimal_path=$(winepath -w "$TOOLS/minimal_window.exe" 2>/dev/null)
  marker=$("$NATIVE_TOOLS/sprite_marker")
  record deskhop startup marker "$marker"
  x=$(json_number x "$marker")
  y=$(json_number y "$marker")
  colour=$(json_number colour "$marker")
  # The minimal program paints the pig's colour, so both are looked for alike.
  record minimal startup marker \
    "{\"x\":$MINIMAL_MARKER_X,\"y\":$MINIMAL_MARKER_Y,\"colour\":$colour}"
  note "startup: a warm-up and $STARTUP_RUNS timed starts of each program"
  PROGRAM_PID=0
  snapshot none startup start
  for ((run = 0; run <= STARTUP_RUNS; run++)); do
    kind=run_$run
    ((run == 0)) && kind=warm_up
    startup_run deskhop "$kind" "$DESKHOP_CLASS" "$x" "$y" "$colour" "$deskhop_path"
    startup_run minimal "$kind" "$MINIMAL_CLASS" "$MINIMAL_MARKER_X" "$MINIMAL_MARKER_Y" \
      "$colour" "$minimal_path" "$colour"
  done
  snapshot none startup end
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

# counts NAME MOMENT CLASS: memory, handles and windows of the program.
counts() {
  record "$1" "$2" memory "$(tool memory_probe "$3")"
  record "$1" "$2" objects "$(tool object_count_probe "$3")"
}

# measure NAME CLASS: the timing, quiet and count phases of one program.
measure() {
  local name="$1" class="$2"
  sleep "$WARM_UP_SECONDS"
  counts "$name" start "$class"
  snapshot "$name" start mark

  note "$name: timing steps for $TIMED_TEXT"
  snapshot "$name" timing start
  local sample
  sample=$(tool step_sampler "$class" "$TIMED" "$WINDOW_TIMEOUT_MS") ||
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

  counts "$name" end "$class"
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

running_part startup && measure_startup

if running_part running; then
  note "idle: Wine alone for $IDLE_SECONDS s"
  PROGRAM_PID=0
  snapshot none idle start
  sleep "$IDLE_SECONDS"
  snapshot none idle end

  start_program reference "$TOOLS/reference_loop.exe" "$REFERENCE_CLASS"
  measure reference "$REFERENCE_CLASS"
  stop_program "$PROGRAM_PID"

  if ((!REFERENCE_ONLY)); then
    start_program deskhop "$DESKHOP_EXE" "$DESKHOP_CLASS"
    measure deskhop "$DESKHOP_CLASS"
    measure_open_box
    stop_program "$PROGRAM_PID"
  fi
fi

report_args=(--command "$COMMAND" --timed "$TIMED_TEXT" --screen "$SCREEN")
((wine_parts)) && report_args+=(--wine "$(wine --version)")
for native in painting picture; do
  [[ -f $BENCH_OUT/$native.json ]] && report_args+=("--$native" "$BENCH_OUT/$native.json")
done
python3 "$DESKHOP_ROOT/bench/bench_report.py" "$RAW" "$BENCH_OUT" "${report_args[@]}"
