#!/usr/bin/env python3
"""Packs the desktop icon's PNG images (as the Linux build renders them, build/packaging/icons/)
into one Windows icon file, each size stored as its PNG. Run by hand; its output is checked in:

    tools/make_windows_icon.py res/win32/tarnwick2.ico build/packaging/icons/hicolor/*/apps/tarnwick2.png
"""

import struct
import sys
from pathlib import Path


def png_size(data: bytes) -> tuple[int, int]:
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit("not a PNG image")
    return struct.unpack(">II", data[16:24])


def main() -> int:
    out, *pngs = sys.argv[1:]
    images = sorted(((png_size(d), d) for d in (Path(p).read_bytes() for p in pngs)), key=lambda i: i[0])
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    entries, bodies = b"", b""
    for (width, height), data in images:
        # A size of 256 is written as 0.
        entries += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(data), offset)
        bodies += data
        offset += len(data)
    Path(out).write_bytes(header + entries + bodies)
    return 0


if __name__ == "__main__":
    sys.exit(main())
