#!/usr/bin/env bash
# Checks that a Windows program needs no DLL beside the system's own: the C++ runtime, libgcc
# and winpthread must be linked into it.
#   check_static.sh PROGRAM.exe
set -euo pipefail
# DLLs that are part of every Windows.
system='^(KERNEL32|msvcrt|SHELL32|USER32|ADVAPI32|ntdll|GDI32|COMCTL32|comdlg32)\.dll$'
mapfile -t dlls < <(x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^\s*DLL Name: //p')
[ ${#dlls[@]} -gt 0 ] || { echo "$1: no imports found" >&2; exit 1; }
status=0
for dll in "${dlls[@]}"; do
  if ! [[ $dll =~ $system ]]; then
    echo "$1 needs $dll, which Windows does not have" >&2
    status=1
  fi
done
[ $status -ne 0 ] || echo "$1 needs only ${dlls[*]}"
exit $status
