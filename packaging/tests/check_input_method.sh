#!/usr/bin/env bash
# Types Japanese into the memo box through an input method, as a player does: fcitx5 with
# the Anthy engine composes "nihongo", converts it with Space and commits it with Enter,
# and the memo box must then hold 日本語. Runs inside run_in_session.sh.
#   check_input_method.sh WINDOW_PROGRAM
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
app=
im=
cleanup() {
  if [ -n "$app" ]; then kill "$app" 2>/dev/null; wait "$app" 2>/dev/null || true; fi
  if [ -n "$im" ]; then kill "$im" 2>/dev/null; wait "$im" 2>/dev/null || true; fi
  return 0
}
trap cleanup EXIT

# One input method group: the plain keyboard and Anthy, active from the start.
mkdir -p "$XDG_CONFIG_HOME/fcitx5"
cat >"$XDG_CONFIG_HOME/fcitx5/profile" <<'PROFILE'
[Groups/0]
Name=Default
Default Layout=us
DefaultIM=anthy

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=anthy
Layout=

[GroupOrder]
0=Default
PROFILE
printf '[Behavior]\nActiveByDefault=True\n' >"$XDG_CONFIG_HOME/fcitx5/config"

fcitx5 --disable=wayland,waylandim,notificationitem,kimpanel >"$HOME/fcitx5.log" 2>&1 &
im=$!
# Wait for its name on the bus without asking fcitx5 itself, which would make the bus start
# a second one.
for _ in $(seq 100); do
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.fcitx.Fcitx5 2>/dev/null | grep -q "boolean true" && break
  sleep 0.1
done

QT_IM_MODULE=fcitx XMODIFIERS=@im=fcitx "$program" &
app=$!
"$here/a11y.py" focus MEMO
window=$(xdotool search --sync --onlyvisible --pid "$app" | head -1)
xdotool windowfocus --sync "$window"
# The memo's input context is active with Anthy before the first key goes out.
for _ in $(seq 100); do
  [ "$(fcitx5-remote 2>/dev/null)" = 2 ] && [ "$(fcitx5-remote -n 2>/dev/null)" = anthy ] && break
  sleep 0.1
done
[ "$(fcitx5-remote -n 2>/dev/null)" = anthy ] || { cat "$HOME/fcitx5.log" >&2; echo "fcitx5 did not activate Anthy" >&2; exit 1; }

xdotool type --delay 50 nihongo
xdotool key space
xdotool key Return
"$here/a11y.py" wait-text MEMO 日本語
echo "the memo holds 日本語"
