#!/usr/bin/env bash
# Builds the Debian package with debhelper (debian/) and puts it in build-deb/: ./package.sh
# The result is build-deb/tarnwick2_VERSION_ARCH.deb; install it with
#   sudo apt install ./build-deb/tarnwick2_1.0_amd64.deb
# The build runs in a copy of the source, so the tree stays as it is; build folders and the
# repository's own data are left out of that copy.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
install_missing_packages

version=$(dpkg-parsechangelog -S Version)
deb=tarnwick2_${version}_$(dpkg --print-architecture).deb
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/tarnwick2-$version"
tar -c --exclude='./build*' --exclude=./.git --exclude='*.swp' . | tar -x -C "$work/tarnwick2-$version"
# noddebs: the detached debugging symbols are no part of what the README hands out.
(cd "$work/tarnwick2-$version" &&
  DEB_BUILD_OPTIONS="noddebs parallel=$(nproc) ${DEB_BUILD_OPTIONS:-}" dpkg-buildpackage -us -uc -b) \
  >"$work/build.log" 2>&1 || { tail -n 60 "$work/build.log" >&2; exit 1; }
mkdir -p build-deb
cp "$work/build.log" build-deb/dpkg-buildpackage.log
mv "$work/$deb" build-deb/
ls -1 "$PWD/build-deb/$deb"
