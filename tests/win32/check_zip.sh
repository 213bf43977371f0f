#!/usr/bin/env bash
# Unpacks the Windows package as a user would and runs both of its programs under wine:
#   check_zip.sh ZIP SCRATCH WINDOW_TESTS.exe
# The tool must give the total of a build file, and the window must open with its controls.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
zip=$1 scratch=$2 window_tests=$3
rm -rf "$scratch/unpacked"
mkdir -p "$scratch/unpacked"
python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' "$zip" "$scratch/unpacked"
folder=$scratch/unpacked/$(basename "$zip" -win64.zip)
expected="LICENSE.txt README.txt tarnwick2-cli.exe tarnwick2.exe"
listed=$(cd "$folder" && ls | sort | tr '\n' ' ')
[ "$listed" = "$expected " ] || { echo "the package holds: $listed; expected: $expected" >&2; exit 1; }
# Text a Windows editor reads: UTF-8 with its byte order mark, CR LF line ends throughout.
for text in README.txt LICENSE.txt; do
  python3 -c 'import sys; d = open(sys.argv[1], "rb").read()
sys.exit(not d.startswith(b"\xef\xbb\xbf") or d.count(b"\n") != d.count(b"\r\n"))' "$folder/$text" ||
    { echo "$text is not text for Windows" >&2; exit 1; }
done
"$here/../windows/check_static.sh" "$folder/tarnwick2.exe"
"$here/../windows/check_static.sh" "$folder/tarnwick2-cli.exe"

# The window first: its run makes the prefix, before the tool starts in it.
"$here/run_window_tests.sh" "$scratch" "$window_tests" "$folder/tarnwick2.exe" --gtest_filter=PlannerWindow.StartsWithItsControls
total=$("$here/../windows/wine_run.sh" "$scratch/wineprefix" "$folder/tarnwick2-cli.exe" total \
  "Z:$(dirname "$here")/data/sample_build.moe" | tr -d '\r')
echo "tarnwick2-cli.exe total: $total"
case $total in
  *[0-9].[0-9]*) ;;
  *) echo "the tool gave no total" >&2; exit 1 ;;
esac
