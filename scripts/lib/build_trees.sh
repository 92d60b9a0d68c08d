# shellcheck shell=bash
# Configuring and building the two trees of the project. Source after
# common.sh.
#
#   configure_native          build/native: the Windows-free code, sanitized
#   configure_win32           build/win32: the product and its Windows tests
#   build_tree DIR [TARGET...]  build DIR (everything when no target is named)

DESKHOP_NATIVE_TREE="$DESKHOP_BUILD/native"
DESKHOP_WIN32_TREE="$DESKHOP_BUILD/win32"

# Configuring every time is cheap, and it picks up a tree that moved or a
# toolchain that changed.
configure_native() {
  cmake -S "$DESKHOP_ROOT" -B "$DESKHOP_NATIVE_TREE" >/dev/null
}

configure_win32() {
  cmake -S "$DESKHOP_ROOT" -B "$DESKHOP_WIN32_TREE" \
    -DCMAKE_TOOLCHAIN_FILE="$DESKHOP_ROOT/cmake/mingw-i686.cmake" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$DESKHOP_ROOT/scripts/wine-exec" >/dev/null
}

build_tree() {
  local tree="$1"
  shift
  local -a targets=()
  local target
  for target in "$@"; do targets+=(--target "$target"); done
  cmake --build "$tree" -j "$(jobs_count)" "${targets[@]}"
}
