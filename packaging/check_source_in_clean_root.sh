#!/usr/bin/env bash
# By hand, as root: builds the source package that ./package.sh made in a clean Debian 12 root
# that holds nothing but a minimal system, build-essential and the package's Build-Depends as
# apt resolves them, so that a dependency missing from debian/control fails the build. Needs
# the network to a Debian mirror and about a gigabyte. (./test.sh checks the same faster:
# check_build_depends.py against the files the build read.)
#   packaging/check_source_in_clean_root.sh [SOURCE.dsc]     (default: what ./package.sh built)
# See clean_root.sh for MIRROR, ROOT_CACHE and KEEP_ROOT.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/clean_root.sh"
dsc=$(built_file "${1:-}" .dsc)

make_root
mkdir "$root/build"
# The .dsc names its tarball after "Files:"; both stand side by side.
cp "$dsc" $(sed -n '/^Files:/,/^[^ ]/{s/^ .* / /p}' "$dsc" | sed "s|^ |$(dirname "$dsc")/|") "$root/build/"
in_root apt-get install -y -qq --no-install-recommends build-essential >/dev/null
in_root sh -c "cd /build && dpkg-source -x $(basename "$dsc") source"
# apt installs what the unpacked source's debian/control asks for, and nothing else.
in_root apt-get build-dep -y -qq --no-install-recommends /build/source >/dev/null
check "dpkg-checkbuilddeps finds the Build-Depends installed" in_root sh -c 'cd /build/source && dpkg-checkbuilddeps'
build() {
  in_root sh -c 'cd /build/source && DEB_BUILD_OPTIONS="noddebs parallel=6" dpkg-buildpackage -us -uc -b' \
    >"$root/build/log" 2>&1 || { tail -n 40 "$root/build/log" >&2; return 1; }
}
check "the package builds from its Build-Depends alone" build
check "the build made the package" sh -c "ls '$root'/build/tarnwick2_*.deb >/dev/null"

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
echo "the source package builds in a clean Debian 12 root from its Build-Depends"
