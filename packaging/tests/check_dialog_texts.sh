#!/usr/bin/env bash
# Opens the window's file dialog from the File menu by keys, as a player does (Alt+F, the
# second item, Enter), and finds its buttons over AT-SPI by their Japanese texts: without
# Qt's Japanese catalogue they read "Open" and "Cancel". Runs inside run_in_session.sh; the
# clean-root check runs it on the installed package.
#   check_dialog_texts.sh WINDOW_PROGRAM
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
app=
cleanup() {
  if [ -n "$app" ]; then kill "$app" 2>/dev/null; wait "$app" 2>/dev/null || true; fi
  return 0
}
trap cleanup EXIT

"$program" &
app=$!
"$here/a11y.py" focus MEMO
window=$(xdotool search --sync --onlyvisible --pid "$app" | head -1)
xdotool windowfocus --sync "$window"
xdotool key alt+f
sleep 0.5
xdotool key Down Return
for button in "開く(O)" キャンセル; do
  "$here/a11y.py" wait-button "$button"
  echo "the file dialog shows the button $button"
done
