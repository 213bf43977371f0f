#!/usr/bin/env bash
# Installs a build into a scratch DESTDIR, under a prefix other than /usr, and checks that
# every file lands where freedesktop.org's desktop standards and Debian want it, that nothing
# is written outside the prefix, and that the installed pieces name each other correctly.
#   check_install.sh BUILD_DIR WITH_UI(0|1) [APP_ID]
set -euo pipefail
build=$1
with_ui=$2
app_id=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
prefix=/opt/tarnwick2-check
top=$root$prefix
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

DESTDIR=$root cmake --install "$build" --prefix "$prefix" >/dev/null

# The complete list of what is installed; anything missing, extra or outside the prefix shows
# up as a difference.
expected=(bin/tarnwick2-cli share/man/man1/tarnwick2-cli.1.gz)
if [ "$with_ui" = 1 ]; then
  expected+=(
    bin/tarnwick2
    share/applications/$app_id.desktop
    share/icons/hicolor/16x16/apps/tarnwick2.png
    share/icons/hicolor/256x256/apps/tarnwick2.png
    share/icons/hicolor/32x32/apps/tarnwick2.png
    share/icons/hicolor/48x48/apps/tarnwick2.png
    share/icons/hicolor/scalable/apps/tarnwick2.svg
    share/man/man1/tarnwick2.1.gz
    share/metainfo/$app_id.metainfo.xml
    share/mime/packages/tarnwick2.xml
  )
fi
if ! diff -u <(printf "$prefix/%s\n" "${expected[@]}" | sort) \
             <(cd "$root" && find . \( -type f -o -type l \) | sed 's|^\.||' | sort); then
  fail "installed files differ from the expected list (- expected, + installed)"
fi

for program in tarnwick2-cli tarnwick2; do
  [ "$program" = tarnwick2 ] && [ "$with_ui" != 1 ] && continue
  [ -x "$top/bin/$program" ] || fail "bin/$program is not executable"
done
version=$("$top/bin/tarnwick2-cli" --version) || fail "installed tarnwick2-cli --version failed"
[ "$version" = "Tarnwick2 Version 1.0" ] || fail "tarnwick2-cli --version printed '$version'"

# Man pages: each renders without a groff warning and has a NAME line for apropos.
for page in "$top"/share/man/man1/*.1.gz; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$(basename "$page"): $warnings"
  lexgrog "$page" >/dev/null || fail "$(basename "$page") has no NAME section"
done
# Every command of the usage text is described in the man page.
for command in $("$top/bin/tarnwick2-cli" --help | sed -n 's/^  \([a-z]\+\) .*/\1/p'); do
  zgrep -q "^\.BI\? $command\b" "$top/share/man/man1/tarnwick2-cli.1.gz" ||
    fail "tarnwick2-cli.1 does not describe the command '$command'"
done
# ... and every option (written "\-\-name" in the page).
for option in $("$top/bin/tarnwick2-cli" --help | grep -o -- '--[a-z]\+' | sort -u); do
  zgrep -qF -- "${option//-/\\-}" "$top/share/man/man1/tarnwick2-cli.1.gz" ||
    fail "tarnwick2-cli.1 does not describe the option '$option'"
done

if [ "$with_ui" = 1 ]; then
  desktop=$top/share/applications/$app_id.desktop
  key() { sed -n "s/^$1=//p" "$desktop"; }

  # Icons: PNG images of the size their folder names, an SVG that is well-formed XML, all
  # under the name that the desktop entry and the file type ask for.
  for size in 16 32 48 256; do
    png=$top/share/icons/hicolor/${size}x${size}/apps/$(key Icon).png
    if [ ! -f "$png" ]; then
      fail "no ${size}x${size} icon named '$(key Icon)'"
      continue
    fi
    [ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$png is not a PNG"
    read -r w0 w1 w2 w3 h0 h1 h2 h3 < <(od -An -tu1 -j16 -N8 "$png")
    width=$(((w0 << 24) | (w1 << 16) | (w2 << 8) | w3))
    height=$(((h0 << 24) | (h1 << 16) | (h2 << 8) | h3))
    [ "$width/$height" = "$size/$size" ] || fail "${size}x${size} icon is $width by $height"
  done
  svg=$top/share/icons/hicolor/scalable/apps/$(key Icon).svg
  xmllint --noout --xpath '/*[local-name()="svg"]' "$svg" >/dev/null || fail "the scalable icon is no SVG"

  # The desktop entry: valid where it is installed, starts the installed window with one
  # file, and announces exactly the file type that the mime package defines.
  "$here/silent.sh" desktop-file-validate "$desktop" || fail "installed desktop entry does not validate"
  [ -x "$top/bin/$(key TryExec)" ] || fail "TryExec names '$(key TryExec)', which is not installed"
  read -r -a exec_words <<<"$(key Exec)"
  [ "${exec_words[0]}" = tarnwick2 ] || fail "Exec starts '${exec_words[0]}', not the window"
  [ "${exec_words[*]:1}" = %f ] || fail "Exec passes '${exec_words[*]:1}', not one file as %f"
  mime_package=$top/share/mime/packages/tarnwick2.xml
  defined=$(xmllint --xpath '//*[local-name()="mime-type"]/@type' "$mime_package" | sed 's/.*type="\([^"]*\)".*/\1/')
  [ "$(key MimeType)" = "$defined;" ] || fail "MimeType '$(key MimeType)' is not the defined type '$defined'"

  # The file type as the desktop sees it: a database built from the installed package maps
  # *.moe to the type, which is a kind of plain text and shows the program's icon.
  mime_db=$root/mime-db/share
  mkdir -p "$mime_db/mime/packages" && cp "$mime_package" "$mime_db/mime/packages/"
  XDG_DATA_DIRS=$mime_db update-mime-database "$mime_db/mime" || fail "update-mime-database rejects the package"
  grep -qx "[0-9]*:$defined:\*\.moe" "$mime_db/mime/globs2" || fail "*.moe is not mapped to $defined"
  grep -qx "$defined text/plain" "$mime_db/mime/subclasses" || fail "$defined is no kind of text/plain"
  grep -qx "$defined:$(key Icon)" "$mime_db/mime/icons" || fail "$defined does not show the icon"

  # AppStream: the metainfo file is named for its id and points at the installed entry.
  metainfo=$top/share/metainfo/$app_id.metainfo.xml
  id=$(xmllint --xpath 'string(/component/id)' "$metainfo")
  [ "$id.metainfo.xml" = "$(basename "$metainfo")" ] || fail "metainfo file name does not follow its id '$id'"
  [ "$(basename "$desktop")" = "$id.desktop" ] || fail "desktop entry is not named for the id '$id'"
  # The licence that software centres show is the one in the source's LICENSE.
  license=$(xmllint --xpath 'string(/component/project_license)' "$metainfo")
  [ "$license" = MIT ] && grep -qx "MIT License" "$here/../../LICENSE" ||
    fail "metainfo names the licence '$license', LICENSE holds $(head -n 1 "$here/../../LICENSE")"
  launchable=$(xmllint --xpath 'string(/component/launchable[@type="desktop-id"])' "$metainfo")
  [ -f "$top/share/applications/$launchable" ] || fail "metainfo launches '$launchable', which is not installed"
  for binary in $(xmllint --xpath '/component/provides/binary/text()' "$metainfo"); do
    [ -x "$top/bin/$binary" ] || fail "metainfo provides '$binary', which is not installed"
  done
fi

if [ "$with_ui" = 1 ]; then
  # AppStream's own check of the installed tree (under /usr, where it looks): the metainfo
  # file finds its desktop entry and icon, with not even a pedantic hint.
  DESTDIR=$root/usr-tree cmake --install "$build" --prefix /usr >/dev/null
  "$here/silent.sh" appstreamcli validate-tree --no-net --pedantic --format=yaml "$root/usr-tree" ||
    fail "appstreamcli rejects the installed tree"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "installed layout is complete"
