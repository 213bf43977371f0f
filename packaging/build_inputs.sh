#!/usr/bin/env bash
# Prints the files outside the source and build folders that a finished CMake build read, one
# a line: the headers from the compiler's dependency files, the libraries from the link lines
# and the programs of Qt's code generators. (CMake's cache is no guide: it also holds what an
# optional probe found and the build then did not use.)
#   build_inputs.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$(realpath "$1")
build_dir=$(realpath "$2")
(
  cd "$build_dir"
  find . -name '*.o.d' -exec cat {} + | tr -s ' \\' '\n\n'
  find . -name link.txt -exec cat {} + | tr -s ' ' '\n'
  find . -name AutogenInfo.json -exec sed -n 's/^\s*"[A-Z_]*_EXECUTABLE" : "\(.*\)",$/\1/p' {} +
) | grep -E '^/' | grep -v -e "^$source_dir/" -e "^$build_dir/" | sort -u
