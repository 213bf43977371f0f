#!/usr/bin/env bash
# Cross-builds tarnwick2.exe and tarnwick2-cli.exe for 64-bit Windows with Debian's mingw-w64,
# statically linked, in build-win/ (or TW_WIN_BUILD_DIR):
#   ./build-windows.sh           the programs alone: build-win/app/tarnwick2.exe and
#                                build-win/cli/tarnwick2-cli.exe
#   ./build-windows.sh --test    the tool and the Qt-free suites, then runs them under wine in the
#                                build folder's own wine prefix; LINUX_CLI=... adds the comparison
#                                with the Linux tool's outputs (test.sh passes build/'s)
# The tool is tested under wine here, not on Windows itself.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
dir=${TW_WIN_BUILD_DIR:-build-win}
tests=OFF
[ "${1:-}" = --test ] && tests=ON

need() {  # PROGRAM PACKAGE
  command -v "$1" >/dev/null || { echo "build-windows.sh: $1 is missing: install the Debian package $2" >&2; exit 1; }
}
need x86_64-w64-mingw32-g++-posix g++-mingw-w64-x86-64-posix
need x86_64-w64-mingw32-objdump binutils-mingw-w64-x86-64
if [ $tests = ON ]; then
  need wine wine
  [ -x /usr/lib/wine/wine64 ] || { echo "build-windows.sh: 64-bit wine is missing: install wine64" >&2; exit 1; }
  [ -d /usr/src/googletest ] || { echo "build-windows.sh: /usr/src/googletest is missing: install googletest" >&2; exit 1; }
fi

cmake -S . -B "$dir" -G "Unix Makefiles" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARNWICK_BUILD_TESTS=$tests -DTW_LINUX_CLI="${LINUX_CLI:+$(realpath "$LINUX_CLI")}" >/dev/null
cmake --build "$dir" -j "$(nproc)"
[ $tests = ON ] || exit 0

# The prefix is made once, before tests start side by side in it.
prefix=$PWD/$dir/wineprefix
if [ ! -f "$prefix/system.reg" ]; then
  tests/windows/wine_run.sh "$prefix" wineboot -i >/dev/null 2>&1
  WINEPREFIX=$prefix wineserver -w  # until the prefix is written out
fi
# The window's tests take the keyboard and pointer of an X server: test.sh runs them as a group
# of their own (tests/win32/run_window_tests.sh).
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)" -LE '^window$' | tee "$dir/ctest.log"
