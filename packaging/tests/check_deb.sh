#!/usr/bin/env bash
# Builds the Debian package from a build directory and checks it: its dependencies are
# satisfied by Debian's packages as installed here, its files lie under /usr, and the
# command-line program runs from the unpacked package.
#   check_deb.sh BUILD_DIR
set -euo pipefail
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 || {
  cat "$out/cpack.log" >&2
  exit 1
}
debs=("$out"/*.deb)
[ ${#debs[@]} -eq 1 ] || { echo "FAIL: expected one package, got: ${debs[*]}" >&2; exit 1; }
deb=${debs[0]}
[ "$(basename "$deb")" = "tarnwick2_1.0_$(dpkg --print-architecture).deb" ] || fail "package is named $(basename "$deb")"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for needed in fonts-ipafont-gothic libqt6core6 libqt6gui6 libqt6widgets6 libstdc++6 libc6; do
  tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//' | grep -qxF "$needed" || fail "Depends lacks $needed"
done
recommends=$(dpkg-deb -f "$deb" Recommends)
tr ',' '\n' <<<"$recommends" | sed 's/^ *//; s/ .*//' | grep -qxF qt6-translations-l10n ||
  fail "Recommends lacks qt6-translations-l10n, the Japanese texts of Qt's own dialogs"

# Each dependency, with its version, is met by a Debian package installed here, so the names
# are real and the versions are those of this release.
satisfied() {  # "name" or "name (op version)"
  local name op version installed
  read -r name op version <<<"$(sed 's/[()]//g' <<<"$1")"
  installed=$(dpkg-query -W -f='${Version}' "$name" 2>/dev/null) || return 1
  [ -n "$installed" ] || return 1
  [ -z "$op" ] || dpkg --compare-versions "$installed" "$op" "$version"
}
while read -r dependency; do
  met=0
  IFS='|' read -r -a alternatives <<<"$dependency"
  for alternative in "${alternatives[@]}"; do
    satisfied "$(sed 's/^ *//; s/ *$//' <<<"$alternative")" && met=1
  done
  [ "$met" = 1 ] || fail "dependency '$dependency' is not met by the installed Debian packages"
done < <(tr ',' '\n' <<<"$depends" | sed 's/^ *//')

outside=$(dpkg-deb --contents "$deb" | awk '{print $6}' | grep -v -E '^\./(usr/.*)?$' || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"
for file in usr/bin/tarnwick2 usr/bin/tarnwick2-cli usr/share/applications/tarnwick2.desktop \
            usr/share/mime/packages/tarnwick2.xml usr/share/metainfo/tarnwick2.metainfo.xml \
            usr/share/icons/hicolor/scalable/apps/tarnwick2.svg usr/share/man/man1/tarnwick2.1.gz; do
  dpkg-deb --contents "$deb" | awk '{print $6}' | grep -qx "\./$file" || fail "package lacks /$file"
done

dpkg-deb --extract "$deb" "$out/root"
version=$("$out/root/usr/bin/tarnwick2-cli" --version) || fail "packaged tarnwick2-cli does not run"
[ "$version" = "Tarnwick2 Version 1.0" ] || fail "packaged tarnwick2-cli --version printed '$version'"
file "$out/root/usr/bin/tarnwick2" | grep -q "not stripped" && fail "packaged tarnwick2 is not stripped"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "package $(basename "$deb") is sound"
