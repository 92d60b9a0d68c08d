#!/usr/bin/env bash
# Checks that a release zip holds exactly the build of the commit that its
# program names, and who signed it, and that the Debian package and the
# Windows installer published beside it hold that program too:
#
#   scripts/verify_release.sh [--ca-file FILE] [--source REPO] [--reference DIR] ZIP
#
#  1. the checksums in SHA256SUMS, beside ZIP, against the zip and its files;
#  2. deskhop.exe's Authenticode signature, when it has one, against the
#     certificates in --ca-file (the system's trusted ones by default), and
#     the signer that it names;
#  3. the commit in deskhop.exe's version resource;
#  4. that commit, cloned from --source (by default the repository that holds
#     this script) into a new folder and built there; with --reference, the
#     files in DIR instead, as a build of that commit installs them;
#  5. every file of the zip against that build: deskhop.exe with its
#     signature removed, and the build with the zip's signature attached
#     again, which shows bytes smuggled in beside the signature;
#  6. each package that SHA256SUMS lists beside the zip: the Debian package
#     (.deb) byte for byte, and the Windows installer (.msi) by its tables,
#     streams and files (release/msi_contents.py: wixl writes a new package
#     code and the build's time into each one) and its signature, against
#     what that commit's release scripts make of the zip's deskhop.exe.
#
# Prints "deskhop.exe in this zip is the build of commit X, signed by Y" and
# a line for each package, and exits 0, or says where the release differs
# and exits 1.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"
source "$DESKHOP_ROOT/scripts/lib/build_trees.sh"

PROGRAM=deskhop.exe

usage() { die "usage: $0 [--ca-file FILE] [--source REPO] [--reference DIR] ZIP"; }

ca_file=/etc/ssl/certs/ca-certificates.crt
source_repo="$DESKHOP_ROOT"
reference=""
while (($#)); do
  case "$1" in
    --ca-file) ca_file="${2:?}" && shift 2 ;;
    --source) source_repo="${2:?}" && shift 2 ;;
    --reference) reference="${2:?}" && shift 2 ;;
    -*) usage ;;
    *) break ;;
  esac
done
(($# == 1)) || usage
zip="$1"
[[ -f $zip ]] || die "no such zip: $zip"
zip_name=$(basename "$zip")
release_folder=$(dirname "$zip")
sums="$release_folder/SHA256SUMS"
[[ -f $sums ]] || die "no SHA256SUMS beside $zip_name"

work=$(mktemp -d "${TMPDIR:-/tmp}/deskhop-verify.XXXXXX")
at_exit "rm -rf '$work'"
unpacked="$work/zip"
"$DESKHOP_PYTHON" -m zipfile -e "$zip" "$unpacked" || die "$zip_name is not a zip archive"
exe="$unpacked/$PROGRAM"
[[ -f $exe ]] || die "$zip_name holds no $PROGRAM"

# --- 1. checksums -------------------------------------------------------------
# Every line must hold, and the zip and the program must each have one.
check_sums() {
  local digest name path line_number=0 bad=0
  local -A listed=()
  while IFS= read -r line || [[ -n $line ]]; do
    line_number=$((line_number + 1))
    if [[ ! $line =~ ^([0-9a-f]{64})\ [\ *](.+)$ ]]; then
      note "SHA256SUMS line $line_number is not a checksum and a file name: $line"
      bad=1
      continue
    fi
    digest="${BASH_REMATCH[1]}" name="${BASH_REMATCH[2]}"
    listed[$name]=1
    if [[ $name == "$zip_name" ]]; then
      path="$zip"
    elif [[ $name != */* && -f $unpacked/$name ]]; then
      path="$unpacked/$name"
    elif [[ $name =~ ^deskhop[-_][^/]+\.(deb|msi)$ && -f $release_folder/$name ]]; then
      path="$release_folder/$name"
      published_packages+=("$path")
    else
      note "SHA256SUMS line $line_number names $name, which is neither the zip nor in it"
      bad=1
      continue
    fi
    if [[ $(sha256sum <"$path" | cut -d' ' -f1) != "$digest" ]]; then
      note "SHA256SUMS line $line_number: the checksum of $name does not match"
      bad=1
    fi
  done <"$sums"
  for name in "$zip_name" "$PROGRAM"; do
    if [[ -z ${listed[$name]:-} ]]; then
      note "SHA256SUMS has no line for $name"
      bad=1
    fi
  done
  ((bad == 0)) || die "the checksums in SHA256SUMS do not hold"
}
published_packages=()
check_sums

# --- 2. signature ------------------------------------------------------------
signature="$work/signature.der"
signer=""
# The first subject after this heading, in osslsigncode's verify report, is
# the signer's.
signer_of() { sed -n "/Signer's certificate:/,\${/Subject: /{s/^[[:space:]]*Subject: //p;q}}"; }

if osslsigncode extract-signature -in "$exe" -out "$signature" >/dev/null 2>&1; then
  if ! report=$(osslsigncode verify -CAfile "$ca_file" -in "$exe" 2>&1); then
    printf '%s\n' "$report" | grep -Ei 'mismatch|fail|error' >&2 || true
    die "the signature of $PROGRAM does not verify against $ca_file"
  fi
  signer=$(signer_of <<<"$report")
  [[ -n $signer ]] || die "the signature of $PROGRAM verifies but osslsigncode named no signer"
  unsigned="$work/unsigned.exe"
  osslsigncode remove-signature -in "$exe" -out "$unsigned" >/dev/null ||
    die "osslsigncode could not remove the signature of $PROGRAM"
else
  unsigned="$exe"
fi

# --- 3. the commit -----------------------------------------------------------
note_text=$("$DESKHOP_PYTHON" "$DESKHOP_ROOT/release/pe_image.py" "$unsigned" Comments) ||
  die "$PROGRAM names no commit in its version resource"
[[ $note_text =~ ^Built\ from\ commit\ ([0-9a-f]{40})$ ]] ||
  die "$PROGRAM names no commit to rebuild; its version resource says: $note_text"
commit="${BASH_REMATCH[1]}"

# --- 4. the build of that commit ---------------------------------------------
rebuild() {
  local tree="$work/source" log="$work/rebuild.log"
  note "rebuilding commit $commit from a clean clone of $source_repo"
  git clone --quiet --no-checkout "$source_repo" "$tree" ||
    die "cannot clone $source_repo"
  git -C "$tree" checkout --quiet --detach "$commit" 2>/dev/null ||
    die "commit $commit is not in $source_repo; fetch it there or name another with --source"
  # The libpng that the set-up builds for this machine is the one the
  # release links.
  "$DESKHOP_ROOT/scripts/setup.sh"
  if ! {
    cmake -S "$tree" -B "$tree/build/win32" \
      -DCMAKE_TOOLCHAIN_FILE="$tree/cmake/mingw-i686.cmake" \
      -DDESKHOP_DEPS_PREFIX="$DESKHOP_BUILD/deps/win32" &&
      build_tree "$tree/build/win32" deskhop &&
      cmake --install "$tree/build/win32" --prefix "$work/reference"
  } >"$log" 2>&1; then
    tail -n 30 "$log" >&2
    die "the build of commit $commit failed; its log is above"
  fi
  reference="$work/reference"
  packages_source="$tree"
}
# The release scripts that made the packages: the clone's, or with
# --reference this tree's.
packages_source="$DESKHOP_ROOT"
if [[ -z $reference ]]; then
  rebuild
fi
[[ -f $reference/$PROGRAM ]] || die "no $PROGRAM in $reference"

# --- 5. comparison -----------------------------------------------------------
# Where two files first differ, as cmp says it ("byte B, line L"), and how
# many bytes differ.
where_differ() {
  local first count
  # cmp reports a difference with its exit status, which is no failure here.
  first=$(cmp "$1" "$2" 2>&1 | sed -n 's/.* differ: //p;s/^cmp: //p' || true)
  count=$(cmp -l "$1" "$2" 2>/dev/null | wc -l || true)
  printf '%s; %s bytes differ, sizes %s and %s' "$first" "$count" "$(stat -c %s "$1")" "$(stat -c %s "$2")"
}

entries_of() { (cd "$1" && find . -type f -printf '%P\n' | LC_ALL=C sort); }

build_of="the build of commit $commit"
differences=0
differs() {
  note "$*"
  differences=$((differences + 1))
}

while IFS= read -r name; do
  differs "the zip holds $name, which $build_of does not"
done < <(LC_ALL=C comm -23 <(entries_of "$unpacked") <(entries_of "$reference"))
while IFS= read -r name; do
  differs "the zip lacks $name, which $build_of holds"
done < <(LC_ALL=C comm -13 <(entries_of "$unpacked") <(entries_of "$reference"))

while IFS= read -r name; do
  if [[ $name == "$PROGRAM" ]]; then
    continue
  fi
  if ! cmp -s "$unpacked/$name" "$reference/$name"; then
    differs "$name differs from $build_of: $(where_differ "$unpacked/$name" "$reference/$name")"
  fi
done < <(LC_ALL=C comm -12 <(entries_of "$unpacked") <(entries_of "$reference"))

if ! cmp -s "$unsigned" "$reference/$PROGRAM"; then
  differs "$PROGRAM${signer:+ with its signature removed} differs from $build_of:" \
    "$(where_differ "$unsigned" "$reference/$PROGRAM")"
elif [[ -n $signer ]]; then
  resigned="$work/resigned.exe"
  osslsigncode attach-signature -sigin "$signature" -CAfile "$ca_file" \
    -in "$reference/$PROGRAM" -out "$resigned" >/dev/null 2>&1 ||
    die "osslsigncode could not attach the signature of $PROGRAM to $build_of"
  if ! cmp -s "$exe" "$resigned"; then
    differs "$PROGRAM holds bytes beside its signature that $build_of with that signature" \
      "does not: $(where_differ "$exe" "$resigned")"
  fi
fi

((differences == 0)) || die "$zip_name is not the build of commit $commit"

# --- 6. the packages beside the zip -------------------------------------------
version=$("$DESKHOP_PYTHON" "$DESKHOP_ROOT/release/pe_image.py" "$unsigned" FileVersion) ||
  die "$PROGRAM names no version in its version resource"
commit_time=$(git -C "$packages_source" show -s --format=%ct "$commit" 2>/dev/null ||
  git -C "$packages_source" log -1 --format=%ct)
remade="$work/remade"
package_lines=()

check_deb() {
  local deb="$1" name
  name=$(basename "$deb")
  mkdir -p "$work/deb"
  dpkg-deb -x "$deb" "$work/deb" 2>/dev/null || { differs "$name is not a Debian package"; return; }
  if ! cmp -s "$work/deb/usr/share/games/deskhop/$PROGRAM" "$exe"; then
    differs "the $PROGRAM in $name is not the zip's"
    return
  fi
  bash "$packages_source/release/debian/make_deb.sh" "$exe" "$version" "$commit_time" \
    "$packages_source/assets/icons" "$remade" 2>/dev/null || die "commit $commit's scripts made no Debian package"
  if ! cmp -s "$deb" "$remade/$name"; then
    differs "$name differs from the package that commit $commit makes of the zip's $PROGRAM:" \
      "$(where_differ "$deb" "$remade/$name")"
    return
  fi
  package_lines+=("$name holds that $PROGRAM and is what commit $commit makes of it")
}

check_msi() {
  local msi="$1" name held
  name=$(basename "$msi")
  if osslsigncode extract-signature -in "$msi" -out "$work/msi-signature.der" >/dev/null 2>&1; then
    osslsigncode verify -CAfile "$ca_file" -in "$msi" >/dev/null 2>&1 ||
      { differs "the signature of $name does not verify against $ca_file"; return; }
  fi
  mkdir -p "$work/msi"
  msiextract -C "$work/msi" "$msi" >/dev/null 2>&1 || { differs "$name is not a Windows installer"; return; }
  if ! cmp -s "$work/msi/Program Files/deskhop/$PROGRAM" "$exe"; then
    differs "the $PROGRAM in $name is not the zip's"
    return
  fi
  # The installer made again unsigned: the signature's streams are left out
  # of the comparison.
  bash "$packages_source/release/windows/make_msi.sh" "$exe" "$unpacked/README.txt" \
    "$packages_source/assets/deskhop.ico" "$version" "$commit_time" "$remade" 2>/dev/null || die "commit $commit's scripts made no Windows installer"
  if ! held=$("$DESKHOP_PYTHON" "$DESKHOP_ROOT/release/msi_contents.py" "$msi" "$remade/$name"); then
    differs "$name differs from the installer that commit $commit makes of the zip's $PROGRAM: ${held//$'\n'/, }"
    return
  fi
  package_lines+=("$name holds that $PROGRAM and, but for its package code and times, is what commit $commit makes of it")
}

for package in "${published_packages[@]}"; do
  case "$package" in
    *.deb) check_deb "$package" ;;
    *.msi) check_msi "$package" ;;
  esac
done
((differences == 0)) || die "the packages beside $zip_name are not what commit $commit makes"

if [[ -n $signer ]]; then
  echo "$PROGRAM in this zip is the build of commit $commit, signed by $signer"
else
  echo "$PROGRAM in this zip is the build of commit $commit, unsigned"
fi
if ((${#package_lines[@]})); then
  printf '%s\n' "${package_lines[@]}"
fi
