#!/usr/bin/env python3
"""Compiles the sources of ui/, res/ and app/ for Windows against the platform interface, with
the system's own <windows.h> in place of the layer's definitions: the window code is shared,
so each of its files must compile for both systems, and without a warning; so must each header
of the interface on its own. Then checks that each constant of the layer's own definitions
(platform/own/win_types.h) is one the system's headers have, with the same value, so that a
message or flag means the same on both.

    check_windows_interface.py COMPILER ROOT GENERATED
        COMPILER   the mingw-w64 C++ compiler (x86_64-w64-mingw32-g++-posix)
        ROOT       the source tree
        GENERATED  the build's folder of generated headers (version.h)
    exits 1 and prints the compiler's messages of each file that fails, 0 when all compile
"""

import re
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

FOLDERS = ("ui", "res", "app")
FLAGS = ["-std=c++20", "-fsyntax-only", "-Wall", "-Wextra", "-Wpedantic", "-Werror"]
OWN_NAMES = Path("platform/own/win_types.h")
CONSTANT = re.compile(r"^inline constexpr \w+ (\w+) = ([^;]+);", re.MULTILINE)


def own_values_check(root: Path) -> str:
    """A source that compiles against the system's headers only when each constant of the
    layer's own definitions is the system's, with the same value."""
    lines = ['#include "platform/win32/sdk.h"', ""]
    for name, value in CONSTANT.findall((root / OWN_NAMES).read_text(encoding="utf-8")):
        lines.append(f'static_assert({name} == ({value}), "{name} is not {value} on Windows");')
    return "\n".join(lines) + "\n"


def main() -> int:
    if len(sys.argv) != 4:
        print(__doc__.strip())
        return 2
    compiler, root, generated = sys.argv[1], Path(sys.argv[2]), sys.argv[3]
    if not shutil.which(compiler):
        print(f"{compiler}: not found; install the mingw-w64 compiler (packages.txt)")
        return 1
    sources = [p for folder in FOLDERS for p in sorted((root / folder).glob("*.cpp"))]
    headers = sorted((root / "platform").glob("*.h"))
    if not sources or not headers:
        print(f"{root}: no sources in {', '.join(FOLDERS)} or no interface headers")
        return 1

    def compile_one(check):
        name, source = check
        command = [compiler, *FLAGS, f"-I{root}", f"-I{generated}", str(source)]
        return name, subprocess.run(command, capture_output=True, text=True)

    with tempfile.TemporaryDirectory() as scratch:
        checks = [(source.relative_to(root).as_posix(), source) for source in sources]
        # Each interface header on its own, so that it includes what it uses on Windows too.
        for header in headers:
            alone = Path(scratch) / f"{header.stem}_alone.cpp"
            alone.write_text(f'#include "platform/{header.name}"\n', encoding="utf-8")
            checks.append((f"{header.relative_to(root).as_posix()} alone", alone))
        values = Path(scratch) / "own_values.cpp"
        values.write_text(own_values_check(root), encoding="utf-8")
        checks.append((f"the values of {OWN_NAMES.as_posix()}", values))
        with ThreadPoolExecutor(max_workers=4) as pool:
            results = list(pool.map(compile_one, checks))
    failed = [(name, run) for name, run in results if run.returncode != 0 or run.stderr]
    for name, run in failed:
        print(f"--- {name}")
        print(run.stderr, end="")
    print(f"{len(checks)} checks, {len(failed)} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
