# shellcheck shell=bash
# An X window manager on the display, as a Linux desktop has one: openbox, or
# xfwm4 with its compositor. Source after common.sh and display.sh.
#
#   window_manager_start KIND   start it on $DISPLAY and wait until it has
#                               taken the screen; export DESKHOP_DESKTOP=KIND
#                               and DESKHOP_WINDOW_MANAGER_PID; it is stopped
#                               when the script exits
#   window_manager_stop         stop it; DESKHOP_DESKTOP is bare again
#
# With none started, DESKHOP_DESKTOP is bare: no window manager at all.

export DESKHOP_DESKTOP=bare
DESKHOP_WINDOW_MANAGER_PID=

window_manager_start() {
  local kind="$1"
  xprop -root -remove _NET_SUPPORTING_WM_CHECK 2>/dev/null || true
  case $kind in
    openbox) openbox --sm-disable </dev/null >/dev/null 2>&1 & ;;
    # xfwm4 reads its settings from its settings daemon and ends at once when
    # there is no D-Bus session to start it from; the session ends with it.
    xfwm4)
      local pid_file
      pid_file=$(mktemp)
      NO_AT_BRIDGE=1 dbus-run-session -- sh -c 'echo $$ >"$1"; exec xfwm4 --compositor=on --sm-client-disable' \
        sh "$pid_file" </dev/null >/dev/null 2>&1 &
      local tries
      for ((tries = 0; tries < 50; tries++)); do
        [[ -s $pid_file ]] && break
        sleep 0.1
      done
      DESKHOP_WINDOW_MANAGER_PID=$(cat "$pid_file")
      rm -f "$pid_file"
      ;;
    *) die "no window manager called $kind" ;;
  esac
  [[ $kind == xfwm4 ]] || DESKHOP_WINDOW_MANAGER_PID=$!
  export DESKHOP_WINDOW_MANAGER_PID
  at_exit window_manager_stop
  # A window manager that has taken the screen names its check window on the root.
  local tries
  for ((tries = 0; tries < 100; tries++)); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
      export DESKHOP_DESKTOP="$kind"
      # A compositor paints the desktop from the root's pixmap, which a root
      # painted in one colour (display_start) lacks: it would paint black.
      [[ $kind != xfwm4 ]] || hsetroot -solid "$DESKHOP_ROOT_COLOUR" >/dev/null
      return 0
    fi
    kill -0 "$DESKHOP_WINDOW_MANAGER_PID" 2>/dev/null || break
    sleep 0.1
  done
  note "$kind did not take the screen"
  window_manager_stop
  return 1
}

window_manager_stop() {
  [[ -n $DESKHOP_WINDOW_MANAGER_PID ]] || return 0
  kill "$DESKHOP_WINDOW_MANAGER_PID" 2>/dev/null || true
  # xfwm4 is not this shell's child (its D-Bus session is), so it is waited
  # for by looking.
  local tries
  for ((tries = 0; tries < 50; tries++)); do
    kill -0 "$DESKHOP_WINDOW_MANAGER_PID" 2>/dev/null || break
    sleep 0.1
  done
  DESKHOP_WINDOW_MANAGER_PID=
  export DESKHOP_DESKTOP=bare
  # The root keeps the window manager's check window name after it is gone.
  xprop -root -remove _NET_SUPPORTING_WM_CHECK 2>/dev/null || true
}
