#!/usr/bin/env bash
# Runs a command inside a desktop session of its own: an X server (Xvfb) on a free display, a
# D-Bus session bus and the accessibility bus, so that the window runs on the xcb platform
# and exposes its controls over AT-SPI. Everything started here ends with the command.
#   run_in_session.sh COMMAND [ARGUMENTS...]
#   TW_SESSION_DISPLAY  a display number to take rather than the first free one
set -euo pipefail
session=$(mktemp -d)
xvfb_pid=
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$session"
  return 0
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number to the descriptor given; on a display given
# it writes that number once it listens.
if [ -n "${TW_SESSION_DISPLAY:-}" ]; then
  Xvfb ":$TW_SESSION_DISPLAY" -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$session/display" >"$session/xvfb.log" 2>&1 &
else
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$session/display" >"$session/xvfb.log" 2>&1 &
fi
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$session/display" ] && break
  sleep 0.1
done
[ -s "$session/display" ] || { cat "$session/xvfb.log" >&2; echo "Xvfb did not start" >&2; exit 1; }

export DISPLAY=:$(cat "$session/display")
export HOME=$session/home XDG_CONFIG_HOME=$session/home/.config XDG_RUNTIME_DIR=$session/run
mkdir -p "$HOME" "$XDG_CONFIG_HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
unset QT_IM_MODULE XMODIFIERS

status=0
dbus-run-session -- bash -c '
  /usr/libexec/at-spi-bus-launcher --launch-immediately & bus=$!
  status=0
  "$@" || status=$?
  kill $bus 2>/dev/null
  exit $status' session "$@" || status=$?
exit $status
