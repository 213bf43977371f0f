#!/usr/bin/env bash
# Shared set-up of run.sh, test.sh and package.sh: installs the Debian packages of the lists
# each of them needs that are missing (through sudo when not root), then configures and builds.
#   packages.txt       building and running the programs
#   packages-deb.txt   building the Debian package
#   packages-test.txt  the tests and benchmarks
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

install_missing_packages() {  # LIST...
  local wanted missing=()
  mapfile -t wanted < <(cat "$@" | grep -v -E '^\s*(#|$)')
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  echo "Installing: ${missing[*]}"
  # Another apt or an unattended upgrade may hold the package manager's locks: wait for them.
  # apt-get install waits by itself for the time given; apt-get update gives up at once when
  # the package lists are locked, so it is tried again while that is the reason.
  local wait=(-o DPkg::Lock::Timeout=900) errors tries=0
  errors=$(mktemp)
  until "${sudo[@]}" apt-get "${wait[@]}" update -qq 2>"$errors"; do
    tries=$((tries + 1))
    if ! grep -q "Could not get lock" "$errors" || [ "$tries" -ge 90 ]; then
      cat "$errors" >&2
      rm -f "$errors"
      return 1
    fi
    echo "Waiting for another package manager to finish"
    sleep 10
  done
  rm -f "$errors"
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get "${wait[@]}" install -y -qq --no-install-recommends "${missing[@]}"
}

build() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir" -j "$(nproc)"
}
