#!/usr/bin/python3
"""Finds the window's controls by their accessible names over AT-SPI.

  a11y.py text NAME                  print the text of the edit box NAME
  a11y.py wait-text NAME TEXT        wait until the edit box NAME holds TEXT
  a11y.py focus NAME                 give the edit box NAME the keyboard focus
  a11y.py centre NAME                print the screen position of the edit box NAME's centre
  a11y.py wait-label NAME TEXT       wait until the label NAME shows TEXT
  a11y.py wait-value ROLE NAME VALUE wait until the ROLE NAME stands at VALUE, where ROLE
                                     is progress-bar or spin-button
  a11y.py wait-button NAME           wait until a push button NAME shows (in a dialog too)
Each waits up to 30 seconds for the control to appear; the waits for a text or a value then
up to 30 more.
"""
import sys
import time

import pyatspi

TIMEOUT = 30

ROLES = {
    "edit-box": pyatspi.ROLE_TEXT,
    "label": pyatspi.ROLE_LABEL,
    "progress-bar": pyatspi.ROLE_PROGRESS_BAR,
    "push-button": pyatspi.ROLE_PUSH_BUTTON,
    "spin-button": pyatspi.ROLE_SPIN_BUTTON,
}


def nodes(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from nodes(child)


def find(role, name):
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is None:
                continue
            for node in nodes(app):
                if node.name == name and node.getRole() == ROLES[role]:
                    return node
        time.sleep(0.2)
    sys.exit(f"a11y.py: no {role} named {name!r} appeared")


def text_of(node):
    return node.queryText().getText(0, -1)


def value_of(node):
    return node.queryValue().currentValue


def wait_for(read, wanted, what):
    deadline = time.monotonic() + TIMEOUT
    while read() != wanted and time.monotonic() < deadline:
        time.sleep(0.2)
    if read() != wanted:
        sys.exit(f"a11y.py: {what} holds {read()!r}, not {wanted!r}")


def main(argv):
    if len(argv) < 3:
        sys.exit(__doc__)
    command = argv[1]
    if command == "text":
        print(text_of(find("edit-box", argv[2])))
    elif command == "wait-text":
        box = find("edit-box", argv[2])
        wait_for(lambda: text_of(box), argv[3], repr(argv[2]))
    elif command == "focus":
        if not find("edit-box", argv[2]).queryComponent().grabFocus():
            sys.exit(f"a11y.py: {argv[2]!r} did not take the focus")
    elif command == "centre":
        box_extents = find("edit-box", argv[2]).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        print(box_extents.x + box_extents.width // 2, box_extents.y + box_extents.height // 2)
    elif command == "wait-label":
        label = find("label", argv[2])
        wait_for(lambda: text_of(label), argv[3], f"label {argv[2]!r}")
    elif command == "wait-value" and argv[2] in ("progress-bar", "spin-button"):
        control = find(argv[2], argv[3])
        wait_for(lambda: value_of(control), float(argv[4]), f"{argv[2]} {argv[3]!r}")
    elif command == "wait-button":
        find("push-button", argv[2])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
