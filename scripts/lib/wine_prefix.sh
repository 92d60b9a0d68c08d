# shellcheck shell=bash
# The Wine prefix of a run, 32-bit and quiet, of one of two kinds
# ($DESKHOP_WINEPREFIX_KIND):
#   project   the project's own, set so that a process that showed a window
#             exits at once even with no window manager running, and so that
#             the message boxes find a Chinese font (the default kind)
#   default   as `wineboot` makes it for a user, with only the Mono and Gecko
#             install offers turned off
# Source after common.sh.
#
#   wine_prefix_use         export the environment for the prefix:
#                           $DESKHOP_WINEPREFIX, or build/wine/prefix (project)
#                           or build/wine/default-prefix (default)
#   wine_prefix_ensure      create the prefix when it is missing
#   wine_prefix_start       start its wineserver and Wine's own services
#                           for the rest of the run
#   wine_prefix_stop        end the wineserver of that prefix, and with it
#                           every Windows process still running in it

wine_prefix_use() {
  # A WINEPREFIX of the user's own is never used: it may be 64-bit, and its
  # wineserver is not ours to end.
  export DESKHOP_WINEPREFIX_KIND="${DESKHOP_WINEPREFIX_KIND:-project}"
  local place=prefix
  [[ $DESKHOP_WINEPREFIX_KIND == default ]] && place=default-prefix
  export WINEPREFIX="${DESKHOP_WINEPREFIX:-$DESKHOP_BUILD/wine/$place}"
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
  local ready="$WINEPREFIX/.deskhop-ready-2"
  [[ $DESKHOP_WINEPREFIX_KIND == default ]] && ready="$WINEPREFIX/.deskhop-default-ready-1"
  [[ -f $ready ]] && return
  mkdir -p "$(dirname "$WINEPREFIX")"
  # Test processes that start together must not build the prefix twice.
  (
    flock 9
    [[ -f $ready ]] && exit 0
    note "creating Wine prefix $WINEPREFIX ($DESKHOP_WINEPREFIX_KIND)"
    rm -rf "$WINEPREFIX"
    wineboot -i >/dev/null 2>&1
    if [[ $DESKHOP_WINEPREFIX_KIND == default ]]; then
      wineserver -w
      touch "$ready"
      exit 0
    fi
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
    touch "$ready"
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
