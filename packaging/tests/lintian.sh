#!/usr/bin/env bash
# Debian's package checker, down to its pedantic and experimental notes, on what ./package.sh
# built: given the .changes, it checks it and every file it lists (the .deb, the source
# package, the .buildinfo). It must have nothing to say; a note that stays is mended, or
# overridden in debian/ with its reason. lintian warns whenever it runs as root, so as root it
# runs as user nobody on a copy of the files.
#   lintian.sh FILE.changes|FILE.deb
set -euo pipefail
file=$1
here=$(cd "$(dirname "$0")" && pwd)
# The window binary is built with the fortify flags (debian/rules: hardening=+all). Whether
# lintian's heuristic then sees a checked call depends on which calls the optimiser could size;
# read goes through a pointer the tests replace and pread and readlink have sizes known when
# compiled, so the note comes and goes with unrelated changes: it is not asked for.
checker=(lintian --display-info --pedantic --display-experimental --info
  --suppress-tags hardening-no-fortify-functions
  --fail-on error,warning,info,pedantic,experimental)
if [ "$(id -u)" -eq 0 ]; then
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  copies=("$file")
  if [[ $file == *.changes ]]; then
    # The files of a .changes stand beside it, one a line after "Files:".
    mapfile -t listed < <(sed -n '/^Files:/,/^[^ ]/{s/^ .* //p}' "$file")
    copies+=("${listed[@]/#/$(dirname "$file")/}")
  fi
  cp "${copies[@]}" "$scratch/"
  chown -R 65534:65534 "$scratch"
  file=$scratch/$(basename "$file")
  checker=(setpriv --reuid=65534 --regid=65534 --clear-groups env HOME="$scratch" "${checker[@]}")
fi
"$here/silent.sh" "${checker[@]}" "$file"
