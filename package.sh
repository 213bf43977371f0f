#!/usr/bin/env bash
# Builds the Debian package with debhelper (debian/) and puts it in build-deb/: ./package.sh
# The result is build-deb/tarnwick2_VERSION_ARCH.deb; install it with
#   sudo apt install ./build-deb/tarnwick2_1.0_amd64.deb
# Beside it stay the source package (.dsc and its tarball), the .buildinfo and the .changes,
# for lintian and for a build in a clean root, and build-inputs.txt: the files outside the
# source that the build read (headers, libraries, CMake package files), which the Build-Depends
# must provide. The build runs in a copy of the source, so the tree stays as it is; build
# folders and the repository's own data are left out of that copy.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
install_missing_packages packages.txt packages-deb.txt

version=$(dpkg-parsechangelog -S Version)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source_dir=$work/tarnwick2-$version
mkdir "$source_dir"
tar -c --exclude='./build*' --exclude=./.git --exclude='*.swp' . | tar -x -C "$source_dir"
# noddebs: the detached debugging symbols are no part of what the README hands out.
(cd "$source_dir" &&
  DEB_BUILD_OPTIONS="noddebs parallel=$(nproc) ${DEB_BUILD_OPTIONS:-}" dpkg-buildpackage -us -uc) \
  >"$work/build.log" 2>&1 || { tail -n 60 "$work/build.log" >&2; exit 1; }

mkdir -p build-deb
rm -f build-deb/tarnwick2_* build-deb/build-inputs.txt
cp "$work/build.log" build-deb/dpkg-buildpackage.log
packaging/build_inputs.sh "$source_dir" "$source_dir/obj-$(dpkg-architecture -q DEB_HOST_GNU_TYPE)" \
  >build-deb/build-inputs.txt
mv "$work"/tarnwick2_"$version"* build-deb/
ls -1 "$PWD"/build-deb/tarnwick2_*
