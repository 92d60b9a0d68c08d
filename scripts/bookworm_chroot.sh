#!/usr/bin/env bash
# Makes the Debian 12 (bookworm) tree of the test bed, which the Debian
# package is tried in as a Debian 12 machine would take it (the machine's own
# Debian stays untouched): kept outside the clone so that every clone on this
# machine shares it, and brought up to date when the list of packages below
# changes (scripts/lib/debian_tree.sh).
#
#   scripts/bookworm_chroot.sh          make or refresh it (needs root)
#   scripts/bookworm_chroot.sh --check  exit 0 when it is made and current
#
# The tree lives in $DESKHOP_BOOKWORM_ROOT (default
# /var/cache/deskhop/bookworm). The tests never change it: each one works in
# a throwaway overlay of it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"
source "$DESKHOP_ROOT/scripts/lib/debian_tree.sh"
shopt -s inherit_errexit

TREE_ROOT=${DESKHOP_BOOKWORM_ROOT:-/var/cache/deskhop/bookworm}
TREE_SUITE=bookworm
TREE_NAME="the Debian 12 tree"

# What the Debian package needs and recommends, made ready so that
# installing it takes nothing from the network: Wine with its 32-bit half,
# and a Chinese font.
TREE_PACKAGES=(
  wine wine32:i386
  fonts-wqy-microhei locales
)

debian_tree_main "$@"
