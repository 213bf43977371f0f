#!/usr/bin/env bash
# Drags a build file from another program onto the memo of the real window with the pointer,
# as a player drags one from a file manager: the window loads the build, and the memo holds
# the build's memo, not the file's name. The file's name is code page 932 bytes with a blank.
# Runs inside run_in_session.sh.
#   check_drop_from_outside.sh WINDOW_PROGRAM DRAG_SOURCE
set -euo pipefail
program=$1
source_program=$2
here=$(cd "$(dirname "$0")" && pwd)
root=$(mktemp -d)
app=
source_pid=
cleanup() {
  for pid in $source_pid $app; do kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true; done
  rm -rf "$root"
  return 0
}
trap cleanup EXIT

file=$(printf '%s/\x83\x65\x83\x58 \x83\x67.moe' "$root")
values=$(printf '7.5%.0s,' $(seq 59))7.5
printf '%s\r\nfrom outside\r\n' "$values" >"$file"

"$program" 2>"$root/app.log" &
app=$!
read -r x y < <("$here/a11y.py" centre MEMO)
"$source_program" "$file" >"$root/source.log" &
source_pid=$!
xdotool search --sync --onlyvisible --pid "$source_pid" >/dev/null

xdotool mousemove 60 60 mousedown 1
for step in $(seq 1 10); do
  xdotool mousemove $((60 + (x - 60) * step / 10)) $((60 + (y - 60) * step / 10))
  sleep 0.05
done
sleep 0.2
xdotool mouseup 1
for _ in $(seq 100); do
  grep -q "drag ended" "$root/source.log" && break
  sleep 0.1
done
cat "$root/source.log" "$root/app.log"
grep -q "drag ended: copied" "$root/source.log" || { echo "the window refused the drag" >&2; exit 1; }
"$here/a11y.py" wait-text MEMO "from outside"
[ "$("$here/a11y.py" text 筋力)" = 7.5 ] || { echo "the build was not loaded" >&2; exit 1; }
echo "the dropped build is loaded; the memo holds its memo"
