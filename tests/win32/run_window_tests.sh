#!/usr/bin/env bash
# Runs the window tests of tarnwick2.exe under wine on an X server of their own, in a scratch
# wine prefix inside the build folder where the dialog's fonts stand for IPA P Gothic:
#   run_window_tests.sh SCRATCH TESTS.exe TARNWICK2.exe [GTEST OPTIONS...]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
scratch=$1 tests=$2 planner=$3
shift 3
rm -rf "$scratch/files"
mkdir -p "$scratch/files"
prefix=$scratch/wineprefix

display_file=$scratch/display
rm -f "$display_file"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
xvfb=$!
wineserver_stop() { WINEPREFIX=$prefix wineserver -k 2>/dev/null || true; }
trap 'wineserver_stop; kill $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$display_file")

if [ ! -f "$prefix/.fonts-replaced" ]; then
  "$here/../windows/wine_run.sh" "$prefix" wineboot -i >/dev/null 2>&1
  # regedit reads UTF-16 files.
  { printf '\xff\xfe'; iconv -f UTF-8 -t UTF-16LE "$here/font_replacements.reg"; } >"$scratch/fonts.reg"
  "$here/../windows/wine_run.sh" "$prefix" regedit /S "Z:${scratch//\//\\}\\fonts.reg"
  touch "$prefix/.fonts-replaced"
fi

export TW_PLANNER="Z:${planner//\//\\}"
export TW_SCRATCH="Z:${scratch//\//\\}\\files"
# The host's drag source (xdnd_drop.c), when the build made it.
[ -n "${TW_XDND_DROP:-}" ] && export TW_XDND_DROP="Z:${TW_XDND_DROP//\//\\}"
"$here/../windows/wine_run.sh" "$prefix" "$tests" "$@"
