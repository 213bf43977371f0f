#!/usr/bin/env python3
"""Runs the same tarnwick2-cli commands on the same files with the Linux tool and with the
Windows tool under wine, and compares standard output, standard error, status and the files
they write, byte for byte. The files: tests/data, the fuzz corpus of build files, and hostile
ones made here (beyond the size limit, no text at all, numbers beyond every range, a folder, a
missing file, a device name, names in Japanese and outside code page 932).

    compare_with_linux.py LINUX_CLI WINDOWS_CLI WINE_RUN PREFIX SCRATCH

Exits 1 and names each difference, 0 when there is none.
"""

import os
import shutil
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent.parent
LIMIT = 4 * 1024 * 1024  # io::kMaxBuildFileSize


def hostile_files(folder: Path) -> list:
    made = {
        "over_limit.moe": b"1.0\r\n" + b"x" * LIMIT,
        "at_limit.moe": b"2.5\r\n" + b"m" * (LIMIT - 5),
        "no_text.moe": bytes(range(256)) * 64,
        "beyond_range.moe": b"1e999,-1e999,1e-999,3.4028236e38,nan,inf,0x10,-0\r\nmemo\r\n",
        "halfway.moe": b",".join(b"%d.%d5" % (i, i % 10) for i in range(60)) + b"\r\n",
        "lone_cr.moe": b"1.0\r2.0\r\r\n\r",
        "cp932_edges.moe": b"10\r\n\x80\x81\x60\xa0\xfd\xfe\xff\x81\r\n",
        "日本語の装備.moe": b"52.5,100\r\n\x93\xfa\x96\x7b\x8c\xea\r\n",
        "äẞ😀.moe": b"7.25\r\nmemo\r\n",
    }
    for name, data in made.items():
        (folder / name).write_bytes(data)
    (folder / "folder.moe").mkdir()
    # NUL names the null device on Windows in every folder; here a link to it stands for it,
    # so that both tools read a device and say so.
    (folder / "NUL").symlink_to("/dev/null")
    names = list(made) + ["folder.moe", "missing.moe", "NUL", "-"]
    for source in sorted((ROOT / "tests/data").glob("*.moe")) + sorted((ROOT / "tests/fuzz/corpus/build_file").iterdir()):
        shutil.copyfile(source, folder / ("data_" + source.name))
        names.append("data_" + source.name)
    return names


def commands(name: str, every: bool) -> list:
    """The commands run on one file; OUT is a file each tool writes in its own folder. The
    corpus files, many and small, get the commands that show each part of what was read."""
    few = [["show", "--json", name], ["export", name], ["convert", name, "OUT"]]
    if not every:
        return few
    return few + [
        ["show", name], ["total", name], ["export", "--encoding", "utf-8", name],
        ["export", "--encoding", "utf-8", "--eol", "crlf", name], ["export", name, "OUT"],
        ["set", name, "OUT", "1=523", "2=1e999", "筋力=12.25"], ["preset", name, "OUT", "1"],
        ["diff", name, "data_sample_build.moe"], ["diff", "--json", name, name],
    ]


def run(tool: list, folder: Path, index: int, args: list) -> tuple:
    """One command; OUT becomes a name of the run's own, so that runs may go side by side."""
    out = f"out_{index}.moe"
    done = subprocess.run(tool + [out if a == "OUT" else a for a in args], cwd=folder, capture_output=True,
                          timeout=120)
    written = (folder / out).read_bytes() if (folder / out).is_file() else None
    return done.returncode, done.stdout, done.stderr, written


def main() -> int:
    linux_cli, windows_cli, wine_run, prefix, scratch = (os.path.abspath(a) for a in sys.argv[1:6])
    scratch = Path(scratch)
    shutil.rmtree(scratch, ignore_errors=True)
    linux, windows = scratch / "linux", scratch / "windows"
    linux.mkdir(parents=True)
    names = hostile_files(linux)
    shutil.copytree(linux, windows, symlinks=True)
    runs = [["list", "skills"], ["list", "titles"], [], ["bogus"], ["show"], ["show", "a", "b"]]
    runs += [c for name in names for c in commands(name, not name.startswith("data_") or "sample" in name)]
    # Names that are neither: files the tools write under a name in Japanese and outside code
    # page 932 come first, so that the later runs read them.
    writes = [["convert", "data_sample_build.moe", "書き込み.moe"], ["convert", "data_sample_build.moe", "ẞ😀.moe"]]
    runs = writes + runs + [["show", "書き込み.moe"], ["diff", "ẞ😀.moe", "書き込み.moe"]]
    faults = []

    def compare(index: int, args: list) -> None:
        expected = run([linux_cli], linux, index, args)
        got = run([wine_run, prefix, windows_cli], windows, index, args)
        # Wine, starting many programs at once on a loaded machine, now and then ends one with 1
        # before it runs, saying nothing, which the tool never does: such a run goes again once.
        if got != expected and got[0] != 0 and not got[1] and not got[2]:
            got = run([wine_run, prefix, windows_cli], windows, index, args)
        for part, a, b in zip(("status", "output", "errors", "written file"), expected, got):
            if a != b:
                faults.append(f"{' '.join(args)}: {part} differs: Linux {a!r:.200} / Windows {b!r:.200}")

    for index, args in enumerate(writes):
        compare(index, args)
    with ThreadPoolExecutor(max_workers=6) as pool:
        list(pool.map(lambda item: compare(*item), enumerate(runs[len(writes):], start=len(writes))))
    listing = sorted(os.listdir(linux)), sorted(os.listdir(windows))
    if listing[0] != listing[1]:
        faults.append(f"the folders differ afterwards: {listing[0]} / {listing[1]}")
    for fault in faults:
        print(fault)
    print(f"{len(runs)} commands compared, {len(faults)} differences")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
