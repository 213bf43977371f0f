#!/usr/bin/env bash
# Runs a Windows program of the build under wine in the given prefix, never the user's ~/.wine:
#   wine_run.sh PREFIX PROGRAM.exe ARGUMENT...
# The prefix is made (wineboot) by the first run.
set -euo pipefail
export WINEPREFIX=$1
export WINEDEBUG=-all
shift
exec wine "$@"
