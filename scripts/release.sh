#!/usr/bin/env bash
# The project's release command: set up, build the Windows tree and pack the
# release with CPack: build/win32/deskhop-<version>-win32.zip, holding
# deskhop.exe and its read-me, and build/win32/SHA256SUMS beside it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"
source "$DESKHOP_ROOT/scripts/lib/build_trees.sh"

"$DESKHOP_ROOT/scripts/setup.sh"
configure_win32
# The package target builds the tree, then runs CPack.
build_tree "$DESKHOP_WIN32_TREE" package
