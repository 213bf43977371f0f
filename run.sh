#!/usr/bin/env bash
# Builds the planner and starts it: ./run.sh [build.moe]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
install_missing_packages packages.txt
build build -DTARNWICK_BUILD_TESTS=OFF -DTARNWICK_BUILD_BENCH=OFF
exec ./build/app/tarnwick2 "$@"
