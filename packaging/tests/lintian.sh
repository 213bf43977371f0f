#!/usr/bin/env bash
# Debian's package checker on the package, down to its pedantic and experimental notes: it
# must have nothing to say. A note that stays is mended, or overridden in
# debian/tarnwick2.lintian-overrides with its reason. lintian warns whenever it runs as root,
# so as root it runs as user nobody on a copy of the package.
#   lintian.sh PACKAGE.deb
set -euo pipefail
deb=$1
here=$(cd "$(dirname "$0")" && pwd)
checker=(lintian --pedantic --info --display-experimental --fail-on error,warning,info,pedantic,experimental)
if [ "$(id -u)" -eq 0 ]; then
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  cp "$deb" "$scratch/"
  chown -R 65534:65534 "$scratch"
  deb=$scratch/$(basename "$deb")
  checker=(setpriv --reuid=65534 --regid=65534 --clear-groups env HOME="$scratch" "${checker[@]}")
fi
"$here/silent.sh" "${checker[@]}" "$deb"
