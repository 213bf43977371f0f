#!/usr/bin/env bash
# By hand, as root: installs the Debian package into a clean Debian 12 root made with
# debootstrap, with apt resolving its dependencies from the archive, and checks that both
# programs start there. Needs the network to a Debian mirror and a few hundred megabytes.
#   sudo packaging/check_deb_in_clean_root.sh [PACKAGE.deb]     (default: what ./package.sh built)
# MIRROR=... chooses the mirror; KEEP_ROOT=1 keeps the root for a look around.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
deb=$(realpath "${1:-build-deb/tarnwick2_1.0_$(dpkg --print-architecture).deb}")
mirror=${MIRROR:-http://deb.debian.org/debian}
[ "$(id -u)" -eq 0 ] || { echo "run as root: debootstrap and chroot need it" >&2; exit 2; }
[ -f "$deb" ] || { echo "no package $deb: run ./package.sh first" >&2; exit 2; }
command -v debootstrap >/dev/null || { echo "install debootstrap first" >&2; exit 2; }

root=$(mktemp -d /var/tmp/tarnwick2-root.XXXXXX)
cleanup() {
  mountpoint -q "$root/proc" && umount "$root/proc"
  [ "${KEEP_ROOT:-0}" = 1 ] && echo "root kept in $root" || rm -rf "$root"
  return 0
}
trap cleanup EXIT

debootstrap --variant=minbase bookworm "$root" "$mirror"
cat >"$root/etc/apt/sources.list" <<SOURCES
deb $mirror bookworm main
deb $mirror bookworm-updates main
SOURCES
mount -t proc proc "$root/proc"
cp "$deb" "$root/tmp/"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"; }
in_root apt-get update -qq
# As a player installs it: with the recommended packages.
in_root apt-get install -y -qq "/tmp/$(basename "$deb")"

failures=0
check() {
  local what=$1
  shift
  if "$@"; then echo "ok: $what"; else echo "FAIL: $what" >&2; failures=$((failures + 1)); fi
}
check "tarnwick2-cli --version runs" test "$(in_root tarnwick2-cli --version)" = "Tarnwick2 Version 1.0"
check "tarnwick2-cli reads an empty build" in_root tarnwick2-cli total -
check "every library of the window and its platform plugins is there" \
  sh -c "! chroot '$root' sh -c 'ldd /usr/bin/tarnwick2 /usr/lib/*/qt6/plugins/platforms/*.so' | grep 'not found'"
# The window keeps running until it is closed; offscreen it runs until the timeout ends it.
check "the window starts (offscreen) and keeps running" \
  sh -c "chroot '$root' env -i QT_QPA_PLATFORM=offscreen timeout 5 /usr/bin/tarnwick2; [ \$? -eq 124 ]"
check "the Japanese font is installed" in_root sh -c 'fc-list 2>/dev/null | grep -qi ipag || ls /usr/share/fonts/opentype/ipafont-gothic/ipag*.ttf >/dev/null'
check "Qt's Japanese translations are installed" sh -c "ls '$root'/usr/share/qt6/translations/qtbase_ja.qm >/dev/null"
check "man pages are installed" test -f "$root/usr/share/man/man1/tarnwick2.1.gz" -a -f "$root/usr/share/man/man1/tarnwick2-cli.1.gz"

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
echo "the package installs and runs on a clean Debian 12 root"
