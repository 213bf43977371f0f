#!/usr/bin/env python3
"""Kills tarnwick2-cli.exe under wine in the middle of a save, as a user's kill or a power cut
of the program would: while the save writes its temporary file beside the target. The old file
must stay as it was and the temporary file must go with the program.

    kill_during_save.py WINDOWS_CLI WINE_RUN PREFIX SCRATCH

Exits 1 and says what was left, 0 when the old file and nothing else is there.
"""

import os
import shutil
import signal
import subprocess
import sys
import time
from pathlib import Path

PREFIX = ".tarnwick2-save-"
LIMIT = 4 * 1024 * 1024  # io::kMaxBuildFileSize
OLD = b"1.0\r\nthe old build\r\n"


def temporaries(folder: Path) -> list:
    return [name for name in os.listdir(folder) if name.startswith(PREFIX)]


def writing(folder: Path) -> bool:
    """Whether a save's temporary file has its first bytes. It is marked to go with the program
    before any is written; a kill in the moment between its making and that mark leaves it to
    the next save in the folder, which removes it (see runtime/windows/save_temporaries.h)."""
    for name in temporaries(folder):
        try:
            if (folder / name).stat().st_size > 0:
                return True
        except FileNotFoundError:
            pass
    return False


def main() -> int:
    cli, wine_run, prefix, scratch = (os.path.abspath(a) for a in sys.argv[1:5])
    folder = Path(scratch)
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    # A memo up to the size limit, so that the save has megabytes to write and flush.
    (folder / "big.moe").write_bytes(b"1.0\r\n" + b"memo line of a long build\r\n" * ((LIMIT - 4096) // 27))
    # What a save that was not killed writes, to tell a kill that came too late from a fault.
    subprocess.run([wine_run, prefix, cli, "convert", "big.moe", "complete.moe"], cwd=folder, check=True)
    complete = (folder / "complete.moe").read_bytes()
    (folder / "complete.moe").unlink()
    for attempt in range(20):
        (folder / "target.moe").write_bytes(OLD)
        program = subprocess.Popen([wine_run, prefix, cli, "convert", "big.moe", "target.moe"], cwd=folder,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        killed = False
        while program.poll() is None:
            if writing(folder):
                os.killpg(program.pid, signal.SIGKILL)
                killed = True
                break
        program.wait()
        if not killed:
            continue  # the save was over before a look saw it: try again
        # The system closes a killed program's handles, and the temporary file goes with them.
        for _ in range(100):
            if not temporaries(folder):
                break
            time.sleep(0.05)
        left = sorted(os.listdir(folder))
        target = (folder / "target.moe").read_bytes()
        if left == ["big.moe", "target.moe"] and target == complete:
            continue  # the save was over between the look and the kill: try again
        if left != ["big.moe", "target.moe"] or target != OLD:
            print(f"after a kill during the save (attempt {attempt + 1}): {left}, target {target[:40]!r}")
            return 1
        print(f"killed during the save at attempt {attempt + 1}: the old file and nothing else is left")
        return 0
    print("no attempt caught the save with its temporary file")
    return 1


if __name__ == "__main__":
    sys.exit(main())
