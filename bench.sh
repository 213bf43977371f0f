#!/usr/bin/env bash
# Builds the benchmarks in build-bench/ and prints one table: every figure is a ratio of two
# measurements taken side by side in the same run. Start-up is measured on the offscreen
# platform and under an Xvfb X server that this script starts for the run.
#   ./bench.sh [Google Benchmark options, such as --benchmark_filter=Reader]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

start_xvfb() {
  local display_file
  display_file=$(mktemp)
  # Xvfb picks a free display and writes its number once it takes connections.
  Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp >"$display_file" 2>/dev/null &
  XVFB_PID=$!
  trap 'kill "$XVFB_PID" 2>/dev/null || true' EXIT
  for _ in $(seq 100); do
    [ -s "$display_file" ] && break
    sleep 0.1
  done
  TW_BENCH_X_DISPLAY=":$(head -n 1 "$display_file")"
  export TW_BENCH_X_DISPLAY
  rm -f "$display_file"
}

# The build, progress and any skipped benchmark go to standard error, the table alone to
# standard output.
run_benchmarks() {
  build build-bench -DTARNWICK_BUILD_TESTS=OFF -DTARNWICK_BUILD_BENCH=ON >&2
  ./build-bench/bench/tarnwick2_bench "$@"
}

install_missing_packages packages.txt packages-test.txt
start_xvfb
run_benchmarks "$@"
