#!/usr/bin/env bash
# Runs a Windows program of the build under wine in the given prefix, never the user's ~/.wine:
#   wine_run.sh PREFIX PROGRAM.exe ARGUMENT...
# Wine's own files stay in the prefix too: its HOME and XDG folders are the prefix's, and the
# menu builder, which would write desktop entries there, and the .NET and HTML engines, which
# would be downloaded, are off. The first run makes the prefix (wineboot).
set -euo pipefail
export WINEPREFIX=$1
export WINEDEBUG=-all
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=;mshtml="
export HOME=$WINEPREFIX/home XDG_CONFIG_HOME=$WINEPREFIX/home/.config XDG_DATA_HOME=$WINEPREFIX/home/.local/share
export XDG_CACHE_HOME=$WINEPREFIX/home/.cache
mkdir -p "$HOME"
shift
exec wine "$@"
