# shellcheck shell=bash
# The Wine prefix of a script, as the harness makes it (harness/prefixes.py):
# of the kind $DESKHOP_PREFIX_KIND names, by default the project's own,
# 32-bit, quiet, and set so that a process that showed a window exits at
# once even with no window manager running; of the Wine that $DESKHOP_WINE
# names (harness/wines.py), the host's by default.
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
  # What the harness's prefixes give every program (Prefix.env); exported
  # here too, since every Windows program of a script starts from this shell.
  export WINEARCH=win32
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES='mscoree,mshtml='
  # Child processes (tests, wine-exec) find the same prefix.
  export DESKHOP_WINEPREFIX="$WINEPREFIX"
  export DESKHOP_PREFIX_KIND="${DESKHOP_PREFIX_KIND:-project}"
}

wine_prefix_ensure() {
  wine_prefix_use
  "$DESKHOP_PYTHON" -m harness prefix ${DESKHOP_WINE:+--wine "$DESKHOP_WINE"} make "$DESKHOP_PREFIX_KIND" "$WINEPREFIX" ||
    die "could not create Wine prefix $WINEPREFIX"
}

wine_prefix_start() {
  wine_prefix_use
  "$DESKHOP_PYTHON" -m harness prefix ${DESKHOP_WINE:+--wine "$DESKHOP_WINE"} start "$DESKHOP_PREFIX_KIND" "$WINEPREFIX"
}

wine_prefix_stop() {
  wine_prefix_use
  "$DESKHOP_PYTHON" -m harness prefix ${DESKHOP_WINE:+--wine "$DESKHOP_WINE"} stop "$DESKHOP_PREFIX_KIND" "$WINEPREFIX"
}
