#!/usr/bin/env bash
# By hand, as root: installs the Debian package into a clean Debian 12 root made with
# debootstrap, with apt resolving its dependencies from the archive but leaving out the
# recommended packages, and checks that both programs start there and that the window's file
# dialog is Japanese. Needs the network to a Debian mirror and a few hundred megabytes.
#   sudo packaging/check_deb_in_clean_root.sh [PACKAGE.deb]     (default: what ./package.sh built)
# See clean_root.sh for MIRROR, ROOT_CACHE and KEEP_ROOT.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/clean_root.sh"
deb=$(built_file "${1:-}" "_$(dpkg --print-architecture).deb")

make_root
cp "$deb" "$root/tmp/"
# What the package needs must be in Depends: Recommends may be left out, as here.
in_root apt-get install -y -qq --no-install-recommends "/tmp/$(basename "$deb")" >/dev/null

check "tarnwick2-cli --version runs" test "$(in_root tarnwick2-cli --version)" = "Tarnwick2 Version 1.0"
check "tarnwick2-cli reads an empty build" in_root tarnwick2-cli total -
check "every library of the window and its platform plugins is there" \
  sh -c "! chroot '$root' sh -c 'ldd /usr/bin/tarnwick2 /usr/lib/*/qt6/plugins/platforms/*.so' | grep 'not found'"
# The window keeps running until it is closed; offscreen it runs until the timeout ends it.
check "the window starts (offscreen) and keeps running" \
  sh -c "chroot '$root' env -i QT_QPA_PLATFORM=offscreen timeout 5 /usr/bin/tarnwick2; [ \$? -eq 124 ]"
check "the Japanese font is installed" test -f "$root/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf"
check "Qt's Japanese translations are installed" test -f "$root/usr/share/qt6/translations/qtbase_ja.qm"
check "man pages are installed" test -f "$root/usr/share/man/man1/tarnwick2.1.gz" -a -f "$root/usr/share/man/man1/tarnwick2-cli.1.gz"

# The file dialog as a player sees it, in a desktop session of the root's own: the session's
# tools come after the package, so they cannot bring in what it lacks.
in_root apt-get install -y -qq --no-install-recommends xvfb xauth dbus at-spi2-core python3-pyatspi xdotool >/dev/null
mkdir "$root/checks"
cp "$top"/packaging/tests/{run_in_session.sh,check_dialog_texts.sh,a11y.py} "$root/checks/"
check "the file dialog's buttons are Japanese" \
  in_root /checks/run_in_session.sh /checks/check_dialog_texts.sh /usr/bin/tarnwick2

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
echo "the package installs and runs on a clean Debian 12 root"
