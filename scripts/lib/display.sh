# shellcheck shell=bash
# A private X display on Xvfb for the Windows tests and the headless run.
# Source after common.sh.
#
#   display_start [WxHxD] [COLOUR]   start Xvfb on a free display number,
#                                    paint its root, export DISPLAY; it is
#                                    stopped when the script exits;
#                                    returns non-zero when Xvfb fails
#
# The root colour is exported as DESKHOP_ROOT_COLOUR (#rrggbb) so that checks
# on screenshots know what the desktop looks like.

DESKHOP_DEFAULT_SCREEN=1024x768x24
DESKHOP_DEFAULT_ROOT_COLOUR='#3a6ea5'
DESKHOP_XVFB_PID=

display_start() {
  local screen="${1:-$DESKHOP_DEFAULT_SCREEN}"
  local colour="${2:-$DESKHOP_DEFAULT_ROOT_COLOUR}"
  local number_file
  number_file=$(mktemp)
  # -displayfd picks a free display and writes its number once the server
  # accepts clients. -noreset keeps the root colour when the last client
  # goes, which happens between tests.
  Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 "$screen" \
    3>"$number_file" </dev/null >/dev/null 2>&1 &
  DESKHOP_XVFB_PID=$!
  at_exit display_stop
  local tries
  for ((tries = 0; tries < 100; tries++)); do
    [[ -s $number_file ]] && break
    kill -0 "$DESKHOP_XVFB_PID" 2>/dev/null || break
    sleep 0.1
  done
  local number
  number=$(tr -dc '0-9' <"$number_file")
  rm -f "$number_file"
  if [[ -z $number ]]; then
    note "Xvfb did not start"
    display_stop
    return 1
  fi
  export DISPLAY=":$number"
  export DESKHOP_ROOT_COLOUR="$colour"
  xsetroot -solid "$colour"
}

display_stop() {
  [[ -n $DESKHOP_XVFB_PID ]] || return 0
  kill "$DESKHOP_XVFB_PID" 2>/dev/null || true
  wait "$DESKHOP_XVFB_PID" 2>/dev/null || true
  DESKHOP_XVFB_PID=
}
