# shellcheck shell=bash
# The project's own Wine prefix: 32-bit, quiet, and set so that a process
# that showed a window exits at once even with no window manager running.
# Source after common.sh.
#
#   wine_prefix_use         export the environment for the prefix:
#                           $DESKHOP_WINEPREFIX, or build/wine/prefix
#   wine_prefix_ensure      create the prefix when it is missing
#   wine_prefix_start       start its wineserver and Wine's own services
#                           for the rest of the run
#   wine_prefix_stop        end the wineserver of that prefix, and with it
#                           every Windows process still running in it

wine_prefix_use() {
  # A WINEPREFIX of the user's own is never used: it may be 64-bit, and its
  # wineserver is not ours to end.
  export WINEPREFIX="${DESKHOP_WINEPREFIX:-$DESKHOP_BUILD/wine/prefix}"
  export WINEARCH=win32
  export WINEDEBUG=-all
  # No Mono or Gecko: nothing here needs them, and their install offers
  # would stop a headless run.
  export WINEDLLOVERRIDES='mscoree,mshtml='
  # Child processes (tests, wine-exec) find the same prefix.
  export DESKHOP_WINEPREFIX="$WINEPREFIX"
}

wine_prefix_ensure() {
  wine_prefix_use
  [[ -f $WINEPREFIX/.deskhop-ready-2 ]] && return
  mkdir -p "$(dirname "$WINEPREFIX")"
  # Test processes that start together must not build the prefix twice.
  (
    flock 9
    [[ -f $WINEPREFIX/.deskhop-ready-2 ]] && exit 0
    note "creating Wine prefix $WINEPREFIX"
    rm -rf "$WINEPREFIX"
    wineboot -i >/dev/null 2>&1
    # Without a window manager Wine holds back the exit of a process that
    # activated a window by about two seconds; unmanaged windows do not.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
    # Wine's own dialog font has no Chinese; linking a system CJK font to it
    # lets the message boxes show their texts instead of empty squares.
    wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
      /v Tahoma /t REG_MULTI_SZ /d 'wqy-microhei.ttc,WenQuanYi Micro Hei' /f >/dev/null 2>&1
    # The registry reaches the disk only when the wineserver ends.
    wineserver -w
    grep -q '"Managed"="N"' "$WINEPREFIX/user.reg" ||
      die "Wine prefix $WINEPREFIX did not keep its X11 driver setting"
    touch "$WINEPREFIX/.deskhop-ready-2"
  ) 9>"$WINEPREFIX.lock" || die "could not create Wine prefix $WINEPREFIX"
}

# A wineserver, and the services that Wine starts with the first program,
# outlive that program and keep its output open; a test started first would
# then wait for them to go. Starting them here, with their output going
# nowhere, lets every test end when its own program does.
wine_prefix_start() {
  wine_prefix_ensure
  wineserver -p </dev/null >/dev/null 2>&1 || true
  wine wineboot </dev/null >/dev/null 2>&1
}

wine_prefix_stop() {
  wine_prefix_use
  [[ -d $WINEPREFIX ]] || return 0
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
}
