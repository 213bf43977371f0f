#!/usr/bin/env bash
# Builds everything and runs every test headless (Qt's offscreen platform); then the whole
# suite again built with AddressSanitizer and UndefinedBehaviorSanitizer; then each fuzz
# target for a few seconds over its seed corpus. Any failure, sanitizer report or fuzzer
# finding fails the run.
#   TW_BUILD_DIR   build folder (default build; the others are its name with -asan, -fuzz)
#   TW_FUZZ_SECONDS  time for each fuzz target (default 8)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

BUILD_DIR=${TW_BUILD_DIR:-build}
FUZZ_SECONDS=${TW_FUZZ_SECONDS:-8}

# Each fuzz target with its seed corpus under tests/fuzz/corpus/.
FUZZ_TARGETS=(
  build_reader_fuzz:build_file
  round_trip_fuzz:build_file
  value_commit_fuzz:value_text
  export_fuzz:export_record
)

run_tests() {
  build "$BUILD_DIR" -DTARNWICK_BUILD_TESTS=ON
  QT_QPA_PLATFORM=offscreen ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)"
}

# Every report ends the process that made it with an error, so the test fails. The test
# executables already run while building, to list their tests, hence the options for both.
run_sanitized_tests() {
  local dir="$BUILD_DIR-asan"
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0"
  build "$dir" -DTARNWICK_BUILD_TESTS=ON -DTARNWICK_SANITIZE=ON -DTARNWICK_BUILD_BENCH=OFF
  QT_QPA_PLATFORM=offscreen ctest --test-dir "$dir" --output-on-failure -j "$(nproc)"
  unset ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS
}

# New inputs a fuzzer finds go to a scratch corpus in the build folder, what breaks a rule to
# crashes/ there; a finding is added to tests/fuzz/corpus/ by hand once it is understood.
run_fuzzers() {
  local dir="$BUILD_DIR-fuzz"
  cmake -S tests/fuzz -B "$dir" -G "Unix Makefiles" -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
  cmake --build "$dir" -j "$(nproc)"
  mkdir -p "$dir/crashes"
  local entry target corpus
  for entry in "${FUZZ_TARGETS[@]}"; do
    target=${entry%%:*}
    corpus=${entry##*:}
    mkdir -p "$dir/found/$target"
    echo "Fuzzing $target for $FUZZ_SECONDS s"
    "$dir/$target" -max_total_time="$FUZZ_SECONDS" -max_len=4096 -timeout=10 \
      -artifact_prefix="$dir/crashes/$target-" "$dir/found/$target" "tests/fuzz/corpus/$corpus" \
      2>"$dir/$target.log" || { tail -n 40 "$dir/$target.log"; return 1; }
  done
}

install_missing_packages
run_tests
run_sanitized_tests
run_fuzzers
