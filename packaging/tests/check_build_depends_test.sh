#!/usr/bin/env bash
# The Build-Depends check finds what a control file leaves out: each case is a control file
# (debian/control, or it with one package taken out), the files a build read, and what the
# check must say of them ("_" for a blank), or "-" where it must pass.
#   check_build_depends_test.sh SOURCE_DIR
set -uo pipefail
source_dir=$1
checker=$(dirname "$0")/check_build_depends.py
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

json=/usr/include/nlohmann/json.hpp
widgets=$(dpkg -L qt6-base-dev | grep -m 1 '/QtWidgets/qwidget.h$')
# Reached only through the Depends of the Build-Depends.
glx=$(dpkg -L libglx-dev | grep -m 1 '/GL/glx.h$')
svg=$(dpkg -L qt6-svg-dev | grep -m 1 '/QtSvg/qsvgrenderer.h$')
while read -r without inputs expected; do
  sed "/^ *$without,\$/d" "$source_dir/debian/control" >"$scratch/control"
  tr ':' '\n' <<<"$inputs" >"$scratch/inputs"
  expected=${expected//_/ }
  output=$("$checker" "$scratch/inputs" --control "$scratch/control")
  status=$?
  if [ "$expected" = - ]; then
    [ "$status" -eq 0 ] || { echo "FAIL: without $without, $inputs: $output" >&2; failures=$((failures + 1)); }
  elif [ "$status" -eq 0 ] || ! grep -qF "$expected" <<<"$output"; then
    echo "FAIL: without $without, $inputs should say '$expected': $output" >&2
    failures=$((failures + 1))
  fi
done <<CASES
- $json:$widgets:$glx:$svg -
nlohmann-json3-dev $json:$widgets does_not_bring_in_nlohmann-json3-dev,
qt6-svg-dev $widgets:$svg does_not_bring_in_qt6-svg-dev,
- /usr/local/include/nowhere.h no_Debian_package_holds
CASES
[ "$failures" -eq 0 ]
