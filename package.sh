#!/usr/bin/env bash
# Builds the Debian package in build-deb/: ./package.sh
# The result is build-deb/tarnwick2_VERSION_ARCH.deb; install it with
#   sudo apt install ./build-deb/tarnwick2_1.0_amd64.deb
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
install_missing_packages
build build-deb -DTARNWICK_BUILD_TESTS=OFF
(cd build-deb && cpack -G DEB)
ls -1 "$PWD"/build-deb/*.deb
