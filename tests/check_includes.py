#!/usr/bin/env python3
"""Checks the #include graph of the source tree: no circles, and each layer includes only the
layers below it; the Qt-free layers include no Qt at all.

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
QT_FREE = {"runtime", "model", "io", "cli"}
FOLDERS = list(ALLOWED) + ["tests", "bench"]
SUFFIXES = {".h", ".cpp"}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)


def unit_of(path: Path, root: Path) -> str:
    return path.relative_to(root).with_suffix("").as_posix()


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
        for bracket, name in INCLUDE.findall(source.read_text(encoding="utf-8")):
            where = source.relative_to(root).as_posix()
            if bracket == "<":
                if layer in QT_FREE and name.startswith("Q"):
                    faults.append(f"{where}: Qt in a Qt-free layer: <{name}>")
                continue
            # Quoted names are from the root, or beside the including file.
            target = next((t for t in (root / name, source.parent / name) if t.is_file()), None)
            if target is None:
                continue  # generated in the build folder
            included = unit_of(target.resolve(), root.resolve())
            included_layer = included.split("/")[0]
            if layer in ALLOWED and included_layer not in ALLOWED[layer]:
                faults.append(f"{where}: {layer}/ includes {name} from above it")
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
