#!/usr/bin/env bash
# The project's release command: set up, build the Windows tree and pack the
# release with CPack: build/win32/deskhop-<version>-win32.zip, holding
# deskhop.exe and its read-me, and build/win32/SHA256SUMS beside it.
#
# Given a signing key (DESKHOP_SIGNING_PKCS12 with DESKHOP_SIGNING_PASSWORD_FILE
# or DESKHOP_SIGNING_PASSWORD; DESKHOP_TIMESTAMP_URL optional), CPack signs the
# deskhop.exe that it packs; release/sign_exe.sh tells how. Without one, the
# release is unsigned, and the packing says so.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"
source "$DESKHOP_ROOT/scripts/lib/build_trees.sh"

"$DESKHOP_ROOT/scripts/setup.sh"
configure_win32
# The package target builds the tree, then runs CPack.
build_tree "$DESKHOP_WIN32_TREE" package
