#!/usr/bin/env bash
# Checks the Debian package that ./package.sh built: its dependencies are satisfied by
# Debian's packages as installed here, its files lie under /usr, the command-line program
# runs from the unpacked package, and dpkg installs it into a scratch root and removes it
# again without leaving a file behind.
#   check_deb.sh PACKAGE.deb
set -euo pipefail
deb=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

[ "$(basename "$deb")" = "tarnwick2_1.0_$(dpkg --print-architecture).deb" ] || fail "package is named $(basename "$deb")"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# qt6-translations-l10n: the Japanese texts of Qt's own dialogs, which the window loads.
for needed in fonts-ipafont-gothic qt6-translations-l10n libqt6core6 libqt6gui6 libqt6widgets6 libstdc++6 libc6; do
  tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//' | grep -qxF "$needed" || fail "Depends lacks $needed"
done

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
# The desktop entry carries the name of the AppStream id.
dpkg-deb --extract "$deb" "$out/root"
metainfo=("$out"/root/usr/share/metainfo/*.metainfo.xml)
app_id=$(xmllint --xpath 'string(/component/id)' "${metainfo[0]}")
for file in usr/bin/tarnwick2 usr/bin/tarnwick2-cli usr/share/applications/$app_id.desktop \
            usr/share/mime/packages/tarnwick2.xml usr/share/metainfo/$app_id.metainfo.xml \
            usr/share/icons/hicolor/scalable/apps/tarnwick2.svg usr/share/man/man1/tarnwick2.1.gz \
            usr/share/doc/tarnwick2/copyright usr/share/doc/tarnwick2/changelog.gz; do
  dpkg-deb --contents "$deb" | awk '{print $6}' | grep -qx "\./$file" || fail "package lacks /$file"
done

version=$("$out/root/usr/bin/tarnwick2-cli" --version) || fail "packaged tarnwick2-cli does not run"
[ "$version" = "Tarnwick2 Version 1.0" ] || fail "packaged tarnwick2-cli --version printed '$version'"
file "$out/root/usr/bin/tarnwick2" | grep -q "not stripped" && fail "packaged tarnwick2 is not stripped"

# dpkg in a root of its own, so that this machine's packages stay as they are. The root holds
# none of the dependencies, hence --force-depends, and no shell: the package has no maintainer
# scripts, the desktop's caches are refreshed by the triggers of the packages that own them.
# What the removal leaves behind, other than dpkg's own records, is a fault of the package.
root=$out/dpkg-root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
in_root() { dpkg --root="$root" --force-depends --log=/dev/null "$@"; }
if in_root -i "$deb" >"$out/dpkg.log" 2>&1; then
  dpkg-query --admindir="$root/var/lib/dpkg" -W -f='${Status}' tarnwick2 | grep -qx "install ok installed" ||
    fail "dpkg does not record the package as installed"
  [ -x "$root/usr/bin/tarnwick2-cli" ] || fail "dpkg did not install /usr/bin/tarnwick2-cli"
  in_root -r tarnwick2 >>"$out/dpkg.log" 2>&1 || { cat "$out/dpkg.log" >&2; fail "dpkg -r fails"; }
  left=$(cd "$root" && find . -path ./var/lib/dpkg -prune -o \( -type f -o -type l \) -print)
  [ -z "$left" ] || fail "removal leaves files behind: $left"
else
  cat "$out/dpkg.log" >&2
  fail "dpkg -i fails"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "package $(basename "$deb") is sound"
