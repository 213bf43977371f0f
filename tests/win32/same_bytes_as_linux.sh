#!/usr/bin/env bash
# Plays the key scripts on the Linux window (Qt's offscreen platform, a home of its own) and on
# tarnwick2.exe under wine, and compares the files each saved and exported, byte for byte:
#   same_bytes_as_linux.sh SCRATCH LINUX_KEY_SCRIPTS_TEST TESTS.exe TARNWICK2.exe
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
scratch=$1 linux_test=$2 tests=$3 planner=$4
[ -x "$linux_test" ] || { echo "same_bytes_as_linux.sh: $linux_test is missing: build the Linux tests first" >&2; exit 1; }

linux_out=$scratch/linux-scripts linux_home=$scratch/linux-home
rm -rf "$linux_out" "$linux_home"
mkdir -p "$linux_home"
HOME=$linux_home XDG_CONFIG_HOME=$linux_home/.config XDG_CACHE_HOME=$linux_home/.cache \
  XDG_DATA_HOME=$linux_home/.local/share XDG_RUNTIME_DIR=$linux_home QT_QPA_PLATFORM=offscreen \
  TW_KEY_SCRIPT_OUT=$linux_out "$linux_test" >"$scratch/linux-scripts.log" 2>&1 ||
  { tail -n 40 "$scratch/linux-scripts.log"; exit 1; }

"$here/run_window_tests.sh" "$scratch" "$tests" "$planner" --gtest_filter='KeyScripts.*'
windows_out=$scratch/files/scripts

status=0
linux_names=$(cd "$linux_out" && ls)
windows_names=$(cd "$windows_out" && ls)
if [ "$linux_names" != "$windows_names" ] || [ -z "$linux_names" ]; then
  echo "different files: Linux [$linux_names], Windows [$windows_names]" >&2
  status=1
fi
for name in $linux_names; do
  if ! cmp -- "$linux_out/$name" "$windows_out/$name"; then
    echo "--- $name: Linux, then Windows" >&2
    od -c "$linux_out/$name" | head -n 20 >&2
    od -c "$windows_out/$name" | head -n 20 >&2
    status=1
  fi
done
[ $status -eq 0 ] && echo "same bytes: $linux_names" | tr '\n' ' ' && echo
exit $status
