#!/usr/bin/env bash
# Makes the second Wine of the test bed: a Debian 13 (trixie) tree with its
# Wine 10, kept outside the clone so that every clone on this machine shares
# it, and brought up to date when the list of packages below changes
# (scripts/lib/debian_tree.sh). The Debian package is also tried in a copy of
# it (tests/release/debian_package_test.py).
#
#   scripts/wine10_chroot.sh          make or refresh it (needs root)
#   scripts/wine10_chroot.sh --check  exit 0 when it is made and current
#
# The tree lives in $DESKHOP_WINE10_ROOT (default
# /var/cache/deskhop/wine10-trixie). Nothing stays mounted in it: every use
# runs in a private mount namespace that binds /proc, /dev, /dev/pts and /sys
# for as long as the command inside runs (harness/wine_chroot.py does the same
# for the tests).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"
source "$DESKHOP_ROOT/scripts/lib/debian_tree.sh"
shopt -s inherit_errexit

TREE_ROOT=${DESKHOP_WINE10_ROOT:-/var/cache/deskhop/wine10-trixie}
TREE_SUITE=trixie
TREE_NAME="the Debian 13 tree"

# What runs inside: Wine and its 32-bit half, the fonts and the locale the
# project's prefix links to; and an X server, its everyday tools and the
# desktops' own window managers, so that the tree can stand for a Debian 13
# desktop by itself when the pig is tried there by hand (the tests run only
# Wine's tools inside).
TREE_PACKAGES=(
  wine wine32:i386
  xvfb x11-xserver-utils x11-utils xdotool
  fonts-wqy-microhei locales
  openbox xfwm4 marco mate-settings-daemon-common metacity dbus hsetroot xterm
)

debian_tree_main "$@"
