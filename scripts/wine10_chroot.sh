#!/usr/bin/env bash
# Makes the second Wine of the test bed: a Debian 13 (trixie) tree with its
# Wine 10, kept outside the clone so that every clone on this machine shares
# it, and brought up to date when the list of packages below changes.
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
shopt -s inherit_errexit

ROOT=${DESKHOP_WINE10_ROOT:-/var/cache/deskhop/wine10-trixie}
SUITE=trixie
DEBIAN_SOURCES=/etc/apt/sources.list.d/debian.sources

# What runs inside: Wine and its 32-bit half, the fonts and the locale the
# project's prefix links to; and an X server, its everyday tools and the
# desktops' own window managers, so that the tree can stand for a Debian 13
# desktop by itself when the pig is tried there by hand (the tests run only
# Wine's tools inside).
PACKAGES=(
  wine wine32:i386
  xvfb x11-xserver-utils x11-utils xdotool
  fonts-wqy-microhei locales
  openbox xfwm4 marco mate-settings-daemon-common metacity dbus hsetroot xterm
)

BASE_MARK="$ROOT/.deskhop-base"
PACKAGES_STAMP="$ROOT/.deskhop-packages"

packages_hash() {
  printf '%s\n' "$SUITE" "${PACKAGES[@]}" | sha256sum | cut -d' ' -f1
}

is_current() {
  [[ -f $BASE_MARK && -f $PACKAGES_STAMP && $(cat "$PACKAGES_STAMP") == "$(packages_hash)" ]]
}

# The mirror of the machine's own Debian entry (not its security entry).
debian_mirror() {
  [[ -r $DEBIAN_SOURCES ]] || die "$DEBIAN_SOURCES not found; cannot tell the Debian mirror"
  awk '
    BEGIN { RS = "" }
    /(^|\n)Types:[[:space:]]*deb([[:space:]]|$)/ && !/Suites:[^\n]*-security/ {
      if (match($0, /URIs:[[:space:]]*[^[:space:]]+/)) {
        uri = substr($0, RSTART, RLENGTH); sub(/URIs:[[:space:]]*/, "", uri); print uri; exit
      }
    }' "$DEBIAN_SOURCES"
}

# Runs a command inside the tree with the kernel's file systems bound in, in
# a mount namespace of its own, so that the binds end with the command.
in_tree() {
  unshare --mount --propagation private -- bash -c '
    set -e
    root=$1; shift
    mount --rbind /proc "$root/proc"
    mount --rbind /sys "$root/sys"
    mount --rbind /dev "$root/dev"
    mount --bind /dev/pts "$root/dev/pts"
    exec chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
      DEBIAN_FRONTEND=noninteractive LANG=C.UTF-8 "$@"' in_tree "$ROOT" "$@"
}

make_base() {
  local mirror
  mirror=$(debian_mirror)
  [[ -n $mirror ]] || die "no Debian mirror in $DEBIAN_SOURCES"
  note "making the Debian 13 tree in $ROOT from $mirror (several minutes)"
  rm -rf "$ROOT"
  mkdir -p "$(dirname "$ROOT")"
  debootstrap --variant=minbase "$SUITE" "$ROOT" "$mirror" >"$ROOT.debootstrap.log" 2>&1 ||
    { tail -20 "$ROOT.debootstrap.log" >&2; die "debootstrap $SUITE failed"; }
  in_tree dpkg --add-architecture i386
  touch "$BASE_MARK"
}

install_packages() {
  note "installing into the Debian 13 tree: ${PACKAGES[*]}"
  rm -f "$PACKAGES_STAMP"
  in_tree apt-get update -qq
  in_tree apt-get install -y -qq --no-install-recommends "${PACKAGES[@]}" </dev/null
  # The Chinese locale that the box's texts are tried under.
  in_tree bash -c 'grep -qx "zh_CN.UTF-8 UTF-8" /etc/locale.gen ||
    { echo "zh_CN.UTF-8 UTF-8" >>/etc/locale.gen; locale-gen >/dev/null; }'
  in_tree apt-get clean
  packages_hash >"$PACKAGES_STAMP"
}

main() {
  if [[ ${1:-} == --check ]]; then
    is_current
    return
  fi
  is_current && return 0
  [[ $(id -u) -eq 0 ]] || die "making the Debian 13 tree in $ROOT needs root"
  mkdir -p "$(dirname "$ROOT")"
  # Two set-ups at once make the tree once.
  exec 9>"$ROOT.lock"
  flock 9
  is_current && return 0
  [[ -f $BASE_MARK ]] || make_base
  install_packages
  note "the Debian 13 tree in $ROOT is ready: $(in_tree wine --version)"
}

main "$@"
