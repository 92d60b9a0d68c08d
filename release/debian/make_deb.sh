#!/usr/bin/env bash
# Makes the Debian package of the release from a built deskhop.exe:
#
#   make_deb.sh EXE VERSION SOURCE_DATE_EPOCH ICONS_DIR OUT_DIR
#
# writes OUT_DIR/deskhop_VERSION_all.deb. The package holds the exe as data
# under /usr/share/games, the launcher /usr/games/deskhop, its desktop entry,
# the icon in the theme's sizes (ICONS_DIR/deskhop-SIZE.png, drawn by the
# asset generator), a manual page, the copyright and the changelog.
#
# Two runs on one commit give the same bytes: every file is dated at the
# commit's time (dpkg-deb clamps to SOURCE_DATE_EPOCH, and dates the ar
# members with it), dpkg-deb writes the entries in name order, every owner
# is root, the modes are set here, gzip stores no name or time, and the
# compressor runs in one thread, whose output does not depend on the machine.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/common.sh"

(($# == 5)) || die "usage: $0 EXE VERSION SOURCE_DATE_EPOCH ICONS_DIR OUT_DIR"
exe="$1" version="$2" epoch="$3" icons="$4" out="$5"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
[[ -f $exe ]] || die "no such program: $exe"

# Where Debian puts a game's program and its data.
PACKAGE_EXE=/usr/share/games/deskhop/deskhop.exe
LAUNCHER=/usr/games/deskhop
ICON_SIZES=(16 24 32 48 64 128 256)

umask 022
stage=$(mktemp -d "${TMPDIR:-/tmp}/deskhop-deb.XXXXXX")
at_exit "rm -rf '$stage'"
root="$stage/root"
doc="$root/usr/share/doc/deskhop"

# The placeholders of the templates, as CMake's configure_file writes them.
# The dates are the commit's, in UTC, so that they depend on nothing else.
fill_in() {
  sed -e "s|@PROJECT_VERSION@|$version|g" \
    -e "s|@DESKHOP_PACKAGE_EXE@|$PACKAGE_EXE|g" \
    -e "s|@DESKHOP_PACKAGE_DATE@|$(LC_ALL=C date -u -d "@$epoch" +%Y-%m-%d)|g" \
    -e "s|@DESKHOP_PACKAGE_CHANGELOG_DATE@|$(LC_ALL=C date -u -R -d "@$epoch")|g" \
    -e "s|@DESKHOP_PACKAGE_INSTALLED_SIZE@|${installed_size:-0}|g" "$1"
}

put() { # put MODE SOURCE DESTINATION
  install -D -m "$1" "$2" "$root$3"
}

put 0644 "$exe" "$PACKAGE_EXE"
fill_in "$here/deskhop.in" >"$stage/deskhop"
put 0755 "$stage/deskhop" "$LAUNCHER"
put 0644 "$here/deskhop.desktop" /usr/share/applications/deskhop.desktop
for size in "${ICON_SIZES[@]}"; do
  put 0644 "$icons/deskhop-$size.png" "/usr/share/icons/hicolor/${size}x$size/apps/deskhop.png"
done
fill_in "$here/deskhop.6.in" | gzip -9n >"$stage/deskhop.6.gz"
put 0644 "$stage/deskhop.6.gz" /usr/share/man/man6/deskhop.6.gz
put 0644 "$here/copyright" /usr/share/doc/deskhop/copyright
# A package made here, not from a Debian source package, is native: its
# changelog is changelog.gz.
fill_in "$here/changelog.in" | gzip -9n >"$stage/changelog.gz"
put 0644 "$stage/changelog.gz" /usr/share/doc/deskhop/changelog.gz
[[ -d $doc ]]

# Installed-Size in KiB, each file rounded up, as dpkg-gencontrol counts.
installed_size=$(find "$root" -type f -printf '%s\n' | awk '{ k += int(($1 + 1023) / 1024) } END { print k }')
mkdir -p "$root/DEBIAN"
fill_in "$here/control.in" >"$root/DEBIAN/control"
(cd "$root" && find usr -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum) >"$root/DEBIAN/md5sums"
chmod 0644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"
find "$root" -type d -exec chmod 0755 {} +
find "$root" -exec touch --no-dereference -d "@$epoch" {} +

mkdir -p "$out"
deb="$out/deskhop_${version}_all.deb"
SOURCE_DATE_EPOCH=$epoch dpkg-deb --root-owner-group -Zxz --threads-max=1 --build "$root" "$deb" >/dev/null
note "made $deb"
