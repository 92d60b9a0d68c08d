#!/usr/bin/env bash
# Configures and builds both trees: build/native and build/win32.
# Run scripts/setup.sh first on a new machine; scripts/test.sh does both.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"
source "$DESKHOP_ROOT/scripts/lib/build_trees.sh"

note "building native tree"
configure_native
build_tree "$DESKHOP_NATIVE_TREE"
note "building Windows tree"
configure_win32
build_tree "$DESKHOP_WIN32_TREE"
