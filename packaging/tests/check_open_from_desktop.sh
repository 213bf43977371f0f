#!/usr/bin/env bash
# Opens a build file as the desktop does on a double-click: the installed desktop entry's
# Exec line with %f replaced by the file's path, then reads back over AT-SPI what the window
# shows in two skill rows. Runs inside run_in_session.sh.
#   check_open_from_desktop.sh BUILD_DIR BUILD_FILE APP_ID
set -euo pipefail
build=$1
fixture=$2
app_id=$3
here=$(cd "$(dirname "$0")" && pwd)
root=$(mktemp -d)
app=
cleanup() {
  if [ -n "$app" ]; then kill "$app" 2>/dev/null; wait "$app" 2>/dev/null || true; fi
  rm -rf "$root"
  return 0
}
trap cleanup EXIT
prefix=/opt/tarnwick2-open
top=$root$prefix
DESTDIR=$root cmake --install "$build" --prefix "$prefix" >/dev/null

# A path with blanks and Japanese characters, as a file manager passes it.
file="$root/my builds/ビルド 集/サンプル 1.moe"
mkdir -p "$(dirname "$file")"
cp "$fixture" "$file"

# The Exec line's field codes: %f is one local file and stays one argument whatever its
# path holds; %% is a percent sign; the codes this entry does not use expand to nothing.
read -r -a words <<<"$(sed -n 's/^Exec=//p' "$top/share/applications/$app_id.desktop")"
command=()
for word in "${words[@]}"; do
  case $word in
    %f) command+=("$file") ;;
    %%) command+=(%) ;;
    %?) ;;
    *) command+=("$word") ;;
  esac
done
echo "desktop runs: ${command[*]}"
PATH=$top/bin:$PATH "${command[@]}" &
app=$!

# The same file read by the command-line program gives the values that the rows must show.
for skill in 1 60; do
  read -r label value < <("$top/bin/tarnwick2-cli" show "$file" | awk -F'\t' -v n=$skill '$1 == n {print $2, $3}')
  [ "$value" != 0.0 ] || { echo "the fixture must give skill $skill a value" >&2; exit 1; }
  "$here/a11y.py" wait-text "$label" "$value"
  echo "$label shows $value"
done
