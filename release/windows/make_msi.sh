#!/usr/bin/env bash
# Makes the Windows installer of the release with msitools' wixl:
#
#   make_msi.sh EXE README ICON VERSION SOURCE_DATE_EPOCH OUT_DIR
#
# writes OUT_DIR/deskhop-VERSION-win32.msi, holding EXE and README, and signs
# it as the exe is signed when a key is given (sign_exe.sh), with the
# commit's time as the signing time. scripts/verify_release.sh makes it
# again from a release's exe to compare.
#
# wixl names the files as given, so they are staged under their own names
# beside the source. Two builds of one commit give the same tables and
# files, but not the same bytes: wixl 0.101 writes a new package code
# (summary property 9, "Revision number") and the time of the build as the
# create and save times (12 and 13) every time, whatever the source or
# SOURCE_DATE_EPOCH says. release/msi_contents.py compares two installers by
# what they hold instead.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/common.sh"

(($# == 6)) || die "usage: $0 EXE README ICON VERSION SOURCE_DATE_EPOCH OUT_DIR"
exe="$1" readme="$2" icon="$3" version="$4" epoch="$5" out="$6"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

# What Programs and Features shows: the publisher, and the project's address
# from its one place, the top CMakeLists.txt.
PUBLISHER="deskhop developers"
address=$(sed -n 's/^project(deskhop .*HOMEPAGE_URL "\([^"]*\)".*/\1/p' "$here/../../CMakeLists.txt")
[[ -n $address ]] || die "no HOMEPAGE_URL in the project's CMakeLists.txt"

# Every version of deskhop shares it: Windows Installer takes an installer
# with this upgrade code and a higher version as the next one, and removes
# the installed one.
UPGRADE_CODE=5C0E8A3E-7D1B-4F58-9A52-3C0F6D2B8E41
# Windows Installer takes its codes in capitals. The product code is the
# version's, made from the upgrade code and the version, so that a rebuild
# names the same product and a new version another one, as a major upgrade
# needs.
product_code=$("$DESKHOP_PYTHON" -c 'import sys, uuid; print(str(uuid.uuid5(uuid.UUID(sys.argv[1]), sys.argv[2])).upper())' \
  "$UPGRADE_CODE" "$version")

stage=$(mktemp -d "${TMPDIR:-/tmp}/deskhop-msi.XXXXXX")
at_exit "rm -rf '$stage'"
cp "$here/deskhop.wxs" "$stage/deskhop.wxs"
cp "$exe" "$stage/deskhop.exe"
cp "$readme" "$stage/README.txt"
cp "$icon" "$stage/deskhop.ico"
# The cabinet stores each file's time: the commit's, as everywhere else.
touch -d "@$epoch" "$stage"/*

mkdir -p "$out"
msi="$(cd "$out" && pwd)/deskhop-$version-win32.msi"
if ! log=$(cd "$stage" && wixl -D Version="$version" -D ProductCode="$product_code" \
  -D UpgradeCode="$UPGRADE_CODE" -D Publisher="$PUBLISHER" -D Address="$address" \
  -D Exe=deskhop.exe -D ReadMe=README.txt -D Icon=deskhop.ico -o "$msi" deskhop.wxs 2>&1); then
  printf '%s\n' "$log" >&2
  die "wixl could not make $msi"
fi
bash "$here/../sign_exe.sh" "$msi" deskhop "$address" "$epoch"
note "made $msi"
