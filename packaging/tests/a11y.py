#!/usr/bin/python3
"""Finds the window's edit boxes by their accessible names over AT-SPI.

  a11y.py text NAME             print the text of the edit box NAME
  a11y.py wait-text NAME TEXT   wait until the edit box NAME holds TEXT
  a11y.py focus NAME            give the edit box NAME the keyboard focus
  a11y.py centre NAME           print the screen position of the edit box NAME's centre
Each waits up to 30 seconds for the box to appear; wait-text then up to 30 more for the text.
"""
import sys
import time

import pyatspi

TIMEOUT = 30


def nodes(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from nodes(child)


def find_edit_box(name):
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is None:
                continue
            for node in nodes(app):
                if node.name == name and node.getRole() == pyatspi.ROLE_TEXT:
                    return node
        time.sleep(0.2)
    sys.exit(f"a11y.py: no edit box named {name!r} appeared")


def text_of(box):
    return box.queryText().getText(0, -1)


def main(argv):
    command, name = argv[1], argv[2]
    box = find_edit_box(name)
    if command == "text":
        print(text_of(box))
    elif command == "wait-text":
        wanted = argv[3]
        deadline = time.monotonic() + TIMEOUT
        while text_of(box) != wanted and time.monotonic() < deadline:
            time.sleep(0.2)
        if text_of(box) != wanted:
            sys.exit(f"a11y.py: {name!r} holds {text_of(box)!r}, not {wanted!r}")
    elif command == "focus":
        if not box.queryComponent().grabFocus():
            sys.exit(f"a11y.py: {name!r} did not take the focus")
    elif command == "centre":
        box_extents = box.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        print(box_extents.x + box_extents.width // 2, box_extents.y + box_extents.height // 2)
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
