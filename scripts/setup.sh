#!/usr/bin/env bash
# Brings a Debian 12 machine to the point where both builds and all tests can
# run: the Debian packages, a source entry for apt, and libpng cross-built for
# the Windows target. Every step checks first and does nothing when its result
# is already there, so a second run takes a moment.
#
#   scripts/setup.sh [--bench-desktops]
#
# --bench-desktops also installs the window managers that only the bench
# runs (harness/desktops.py, BENCH_WINDOW_MANAGERS); scripts/bench.sh asks
# for them when it is to run on one, and the test command never does.
#
# Run as root it installs what is missing. Run as another user it names what is
# missing and the command that installs it, and stops.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"
shopt -s inherit_errexit

# Recommended packages stay out: wine alone would pull in a desktop's worth of
# them, and the tests were written against the plain set.
REQUIRED_PACKAGES=(
  cmake g++ make dpkg-dev python3
  # What the harness, the tests and the bench import, for Debian's
  # interpreter (harness/requirements.py).
  python3-pytest python3-xlib python3-pil python3-psutil python3-pefile
  g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix binutils-mingw-w64-i686
  libz-mingw-w64-dev
  wine wine32:i386
  xvfb x11-xserver-utils fonts-wqy-microhei
  locales openbox xfwm4 marco mate-settings-daemon-common metacity dbus hsetroot xterm
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libpng-dev zlib1g-dev
  clang libclang-rt-14-dev clang-format
  # Signing the release and checking a signed one.
  osslsigncode openssl ca-certificates
  # The Debian 13 tree with the second Wine (scripts/wine10_chroot.sh), the
  # Debian 12 tree that the Debian package is tried in
  # (scripts/bookworm_chroot.sh), and their private mount namespaces (unshare).
  debootstrap util-linux
  # The Debian package and the Windows installer of the release, and the
  # checks of both.
  lintian desktop-file-utils wixl msitools
)

# The bench's own desktops: GNOME's and KDE's compositing window managers.
BENCH_DESKTOP_PACKAGES=(mutter kwin-x11)
case "${1:-}" in
  --bench-desktops) REQUIRED_PACKAGES+=("${BENCH_DESKTOP_PACKAGES[@]}") ;;
  "") ;;
  *) die "usage: $0 [--bench-desktops]" ;;
esac

DEBIAN_SOURCES=/etc/apt/sources.list.d/debian.sources
PROJECT_SOURCES=/etc/apt/sources.list.d/deskhop-src.sources
# The plain package name would pick the security update, whose files the
# mirror here does not serve; the release's version it does.
LIBPNG_SOURCE=libpng1.6/bookworm

LIBPNG_CACHE="$DESKHOP_BUILD/deps/src"
LIBPNG_BUILD="$DESKHOP_BUILD/deps/libpng-build"
LIBPNG_PREFIX="$DESKHOP_BUILD/deps/win32"
LIBPNG_STAMP="$LIBPNG_PREFIX/.libpng-built"
MINGW_SYSROOT=/usr/i686-w64-mingw32

# Another apt run on the machine may hold dpkg's lock for a while.
APT_OPTIONS=(-o DPkg::Lock::Timeout=900)

is_root() { [[ $(id -u) -eq 0 ]]; }

missing_packages() {
  local package
  for package in "${REQUIRED_PACKAGES[@]}"; do
    if [[ $(dpkg-query -W -f='${db:Status-Abbrev}' "$package" 2>/dev/null) != ii* ]]; then
      printf '%s\n' "$package"
    fi
  done
}

has_i386_architecture() {
  [[ $(dpkg --print-architecture) == i386 ]] ||
    dpkg --print-foreign-architectures | grep -x i386 >/dev/null
}

has_source_entry() {
  grep -rqsE --include='*.list' --include='*.sources' \
    '^[[:space:]]*(Types:.*deb-src|deb-src[[:space:]])' \
    /etc/apt/sources.list /etc/apt/sources.list.d/
}

# The source entry is the release's own binary entry with its type changed,
# so it names the same mirror, suites and key.
write_source_entry() {
  [[ -r $DEBIAN_SOURCES ]] || die "$DEBIAN_SOURCES not found; add a deb-src entry by hand"
  awk '
    BEGIN { RS = ""; ORS = "\n\n" }
    /(^|\n)Types:[[:space:]]*deb([[:space:]]|$)/ {
      sub(/Types:[[:space:]]*deb/, "Types: deb-src"); print
    }' "$DEBIAN_SOURCES" >"$PROJECT_SOURCES"
  [[ -s $PROJECT_SOURCES ]] || die "no deb entry in $DEBIAN_SOURCES to copy"
  note "added $PROJECT_SOURCES"
}

# Non-root: say exactly what a root shell has to run, then stop.
explain_and_stop() {
  local -a missing=("$@")
  local -a commands=()
  if ! has_i386_architecture; then
    commands+=("sudo dpkg --add-architecture i386")
  fi
  if ! has_source_entry; then
    commands+=("sudo bash -c 'sed \"s/^Types: deb\$/Types: deb-src/\" $DEBIAN_SOURCES > $PROJECT_SOURCES'")
  fi
  commands+=("sudo apt-get update")
  if ((${#missing[@]})); then
    commands+=("sudo apt-get install -y --no-install-recommends ${missing[*]}")
    note "missing Debian packages: ${missing[*]}"
  fi
  note "this needs root; run:"
  printf '  %s\n' "${commands[@]}" >&2
  note "then run $0 again"
  exit 1
}

ensure_packages() {
  local -a missing
  mapfile -t missing < <(missing_packages)
  ((${#missing[@]})) || return 0
  is_root || explain_and_stop "${missing[@]}"

  export DEBIAN_FRONTEND=noninteractive
  if ! has_i386_architecture; then
    dpkg --add-architecture i386
  fi
  apt-get "${APT_OPTIONS[@]}" update -qq
  note "installing: ${missing[*]}"
  apt-get "${APT_OPTIONS[@]}" install -y -qq --no-install-recommends "${missing[@]}" </dev/null
}

# The modules come from Debian's packages, so Debian's interpreter must see
# them, whichever python3 is first on the PATH.
check_python_modules() {
  "$DESKHOP_PYTHON" "$DESKHOP_ROOT/harness/requirements.py" || die "the Python modules are missing"
}

# apt-cache takes no suite after the name; any entry shows that the source
# index has been fetched.
source_index_has_libpng() {
  apt-cache showsrc libpng1.6 2>/dev/null | grep '^Package: libpng1.6$' >/dev/null
}

# The unpacked source tree in the cache, if there is one.
cached_libpng_tree() {
  local tree
  for tree in "$LIBPNG_CACHE"/libpng1.6-*/; do
    if [[ -f $tree/CMakeLists.txt ]]; then
      printf '%s\n' "${tree%/}"
      return
    fi
  done
}

fetch_libpng_source() {
  local tree
  tree=$(cached_libpng_tree)
  if [[ -n $tree ]]; then
    printf '%s\n' "$tree"
    return
  fi
  if ! has_source_entry || ! source_index_has_libpng; then
    is_root || explain_and_stop
    has_source_entry || write_source_entry
    apt-get "${APT_OPTIONS[@]}" update -qq
  fi
  rm -rf "$LIBPNG_CACHE"
  mkdir -p "$LIBPNG_CACHE"
  local -a sandbox=()
  # apt drops to its own user for downloads, which cannot write into a
  # root-owned build folder; root downloads for itself instead.
  is_root && sandbox=(-o APT::Sandbox::User=root)
  local log="$DESKHOP_BUILD/deps/apt-source.log"
  if ! (cd "$LIBPNG_CACHE" && apt-get source "${sandbox[@]}" "$LIBPNG_SOURCE") </dev/null >"$log" 2>&1; then
    cat "$log" >&2
    die "apt-get source $LIBPNG_SOURCE failed"
  fi
  tree=$(cached_libpng_tree)
  [[ -n $tree ]] || die "apt-get source $LIBPNG_SOURCE gave no source tree"
  printf '%s\n' "$tree"
}

# libpng for the Windows target: static, no tests or tools, against the
# cross zlib, installed where the Windows build looks for it.
ensure_windows_libpng() {
  if [[ -f $LIBPNG_STAMP && -f $LIBPNG_PREFIX/lib/libpng16.a && -f $LIBPNG_PREFIX/include/png.h ]]; then
    return
  fi
  local tree
  tree=$(fetch_libpng_source)
  note "building libpng for Windows from $(basename "$tree")"
  rm -rf "$LIBPNG_BUILD" "$LIBPNG_PREFIX"
  cmake -S "$tree" -B "$LIBPNG_BUILD" -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE="$DESKHOP_ROOT/cmake/mingw-i686.cmake" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$LIBPNG_PREFIX" \
    -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_INCLUDE_DIR="$MINGW_SYSROOT/include" \
    -DZLIB_LIBRARY="$MINGW_SYSROOT/lib/libz.a" >/dev/null
  cmake --build "$LIBPNG_BUILD" -j "$(jobs_count)" >/dev/null
  cmake --install "$LIBPNG_BUILD" >/dev/null
  [[ -f $LIBPNG_PREFIX/lib/libpng16.a && -f $LIBPNG_PREFIX/include/png.h ]] ||
    die "libpng build installed no libpng16.a or png.h into $LIBPNG_PREFIX"
  basename "$tree" >"$LIBPNG_STAMP"
  note "libpng installed in $LIBPNG_PREFIX"
}

# The second Wine: made once per machine, outside the clone.
ensure_wine10_tree() {
  "$DESKHOP_ROOT/scripts/wine10_chroot.sh" --check && return 0
  is_root || die "the Debian 13 tree with Wine 10 is missing or out of date; run $DESKHOP_ROOT/scripts/wine10_chroot.sh as root"
  "$DESKHOP_ROOT/scripts/wine10_chroot.sh"
}

# The Debian 12 tree that the Debian package is tried in, like the one above.
ensure_bookworm_tree() {
  "$DESKHOP_ROOT/scripts/bookworm_chroot.sh" --check && return 0
  is_root || die "the Debian 12 tree is missing or out of date; run $DESKHOP_ROOT/scripts/bookworm_chroot.sh as root"
  "$DESKHOP_ROOT/scripts/bookworm_chroot.sh"
}

ensure_packages
check_python_modules
ensure_windows_libpng
ensure_wine10_tree
ensure_bookworm_tree
