# shellcheck shell=bash
# A private X display for a script (the headless run, the soak, the bench):
# the harness's desktop (harness/desktops.py), kept for the rest of the
# script. The tests open their own (tests/conftest.py).
# Source after common.sh.
#
#   display_start [WxHxD] [COLOUR] [KIND]
#                                    start a desktop of that kind (default
#                                    bare: no window manager) on Xvfb on a
#                                    free display number with its root
#                                    painted, export DISPLAY; it is stopped
#                                    when the script exits; returns non-zero
#                                    when it does not start

DESKHOP_DESKTOP_PID=

display_start() {
  local options=()
  [[ -n ${1:-} ]] && options+=(--screen "$1")
  [[ -n ${2:-} ]] && options+=(--colour "$2")
  [[ -n ${3:-} ]] && options+=(--kind "$3")
  local name_file
  name_file=$(mktemp)
  "$DESKHOP_PYTHON" -m harness desktop "${options[@]}" </dev/null >"$name_file" &
  DESKHOP_DESKTOP_PID=$!
  at_exit display_stop
  local tries
  for ((tries = 0; tries < 200; tries++)); do
    [[ -s $name_file ]] && break
    kill -0 "$DESKHOP_DESKTOP_PID" 2>/dev/null || break
    sleep 0.05
  done
  local name
  name=$(tr -dc ':0-9' <"$name_file")
  rm -f "$name_file"
  if [[ -z $name ]]; then
    note "the desktop did not start"
    display_stop
    return 1
  fi
  export DISPLAY="$name"
}

display_stop() {
  [[ -n $DESKHOP_DESKTOP_PID ]] || return 0
  kill "$DESKHOP_DESKTOP_PID" 2>/dev/null || true
  wait "$DESKHOP_DESKTOP_PID" 2>/dev/null || true
  DESKHOP_DESKTOP_PID=
}
