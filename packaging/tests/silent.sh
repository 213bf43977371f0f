#!/usr/bin/env bash
# Runs a validator and passes only when it succeeds without a word: every note it prints,
# down to a pedantic hint, is something to mend.
#   silent.sh COMMAND [ARGUMENT...]
set -uo pipefail
output=$("$@" 2>&1)
status=$?
[ -z "$output" ] || printf '%s\n' "$output"
[ "$status" -eq 0 ] && [ -z "$output" ]
