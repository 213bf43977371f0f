#!/usr/bin/env python3
"""Checks that the tables of skills stop the build when the catalogue's count changes without
them: in a copy of the sources, one skill more than the tables hold makes the catalogue fail
until it has the skill's row, and then the total's order, the export's pieces and the row
layout each fail with their own message instead of reading past the values or leaving the
skill out.

    check_skill_count.py ROOT COMPILER GENERATED_INCLUDE_DIR
        exits 1 and names each fault, 0 when every check holds
"""

import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

FOLDERS = ["runtime", "model", "io", "platform", "res"]
CATALOGUE = "model/skill_catalogue.cpp"
# Each table, and what the compiler says when it misses a skill.
TABLES = [
    ("model/point_total.cpp", "the total adds every skill once"),
    ("io/text_export.cpp", "the listing's pieces take every skill"),
    ("res/planner_dialog.cpp", "every skill has its row, one after the other"),
]


def main() -> int:
    root, compiler, generated = Path(sys.argv[1]), sys.argv[2], sys.argv[3]
    faults = []
    with tempfile.TemporaryDirectory() as scratch:
        copy = Path(scratch)
        for folder in FOLDERS:
            shutil.copytree(root / folder, copy / folder)

        def compile_errors(source: str) -> str:
            run = subprocess.run([compiler, "-std=c++20", "-fsyntax-only", f"-I{copy}", f"-I{generated}",
                                  str(copy / source)], capture_output=True, text=True)
            return run.stderr if run.returncode != 0 else ""

        for source in [CATALOGUE] + [t for t, _ in TABLES]:
            if compile_errors(source):
                faults.append(f"{source} does not compile as it stands:\n{compile_errors(source)}")
        if faults:
            return report(faults)

        header = copy / "model/skill_catalogue.h"
        text = header.read_text(encoding="utf-8")
        count = int(re.search(r"kSkillCount = (\d+);", text).group(1))
        header.write_text(text.replace(f"kSkillCount = {count};", f"kSkillCount = {count + 1};"), encoding="utf-8")
        if "each row is the skill of its number" not in compile_errors(CATALOGUE):
            faults.append(f"{CATALOGUE} compiles without a row for skill {count + 1}")

        # The new skill's row, after the last one, with control ids and a file position of its own.
        catalogue = copy / CATALOGUE
        text = catalogue.read_text(encoding="utf-8")
        last = re.search(rf"^    \{{{count}, .*\n", text, re.MULTILINE)
        row = f'    {{{count + 1}, kMastery, "x", 9001, 9002, 9003, {count}, kBattleSkills, "x", 2}},\n'
        catalogue.write_text(text[:last.end()] + row + text[last.end():], encoding="utf-8")
        errors = compile_errors(CATALOGUE)
        if errors:
            faults.append(f"{CATALOGUE} with skill {count + 1} does not compile:\n{errors}")
        for source, message in TABLES:
            if message not in compile_errors(source):
                faults.append(f"{source} compiles with skill {count + 1} missing from its table")
    return report(faults)


def report(faults) -> int:
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
