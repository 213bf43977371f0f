#!/usr/bin/env bash
# Builds everything and runs every test headless (Qt's offscreen platform); then the whole
# suite again built with AddressSanitizer and UndefinedBehaviorSanitizer; then each fuzz
# target for a few seconds over its seed corpus; then tarnwick2-cli.exe and the Qt-free suites
# are cross-built for Windows and run under wine, and compared with the Linux tool; then the
# window of tarnwick2.exe is driven under wine on an X server of its own, and the files it saves
# and exports from a table of key scripts are compared with the Linux window's; then the Debian
# package is built and checked, its build against its Build-Depends, and by lintian too where it
# is installed. Any failure, sanitizer report or fuzzer finding fails the run, which still goes
# on to the end and closes with one line: "N passed, N failed".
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

passed=0
failed=0
summary=()

# Runs a command in a subshell with errexit on and keeps its exit status in step_status,
# without ending this script. (Called as a condition, errexit would be off inside.)
guarded() {
  set +e
  (
    set -e
    "$@"
  )
  step_status=$?
  set -e
}

# Runs one check of a group and counts it as passed or failed; the run goes on either way.
group_passed=0
group_total=0
run_step() {  # COMMAND...
  guarded "$@"
  group_total=$((group_total + 1))
  if [ "$step_status" -eq 0 ]; then
    passed=$((passed + 1))
    group_passed=$((group_passed + 1))
  else
    failed=$((failed + 1))
  fi
}

end_group() {  # NAME
  summary+=("$1 $group_passed/$group_total")
  group_passed=0
  group_total=0
}

# Runs a suite (build and ctest) and counts its tests from ctest's closing line; a suite that
# stops before ctest's count, as on a failed build, counts as one failure.
run_suite() {  # NAME DIR COMMAND...
  local name=$1 log=$2/ctest.log line total fails
  shift 2
  rm -f "$log"
  guarded "$@"
  line=$(grep -Eo '[0-9]+ tests? failed out of [0-9]+' "$log" 2>/dev/null | tail -n 1 || true)
  if [ -z "$line" ]; then
    failed=$((failed + 1))
    summary+=("$name did not run")
    return
  fi
  fails=${line%% *}
  total=${line##* }
  # A suite that fails after a clean count, as on a sanitizer report at exit, is one more.
  [ "$step_status" -eq 0 ] || [ "$fails" -ne 0 ] || fails=1 total=$((total + 1))
  passed=$((passed + total - fails))
  failed=$((failed + fails))
  summary+=("$name $((total - fails))/$total")
}

run_tests() {
  build "$BUILD_DIR" -DTARNWICK_BUILD_TESTS=ON
  QT_QPA_PLATFORM=offscreen ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)" |
    tee "$BUILD_DIR/ctest.log"
}

# Every report ends the process that made it with an error, so the test fails. The test
# executables already run while building, to list their tests, hence the options for both.
run_sanitized_tests() {
  local dir="$BUILD_DIR-asan"
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0"
  build "$dir" -DTARNWICK_BUILD_TESTS=ON -DTARNWICK_SANITIZE=ON -DTARNWICK_BUILD_BENCH=OFF
  QT_QPA_PLATFORM=offscreen ctest --test-dir "$dir" --output-on-failure -j "$(nproc)" | tee "$dir/ctest.log"
}

# The Windows tool and its suites under wine, against the Linux tool built above.
run_windows_tests() {
  TW_WIN_BUILD_DIR="$BUILD_DIR-win" LINUX_CLI="$BUILD_DIR/cli/tarnwick2-cli" ./build-windows.sh --test
}

# The window of tarnwick2.exe under wine on an X server of its own, built by the step above;
# its build knows the Linux tool's build, whose key-script test it compares files with.
run_windows_window_tests() {
  ctest --test-dir "$BUILD_DIR-win/tests/win32" --output-on-failure | tee "$BUILD_DIR-win/tests/win32/ctest.log"
}

# New inputs a fuzzer finds go to a scratch corpus in the build folder, what breaks a rule to
# crashes/ there; a finding is added to tests/fuzz/corpus/ by hand once it is understood.
FUZZ_DIR="$BUILD_DIR-fuzz"
build_fuzzers() {
  cmake -S tests/fuzz -B "$FUZZ_DIR" -G "Unix Makefiles" -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
  cmake --build "$FUZZ_DIR" -j "$(nproc)"
  mkdir -p "$FUZZ_DIR/crashes"
}

fuzz() {  # TARGET CORPUS
  local target=$1 corpus=$2
  mkdir -p "$FUZZ_DIR/found/$target"
  echo "Fuzzing $target for $FUZZ_SECONDS s"
  "$FUZZ_DIR/$target" -max_total_time="$FUZZ_SECONDS" -max_len=4096 -timeout=10 \
    -artifact_prefix="$FUZZ_DIR/crashes/$target-" "$FUZZ_DIR/found/$target" "tests/fuzz/corpus/$corpus" \
    2>"$FUZZ_DIR/$target.log" || { tail -n 40 "$FUZZ_DIR/$target.log"; return 1; }
}

# Each target is one check; without a build, each fails.
run_fuzzers() {
  local entry built
  guarded build_fuzzers
  built=$step_status
  for entry in "${FUZZ_TARGETS[@]}"; do
    if [ "$built" -eq 0 ]; then run_step fuzz "${entry%%:*}" "${entry##*:}"; else run_step false; fi
  done
  end_group "fuzz targets"
}

# The package as ./package.sh builds it, checked against the Debian packages installed here,
# in a scratch dpkg root, and by lintian with its source and build records; and what its build
# read is brought by the Build-Depends, and by packages.txt for ./run.sh's build of the same.
run_package_checks() {
  local name
  name=build-deb/tarnwick2_$(dpkg-parsechangelog -S Version)_$(dpkg --print-architecture)
  rm -f build-deb/tarnwick2_* build-deb/build-inputs.txt
  run_step ./package.sh
  run_step packaging/tests/check_deb.sh "$name.deb"
  run_step packaging/tests/check_build_depends.py build-deb/build-inputs.txt --control debian/control
  run_step packaging/tests/check_build_depends.py build-deb/build-inputs.txt --lists packages.txt
  if command -v lintian >/dev/null; then
    run_step packaging/tests/lintian.sh "$name.changes"
    end_group "package, its build and lintian"
  else
    end_group "package and its build (lintian not installed)"
  fi
}

install_missing_packages packages.txt packages-deb.txt packages-test.txt
run_suite tests "$BUILD_DIR" run_tests
run_suite "sanitized tests" "$BUILD_DIR-asan" run_sanitized_tests
run_suite "Windows tool under wine" "$BUILD_DIR-win" run_windows_tests
run_suite "Windows window under wine" "$BUILD_DIR-win/tests/win32" run_windows_window_tests
run_fuzzers
run_package_checks

printf -v ran '%s, ' "${summary[@]}"
echo "Summary: ${ran%, }: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
