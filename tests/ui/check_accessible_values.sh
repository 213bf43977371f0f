#!/usr/bin/env bash
# Opens a build file and reads back over AT-SPI what a screen reader hears: each of two skills'
# gauge and spin at their positions under the skill's name, and the total label's text. Runs
# inside packaging/tests/run_in_session.sh.
#   check_accessible_values.sh PROGRAM CLI BUILD_FILE
set -euo pipefail
program=$1
cli=$2
file=$3
a11y=$(cd "$(dirname "$0")/../../packaging/tests" && pwd)/a11y.py
app=
cleanup() {
  if [ -n "$app" ]; then kill "$app" 2>/dev/null; wait "$app" 2>/dev/null || true; fi
  return 0
}
trap cleanup EXIT
"$program" "$file" &
app=$!

# The command-line program reads the same file: the gauge stands at the value in tenths (for
# values up to 100.0), the spin at its whole part, and the total label shows the total.
for skill in 1 60; do
  read -r label value < <("$cli" show "$file" | awk -F'\t' -v n=$skill '$1 == n {print $2, $3}')
  [ "$value" != 0.0 ] || { echo "the fixture must give skill $skill a value" >&2; exit 1; }
  tenths=${value/./}
  "$a11y" wait-value progress-bar "$label" "$((10#$tenths))"
  "$a11y" wait-value spin-button "$label" "${value%.*}"
  echo "$label: gauge $((10#$tenths)), spin ${value%.*}"
done
total=$("$cli" total "$file")
"$a11y" wait-label Total "$total"
echo "Total: $total"
