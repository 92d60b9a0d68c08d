#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what clang-format makes of it
# under the tree's .clang-format; lists each place that differs.
#
#   scripts/check_format.sh          check
#   scripts/check_format.sh --fix    rewrite the files in place
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

CLANG_FORMAT=${CLANG_FORMAT:-clang-format-14}
# The tracked files; a copy of the tree without git history has only its own
# files, and the build trees are left out.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
else
  mapfile -t files < <(find . -path ./build -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print | sort)
fi

if [[ ${1:-} == --fix ]]; then
  "$CLANG_FORMAT" -i --style=file "${files[@]}"
else
  "$CLANG_FORMAT" --dry-run --Werror --style=file "${files[@]}"
fi
