#!/usr/bin/env python3
"""The tests leave the user's own configuration alone.

  check_real_home.py mark STAMP
      before the tests: notes the time in STAMP
  check_real_home.py check STAMP BUILD_DIR HOMES
      after them: fails when a test was set to run without a scratch home under HOMES, or when
      the user's configuration folder ($XDG_CONFIG_HOME, else ~/.config) holds a file that a
      test of BUILD_DIR wrote since STAMP: a folder named after one of its programs (the file
      dialogs keep their folders in NAME/QtProject.conf) or the toolkit's shared
      QtProject.conf naming one of the scratch homes.
"""
import json
import os
import pathlib
import subprocess
import sys


def user_config():
    configured = os.environ.get("XDG_CONFIG_HOME")
    return pathlib.Path(configured) if configured else pathlib.Path.home() / ".config"


def tests_without_scratch_home(build_dir, homes):
    listing = subprocess.run(["ctest", "--test-dir", build_dir, "--show-only=json-v1"], check=True,
                             capture_output=True, text=True).stdout
    faults = []
    for test in json.loads(listing)["tests"]:
        # The fixture itself, and the stand-ins ctest lists for test programs not yet built.
        if test["name"].startswith("real_home_") or test["name"].endswith("_NOT_BUILT"):
            continue
        environment = {}
        for prop in test.get("properties", []):
            if prop["name"] == "ENVIRONMENT":
                environment.update(entry.split("=", 1) for entry in prop["value"])
        for name in ("HOME", "XDG_CONFIG_HOME"):
            if not environment.get(name, "").startswith(homes + "/"):
                faults.append(f"{test['name']}: {name} is not a scratch home")
    return faults


def written_since(stamp, build_dir, homes):
    since = pathlib.Path(stamp).stat().st_mtime
    config = user_config()
    programs = {p.name for p in pathlib.Path(build_dir).rglob("*") if p.is_file() and os.access(p, os.X_OK)}
    faults = []
    if config.is_dir():
        for entry in config.iterdir():
            if entry.name in programs and entry.stat().st_mtime >= since:
                faults.append(f"{entry}: written by a test")
    shared = config / "QtProject.conf"
    if shared.is_file() and shared.stat().st_mtime >= since and homes in shared.read_text(errors="replace"):
        faults.append(f"{shared}: names a scratch home")
    return faults


def main():
    if sys.argv[1:2] == ["mark"] and len(sys.argv) == 3:
        pathlib.Path(sys.argv[2]).touch()
        return 0
    if sys.argv[1:2] == ["check"] and len(sys.argv) == 5:
        stamp, build_dir, homes = sys.argv[2:]
        faults = tests_without_scratch_home(build_dir, homes) + written_since(stamp, build_dir, homes)
        for fault in faults:
            print(fault)
        return 1 if faults else 0
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main())
