# shellcheck shell=bash
# A Debian tree of the test bed, made with debootstrap outside the clone so
# that every clone on the machine shares it, and brought up to date when its
# list of packages changes. Source after common.sh, with these set:
#
#   TREE_ROOT      where the tree lives
#   TREE_SUITE     the Debian release (bookworm, trixie)
#   TREE_NAME      how the messages name it ("the Debian 13 tree")
#   TREE_PACKAGES  an array: what is installed inside
#
# then call debian_tree_main "$@": no argument makes or refreshes it (needs
# root), --check exits 0 when it is made and current.
#
# Nothing stays mounted in it: every use runs in a private mount namespace
# that binds /proc, /dev, /dev/pts and /sys for as long as the command inside
# runs.

DEBIAN_SOURCES=/etc/apt/sources.list.d/debian.sources

tree_base_mark() { printf '%s\n' "$TREE_ROOT/.deskhop-base"; }
tree_packages_stamp() { printf '%s\n' "$TREE_ROOT/.deskhop-packages"; }

tree_packages_hash() {
  printf '%s\n' "$TREE_SUITE" "${TREE_PACKAGES[@]}" | sha256sum | cut -d' ' -f1
}

tree_is_current() {
  local stamp
  stamp=$(tree_packages_stamp)
  [[ -f $(tree_base_mark) && -f $stamp && $(cat "$stamp") == "$(tree_packages_hash)" ]]
}

# The mirror of the machine's own Debian entry (not its security entry).
debian_mirror() {
  [[ -r $DEBIAN_SOURCES ]] || die "$DEBIAN_SOURCES not found; cannot tell the Debian mirror"
  awk '
    BEGIN { RS = "" }
    /(^|\n)Types:[[:space:]]*deb([[:space:]]|$)/ && !/Suites:[^\n]*-security/ {
      if (match($0, /URIs:[[:space:]]*[^[:space:]]+/)) {
        uri = substr($0, RSTART, RLENGTH); sub(/URIs:[[:space:]]*/, "", uri); print uri; exit
      }
    }' "$DEBIAN_SOURCES"
}

# Runs a command inside the tree with the kernel's file systems bound in, in
# a mount namespace of its own, so that the binds end with the command.
in_tree() {
  unshare --mount --propagation private -- bash -c '
    set -e
    root=$1; shift
    mount --rbind /proc "$root/proc"
    mount --rbind /sys "$root/sys"
    mount --rbind /dev "$root/dev"
    mount --bind /dev/pts "$root/dev/pts"
    exec chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
      DEBIAN_FRONTEND=noninteractive LANG=C.UTF-8 "$@"' in_tree "$TREE_ROOT" "$@"
}

make_tree_base() {
  local mirror
  mirror=$(debian_mirror)
  [[ -n $mirror ]] || die "no Debian mirror in $DEBIAN_SOURCES"
  note "making $TREE_NAME in $TREE_ROOT from $mirror (several minutes)"
  rm -rf "$TREE_ROOT"
  mkdir -p "$(dirname "$TREE_ROOT")"
  debootstrap --variant=minbase "$TREE_SUITE" "$TREE_ROOT" "$mirror" >"$TREE_ROOT.debootstrap.log" 2>&1 ||
    { tail -20 "$TREE_ROOT.debootstrap.log" >&2; die "debootstrap $TREE_SUITE failed"; }
  in_tree dpkg --add-architecture i386
  touch "$(tree_base_mark)"
}

install_tree_packages() {
  note "installing into $TREE_NAME: ${TREE_PACKAGES[*]}"
  rm -f "$(tree_packages_stamp)"
  in_tree apt-get update -qq
  in_tree apt-get install -y -qq --no-install-recommends "${TREE_PACKAGES[@]}" </dev/null
  # The Chinese locale that the box's texts are tried under.
  in_tree bash -c 'grep -qx "zh_CN.UTF-8 UTF-8" /etc/locale.gen ||
    { echo "zh_CN.UTF-8 UTF-8" >>/etc/locale.gen; locale-gen >/dev/null; }'
  in_tree apt-get clean
  tree_packages_hash >"$(tree_packages_stamp)"
}

debian_tree_main() {
  if [[ ${1:-} == --check ]]; then
    tree_is_current
    return
  fi
  tree_is_current && return 0
  [[ $(id -u) -eq 0 ]] || die "making $TREE_NAME in $TREE_ROOT needs root"
  mkdir -p "$(dirname "$TREE_ROOT")"
  # Two set-ups at once make the tree once.
  exec 9>"$TREE_ROOT.lock"
  flock 9
  tree_is_current && return 0
  [[ -f $(tree_base_mark) ]] || make_tree_base
  install_tree_packages
  note "$TREE_NAME in $TREE_ROOT is ready: $(in_tree wine --version)"
}
