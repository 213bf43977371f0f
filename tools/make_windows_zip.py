#!/usr/bin/env python3
"""Makes the Windows package: the programs as they are, the text files with CR LF line ends and
a UTF-8 byte order mark, so that every Windows editor reads them.

    make_windows_zip.py OUT.zip FOLDER [NAME=FILE | NAME=text:FILE]...

Every entry stands in FOLDER/ inside the zip.
"""

import sys
import zipfile
from pathlib import Path


def windows_text(data: bytes) -> bytes:
    lines = data.decode("utf-8").replace("\r\n", "\n").split("\n")
    return "\ufeff".encode("utf-8") + "\r\n".join(lines).encode("utf-8")


def main() -> int:
    out, folder, *entries = sys.argv[1:]
    with zipfile.ZipFile(out + ".part", "w", zipfile.ZIP_DEFLATED) as archive:
        for entry in entries:
            name, source = entry.split("=", 1)
            if source.startswith("text:"):
                data = windows_text(Path(source[len("text:"):]).read_bytes())
            else:
                data = Path(source).read_bytes()
            archive.writestr(f"{folder}/{name}", data)
    Path(out + ".part").replace(out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
