#!/usr/bin/env python3
"""Checks the #include graph of the source tree: no circles, and each layer includes only the
layers below it. Of the layers, only the Qt realisation of the platform (platform/qt/) uses Qt,
and only its Win32 realisation (platform/win32/) the system's Windows headers. The interface
(the headers at platform/'s root) names neither: ui/, res/ and app/ include nothing else of
platform/, and the Win32 names come to them through platform/win_api.h alone, which takes them
from the system's headers on Windows and from platform/own/ elsewhere.

A file and its header are one unit (platform/cwnd.h and platform/cwnd.cpp), so that two
sources calling each other through their headers count as a circle too.

    check_includes.py [ROOT]    exits 1 and names each fault, 0 when there is none
"""

import re
import sys
from pathlib import Path

# What each layer's files may include of the tree. tests/ and bench/ stand above them all.
ALLOWED = {
    "runtime": {"runtime"},
    "model": {"runtime", "model"},
    "io": {"runtime", "model", "io"},
    "cli": {"runtime", "model", "io", "cli"},
    "platform": {"runtime", "platform"},
    "res": {"runtime", "model", "platform", "res"},
    "ui": {"runtime", "model", "io", "platform", "res", "ui"},
    "app": {"runtime", "model", "io", "platform", "res", "ui", "app"},
}
FOLDERS = list(ALLOWED) + ["tests", "bench"]
SUFFIXES = {".h", ".cpp"}

QT_PLATFORM = "platform/qt/"
WIN32_PLATFORM = "platform/win32/"
# The Windows runtime speaks to the system directly, below the window platform.
WIN32_RUNTIME = "runtime/windows/"
OWN_NAMES = "platform/own/"
NAMES_CHOOSER = "platform/win_api.h"
# The Windows SDK's headers that the window code's names come from.
WINDOWS_HEADERS = {"windows.h", "commctrl.h", "commdlg.h", "shellapi.h", "winuser.h", "windef.h"}
# A Qt class, namespace or macro named in code, a forward declaration included.
QT_NAME = re.compile(r"\b(Q[A-Z]\w*|Qt|QT_\w+)\b")
COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.DOTALL)

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)


def unit_of(path: Path, root: Path) -> str:
    return path.relative_to(root).with_suffix("").as_posix()


def is_interface(where: str) -> bool:
    """The headers that ui/, res/ and app/ see: platform/'s root and the own Win32 names."""
    at_root = where.startswith("platform/") and where.count("/") == 1
    return where.endswith(".h") and (at_root or where.startswith(OWN_NAMES))


def system_header_fault(where: str, layer: str, name: str):
    """The fault of including <name> in `where`, or None."""
    if layer in ("tests", "bench"):
        return None
    if name.startswith("Q") and not where.startswith(QT_PLATFORM):
        return f"{where}: Qt outside {QT_PLATFORM}: <{name}>"
    if name.lower() in WINDOWS_HEADERS and not where.startswith((WIN32_PLATFORM, WIN32_RUNTIME)):
        return f"{where}: Windows headers outside {WIN32_PLATFORM}: <{name}>"
    return None


def tree_header_fault(where: str, layer: str, included: str):
    """The fault of including the tree's header `included` in `where`, or None."""
    if layer in ("tests", "bench"):
        return None
    if included.startswith(QT_PLATFORM) and not where.startswith(QT_PLATFORM):
        return f"{where}: includes the Qt realisation's {included}"
    if included.startswith(WIN32_PLATFORM) and not where.startswith(WIN32_PLATFORM) and where != NAMES_CHOOSER:
        return f"{where}: includes the Win32 realisation's {included}"
    if included.startswith(OWN_NAMES) and not where.startswith(OWN_NAMES) and where != NAMES_CHOOSER:
        return f"{where}: includes {included} instead of {NAMES_CHOOSER}"
    return None


def main() -> int:
    root = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent)
    sources = [p for folder in FOLDERS if (root / folder).is_dir()
               for p in sorted((root / folder).rglob("*")) if p.suffix in SUFFIXES]
    faults = []
    edges = {}  # unit -> units it includes
    for source in sources:
        unit = unit_of(source, root)
        layer = unit.split("/")[0]
        edges.setdefault(unit, set())
        text = source.read_text(encoding="utf-8")
        where = source.relative_to(root).as_posix()
        if is_interface(where):
            for name in sorted(set(QT_NAME.findall(COMMENT.sub("", text)))):
                faults.append(f"{where}: the interface names Qt's {name}")
        for bracket, name in INCLUDE.findall(text):
            if bracket == "<":
                if fault := system_header_fault(where, layer, name):
                    faults.append(fault)
                continue
            # Quoted names are from the root, or beside the including file.
            target = next((t for t in (root / name, source.parent / name) if t.is_file()), None)
            if target is None:
                continue  # generated in the build folder
            included = unit_of(target.resolve(), root.resolve())
            included_layer = included.split("/")[0]
            if layer in ALLOWED and included_layer not in ALLOWED[layer]:
                faults.append(f"{where}: {layer}/ includes {name} from above it")
            if fault := tree_header_fault(where, layer, target.resolve().relative_to(root.resolve()).as_posix()):
                faults.append(fault)
            if included != unit:
                edges[unit].add(included)

    # Depth-first search; a unit met again while it is still open closes a circle.
    state = {}
    stack = []

    def visit(unit):
        state[unit] = "open"
        stack.append(unit)
        for nxt in sorted(edges.get(unit, ())):
            if state.get(nxt) == "open":
                faults.append("circle: " + " -> ".join(stack[stack.index(nxt):] + [nxt]))
            elif nxt not in state:
                visit(nxt)
        stack.pop()
        state[unit] = "done"

    sys.setrecursionlimit(10000)
    for unit in sorted(edges):
        if unit not in state:
            visit(unit)

    for fault in faults:
        print(fault)
    print(f"{len(edges)} units, {sum(map(len, edges.values()))} includes, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
