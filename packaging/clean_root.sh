#!/usr/bin/env bash
# Shared by the checks in a clean Debian 12 root (sourced, as root): makes a minimal root with
# debootstrap from the Debian mirror apt is configured with, runs commands in it, and removes
# it when the check ends.
#   MIRROR=...     another mirror
#   ROOT_CACHE=F   keep the downloaded base system in the tarball F and use it again
#   KEEP_ROOT=1    keep the root for a look around
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
[ "$(id -u)" -eq 0 ] || { echo "run as root: debootstrap and chroot need it" >&2; exit 2; }
command -v debootstrap >/dev/null || { echo "install debootstrap first" >&2; exit 2; }

# The first mirror of Debian 12's main archive among apt's sources here.
configured_mirror() {
  apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' 'Identifier: Packages' |
    awk '$2 == "bookworm" && $3 == "main" { print $1; exit }'
}
mirror=${MIRROR:-$(configured_mirror)}
[ -n "$mirror" ] || { echo "no Debian 12 mirror among apt's sources: set MIRROR" >&2; exit 2; }

# The file given on the command line, or the one of ./package.sh's that ends in SUFFIX.
built_file() {  # GIVEN SUFFIX
  local file=${1:-$top/build-deb/tarnwick2_$(cd "$top" && dpkg-parsechangelog -S Version)$2}
  [ -f "$file" ] || { echo "no $file: run ./package.sh first" >&2; exit 2; }
  realpath "$file"
}

root=$(mktemp -d /var/tmp/tarnwick2-root.XXXXXX)
# Open to all, as / is: apt's downloader and man-db work as users of their own.
chmod 755 "$root"
remove_root() {
  local mount
  for mount in dev/pts proc; do
    if mountpoint -q "$root/$mount"; then umount "$root/$mount"; fi
  done
  [ "${KEEP_ROOT:-0}" = 1 ] && echo "root kept in $root" || rm -rf --one-file-system "$root"
  return 0
}
trap remove_root EXIT

make_root() {
  local tarball=()
  if [ -n "${ROOT_CACHE:-}" ]; then
    [ -s "$ROOT_CACHE" ] || debootstrap --variant=minbase --make-tarball="$ROOT_CACHE" bookworm "$root/cache" "$mirror"
    rm -rf "$root/cache"
    tarball=(--unpack-tarball="$(realpath "$ROOT_CACHE")")
  fi
  debootstrap --variant=minbase "${tarball[@]}" bookworm "$root" "$mirror" >"$root.log" 2>&1 ||
    { tail -n 30 "$root.log" >&2; rm -f "$root.log"; return 1; }
  rm -f "$root.log"
  cat >"$root/etc/apt/sources.list" <<SOURCES
deb $mirror bookworm main
deb $mirror bookworm-updates main
SOURCES
  mount -t proc proc "$root/proc"
  mount -t devpts devpts "$root/dev/pts"
  in_root apt-get update -qq
}

in_root() {
  chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
    DEBIAN_FRONTEND=noninteractive "$@"
}

failures=0
check() {  # WHAT COMMAND...
  local what=$1
  shift
  if "$@"; then echo "ok: $what"; else echo "FAIL: $what" >&2; failures=$((failures + 1)); fi
}
