#!/usr/bin/python3
"""The planner's memo box edits as a stock plain text box does, tried from outside: for each
case, the planner opens a build file holding the start memo and the stock box (tw_stock_memo)
shows the same text; both get the same keys through xdotool; the planner saves with the file
menu, the stock box writes its text on F12; the memos must be equal, and so must what a screen
reader reads of each over AT-SPI (text, character count, caret offset). Short random runs,
with a fixed seed, follow; they compare the boxes every ten keys. Runs inside
packaging/tests/run_in_session.sh.

  check_memo_outside.py PLANNER STOCK_MEMO [CASE-NAME-PART...]

Cases that still part from the stock box are marked in STILL_DIFFERS, with the reason; such a
case that passes fails the run, so that its mark is taken off.
"""
import contextlib
import os
import random
import subprocess
import sys
import tempfile
import time
from pathlib import Path

import pyatspi

PLANNER, STOCK = sys.argv[1], sys.argv[2]
ONLY = sys.argv[3:]
SCRATCH = Path(tempfile.mkdtemp(prefix="memo-outside-", dir=os.environ.get("HOME")))
TIMEOUT = 60
VALUES = ",".join(["0.0"] * 60)
# Keys go in batches, each one xdotool call with no delay between its keys.
BATCH = 250
# What the toolkit says when the box puts its caret before the memo's start.
SET_POSITION_WARNING = "QTextCursor::setPosition"

# The case names whose difference is known, and why: the one place to take a mark off.
STILL_DIFFERS = {}


def long_line():
    return "x" * 10000


def short_lines():
    return "\n".join(f"L{i:04d} w{i % 10} z{i % 7}" for i in range(3000))


def mixed():
    return "ab cd\n\n" + "y" * 5000 + "\n\nL1 w z\n" + "q" * 3000 + " tail\n\nend"


def line_after_a():
    return "a\n" + "x" * 5000


# Characters of two bytes each in the file's code page, in a line longer than a block.
def japanese():
    return "メモ\n" + "日本語" * 1400


# A key sequence: (xdotool keystroke, times) pairs.
def right(n):
    return [("ctrl+Home", 1), ("Right", n)]


def typed(text):
    return [("space" if c == " " else c, 1) for c in text]


def key(name, times=1):
    return [(name, times)]


# Between keys: both boxes are compared here, and the memo leaves the box for the build.
CHECK = ("check", 0)


# name, start memo, clipboard (None: nothing put there), keys
CASES = [
    ("loaded: one line without blanks", long_line(), None, []),
    ("loaded: short lines", short_lines(), None, []),
    ("loaded: mixed", mixed(), None, []),
    ("loaded: a, then a long line", line_after_a(), None, []),
    ("loaded: Japanese in one line", japanese(), None, []),
    ("BackSpace across a cut in Japanese", japanese(), None,
     right(2051) + key("BackSpace", 3) + typed("Q")),
    ("caret beyond cuts: one line without blanks", long_line(), None, right(4100)),
    ("caret beyond cuts: short lines", short_lines(), None, right(7000)),
    ("caret beyond cuts: mixed", mixed(), None, right(2049)),
    ("undo after BackSpace at a block's first line", short_lines(), None,
     typed("T") + right(6171) + key("BackSpace") + key("ctrl+z", 2)),
    ("undo after BackSpace across a cut", long_line(), None,
     right(4096) + key("BackSpace", 2048) + key("ctrl+z", 8)),
    ("undo after Delete across a cut", line_after_a(), None,
     right(2) + key("Delete", 2048) + key("ctrl+z", 4)),
    ("Delete of a selection to the end", line_after_a(), None,
     right(2) + key("ctrl+shift+End") + key("Delete")),
    ("typing over a selection across a cut", line_after_a(), None,
     right(2) + key("shift+Right", 2100) + typed("Q")),
    ("Delete of a selection before an empty line", mixed(), None,
     right(12) + key("shift+Right", 2100) + key("Delete")),
    ("Delete up to an empty line", mixed(), None, right(12) + key("Delete", 2043)),
    ("Ctrl+Delete at a line's last word", short_lines(), None, right(9) + key("ctrl+Delete")),
    ("Ctrl+BackSpace at a line's start", short_lines(), None,
     right(12) + key("ctrl+BackSpace")),
    ("Ctrl+Right at a line's last word", short_lines(), None,
     right(9) + key("ctrl+Right") + typed("Q")),
    ("typing across a cut is one undo step", long_line(), None,
     key("ctrl+End") + typed("abcdefghij" * 30) + key("ctrl+z")),
    # An undo back to the loaded memo leaves the box unmodified, and the build keeps the memo
    # it loaded; here the box's own text is saved, cuts and all.
    ("typing after a long line", long_line(), None, key("ctrl+End") + typed("b")),
    # The memo reaches the build on leaving the box; what is undone after must reach it too.
    ("undo after the memo reached the build", long_line(), None,
     key("ctrl+End") + typed("b") + key("Tab") + key("shift+Tab") + key("ctrl+z")),
    ("a paste and a letter are one undo step", long_line(), "pasted",
     right(5) + key("ctrl+v") + typed("b") + key("ctrl+z")),
    ("PageDown near a block's start", short_lines(), None,
     right(2048) + key("Next") + typed("Q")),
    ("a line pasted before a long one", "", "x" * 2048 + "\n" + "y" * 5000,
     key("ctrl+v") + right(2049) + key("Left") + typed("Q")),
    ("undo of Deletes of loaded and typed letters", "ab cd\nef", None,
     key("ctrl+Right") + key("Delete", 20) + typed("x") + key("ctrl+Home") + key("Delete", 10) +
     key("ctrl+z")),
    ("Left and BackSpace at the start after a delete past a cut", long_line(), None,
     right(2100) + key("ctrl+shift+Home") + key("Delete") + key("Left") + key("BackSpace")),
]


# The random run: the keys a person uses, but for those whose difference is documented: where
# a line is longer than a block, the keys that go by shown lines or pages, or words, meet a line
# that ends short at a cut. Clicks are left out for the same reason.
# Select-all is left out too, as it would soon empty the memo. Both boxes are compared every
# CHECK_EVERY keys, so that a difference is found before later keys hide it.
def random_keys(rng, count, line_keys):
    moves = ["Left", "Right"] + (["Home", "End", "Up", "Down", "Prior", "Next"] if line_keys else [])
    words = ["ctrl+Left", "ctrl+Right", "ctrl+BackSpace", "ctrl+Delete"]
    keys = []
    for _ in range(count):
        kind = rng.randrange(12 if line_keys else 11)
        shift = "shift+" if rng.randrange(3) == 0 else ""
        if kind in (0, 1):
            keys.append((shift + rng.choice(moves), rng.randint(1, 3)))
        elif kind == 2:
            keys.append((shift + rng.choice(["Left", "Right"]), rng.randint(1, 2500)))
        elif kind == 3:
            keys.append(("ctrl+" + rng.choice(["Home", "End"]), 1))
        elif kind in (4, 5):
            letter = rng.choice("abcdefghijklmnopqrstuvwxyz ")
            keys.append(("space" if letter == " " else letter, 1))
        elif kind == 6:
            keys.append((rng.choice(["BackSpace", "Delete"]), rng.randint(1, 3)))
        elif kind == 7:
            keys.append((rng.choice(["ctrl+z", "ctrl+y"]), rng.randint(1, 3)))
        elif kind == 8:
            keys.append((rng.choice(["ctrl+x", "ctrl+c", "ctrl+v", "ctrl+shift+z"]), 1))
        elif kind == 9:
            keys.append((rng.choice(["shift+Delete", "ctrl+Insert", "shift+Insert"]), 1))
        elif kind == 10:
            # Mostly short runs, so that the long lines last through the run.
            keys.append(("Delete", rng.randint(1, 2100 if rng.randrange(3) == 0 else 100)))
        else:
            keys.append((rng.choice(words), 1))
        if len(keys) % (CHECK_EVERY + 1) == CHECK_EVERY:
            keys.append(CHECK)
    return keys


RANDOM_SEED = 20270103
CHECK_EVERY = 10
RANDOM_RUNS = [
    ("random: short memo", "ab cd\nef", 90, True),
    ("random: short lines", short_lines(), 70, True),
    ("random: one line without blanks", long_line(), 70, False),
    ("random: mixed", mixed(), 70, False),
    ("random: a, then a long line", line_after_a(), 70, False),
]


def random_cases():
    rng = random.Random(RANDOM_SEED)
    return [(name, memo, "two words\n\n", random_keys(rng, count, line_keys))
            for name, memo, count, line_keys in RANDOM_RUNS]


def wait_until(ready, what):
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        value = ready()
        if value:
            return value
        time.sleep(0.05)
    raise RuntimeError(f"timed out waiting for {what}")


def xdotool(*args):
    return subprocess.run(["xdotool", *args], check=True, stdout=subprocess.PIPE,
                          text=True).stdout


def send(keys):
    flat = [name for name, times in keys for _ in range(times)]
    for at in range(0, len(flat), BATCH):
        xdotool("key", "--delay", "0", *flat[at:at + BATCH])


class EndedEarly(RuntimeError):
    pass


def memo_node(process):
    pid = process.pid

    def find():
        if process.poll() is not None:
            raise EndedEarly(f"process {pid} ended with status {process.returncode} before "
                             "showing its memo box")
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            try:
                if app is None or app.get_process_id() != pid:
                    continue
            except Exception:  # the program of a case before, ended while the desktop is read
                continue
            stack = [app]
            while stack:
                node = stack.pop()
                if node.getRole() == pyatspi.ROLE_TEXT and node.name == "MEMO":
                    return node
                stack.extend(c for c in (node.getChildAtIndex(j)
                                         for j in range(node.childCount)) if c is not None)
        return None
    return wait_until(find, f"the memo box of process {pid}")


# Now and then, with the session's X server alive and taking other clients, a program started
# under load ends at once because it could not connect to the display; it is started again.
def started(command, **options):
    for attempt in range(2):
        process = subprocess.Popen(command, **options)
        try:
            return process, memo_node(process)
        except EndedEarly:
            if attempt == 1:
                raise
        except BaseException:
            stop(process)
            raise


def read_accessible(node):
    text = node.queryText()
    extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    # The stock box is of the memo box's size, or its lines and pages break elsewhere.
    return {"text": text.getText(0, -1), "characterCount": text.characterCount,
            "caretOffset": text.caretOffset, "size": (extents.width, extents.height)}


def focus_memo(process, node):
    window = wait_until(lambda: xdotool("search", "--onlyvisible", "--pid",
                                        str(process.pid)).split(), "the window")[0]
    xdotool("windowfocus", "--sync", window)
    extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    xdotool("mousemove", "--sync", str(extents.x + extents.width // 2),
            str(extents.y + extents.height // 2), "click", "1")
    wait_until(lambda: node.getState().contains(pyatspi.STATE_FOCUSED), "the memo's focus")


def stop(process):
    process.terminate()
    process.wait(timeout=TIMEOUT)


# The keys up to each CHECK, and those after the last.
def segments(keys):
    parts = [[]]
    for name, times in keys:
        if name == CHECK[0]:
            parts.append([])
        else:
            parts[-1].append((name, times))
    return parts


# Each box gives its text and what a screen reader reads at each CHECK and at the end.
def run_stock(memo, keys, folder):
    start, out = folder / "stock-start.txt", folder / "stock-out.txt"
    start.write_text(memo, encoding="utf-8")
    process, node = started([STOCK, str(start), str(out)])
    states = []
    try:
        focus_memo(process, node)
        for part in segments(keys):
            out.unlink(missing_ok=True)
            send(part + [("F12", 1)])
            wait_until(lambda: out.exists() or process.poll() is not None, "the stock box's text")
            if not out.exists():
                raise RuntimeError(f"the stock box ended with status {process.returncode}")
            states.append((out.read_text(encoding="utf-8"), read_accessible(node)))
        return states, ""
    finally:
        stop(process)


# The file as the planner writes it: line 1, then the memo, whose CR LF line breaks the text
# mode writes as CR CR LF, and a last line end.
def build_file(memo):
    return (VALUES + "\r\n" + memo.replace("\n", "\r\r\n") + "\r\n").encode("cp932")


def memo_of(data):
    rest = data.split(b"\r\n", 1)[1]
    if rest.endswith(b"\r\n"):
        rest = rest[:-2]
    return rest.decode("cp932").replace("\r\r\n", "\n")


def run_planner(memo, keys, folder):
    path, errors = folder / "planner.moe", folder / "planner-stderr.txt"
    path.write_bytes(build_file(memo))
    with open(errors, "w") as stderr:
        process, node = started([PLANNER, str(path)], stderr=stderr)
    states = []
    try:
        wait_until(lambda: node.queryText().characterCount == len(memo), "the loaded memo")
        focus_memo(process, node)
        for number, part in enumerate(segments(keys)):
            path.unlink()
            # The memo reaches the build when the box loses the focus; then File, Save. Back in
            # the memo from the control after it, for the keys after a CHECK.
            back = [("shift+Tab", 1)] if number > 0 else []
            send(back + part + [("Tab", 1), ("alt+f", 1), ("Down", 4), ("Return", 1)])
            wait_until(path.exists, "the saved build file")
            states.append((memo_of(path.read_bytes()), read_accessible(node)))
    finally:
        stop(process)
    return states, errors.read_text(errors="replace")


def visible(text):
    text = text.replace("\n", "\\n").replace("\u2028", "\\u2028")
    return text if len(text) <= 40 else f"{text[:40]}…({len(text)})"


def first_difference(box, stock):
    i = 0
    while i < len(box) and i < len(stock) and box[i] == stock[i]:
        i += 1
    return (f"at {i} of {len(box)}/{len(stock)}: box \"{visible(box[i:i + 20])}\", "
            f"stock \"{visible(stock[i:i + 20])}\"")


def differences(planner, stock):
    (box_states, box_errors), (stock_states, _) = planner, stock
    found = []
    if SET_POSITION_WARNING in box_errors:
        warning = next(line for line in box_errors.splitlines() if SET_POSITION_WARNING in line)
        found.append(f"the planner warned: {warning}")
    for number, ((saved, box_a11y), (stock_text, stock_a11y)) in enumerate(
            zip(box_states, stock_states)):
        at = f"at check {number + 1} of {len(stock_states)}: " if len(stock_states) > 1 else ""
        if saved != stock_text:
            found.append(at + "saved memo differs " + first_difference(saved, stock_text))
        if box_a11y["text"] != stock_a11y["text"]:
            found.append(at + "accessible text differs " +
                         first_difference(box_a11y["text"], stock_a11y["text"]))
        if "\u2028" in box_a11y["text"]:
            found.append(at + "accessible text holds U+2028")
        for field in ("characterCount", "caretOffset", "size"):
            if box_a11y[field] != stock_a11y[field]:
                found.append(f"{at}accessible {field}: box {box_a11y[field]}, "
                             f"stock {stock_a11y[field]}")
        if found:
            break
    return found


def described(keys):
    return " ".join("|" if (name, times) == CHECK else name if times == 1 else f"{name}×{times}"
                    for name, times in keys)


# Another program's text on the clipboard, held for one box's run: a box that copies takes the
# clipboard over, so each box starts from the same. A stock box pastes nothing from an empty
# clipboard but ends (Qt 6.4's Shift+Insert), so the random runs always have something there.
@contextlib.contextmanager
def clipboard_holding(text, folder):
    if text is None:
        yield
        return
    (folder / "clipboard.txt").write_text(text, encoding="utf-8")
    holder = subprocess.Popen([STOCK, "--clipboard", str(folder / "clipboard.txt")],
                              stdout=subprocess.PIPE, text=True)
    try:
        if holder.stdout.readline().strip() != "ready":
            raise RuntimeError("the clipboard holder did not start")
        yield
    finally:
        stop(holder)


def run_case(number, name, memo, clipboard, keys):
    folder = SCRATCH / f"case{number:02d}"
    folder.mkdir()
    with clipboard_holding(clipboard, folder):
        stock = run_stock(memo, keys, folder)
    with clipboard_holding(clipboard, folder):
        planner = run_planner(memo, keys, folder)
    return differences(planner, stock)


def main():
    cases = CASES + random_cases()
    if ONLY:
        cases = [c for c in cases if any(part in c[0] for part in ONLY)]
    unknown = set(STILL_DIFFERS) - {c[0] for c in CASES + random_cases()}
    faults = [f"STILL_DIFFERS names no case: {name}" for name in sorted(unknown)]
    for number, (name, memo, clipboard, keys) in enumerate(cases):
        began = time.monotonic()
        try:
            found = run_case(number, name, memo, clipboard, keys)
        except (RuntimeError, subprocess.SubprocessError) as error:
            found = [f"could not run: {error}"]
        reason = STILL_DIFFERS.get(name)
        took = f"{time.monotonic() - began:.1f} s"
        if found and reason:
            print(f"XFAIL {name} ({took}): {reason}: " + "; ".join(found), flush=True)
        elif found:
            print(f"FAIL  {name} ({took}): " + "; ".join(found), flush=True)
            print(f"      keys: {described(keys)}", flush=True)
            faults.append(name)
        elif reason:
            print(f"XPASS {name} ({took}): now edits as the stock box; take it off STILL_DIFFERS",
                  flush=True)
            faults.append(name)
        else:
            print(f"PASS  {name} ({took})", flush=True)
    if faults:
        sys.exit("check_memo_outside.py: " + "; ".join(faults))


if __name__ == "__main__":
    main()
