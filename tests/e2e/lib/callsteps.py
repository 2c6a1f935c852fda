"""Steps the scripted callers share: files that tell the test script how far a
call got, and how a burst of keys and a window size are written in a script."""
import os
import time


def mark(path):
    """Creates the file path: the call got this far."""
    open(path, "w").close()


def waitfile(path, seconds):
    """Waits until the file path exists (another caller or the board got there)."""
    deadline = time.time() + seconds
    while not os.path.exists(path):
        if time.time() > deadline:
            raise SystemExit(f"FAIL: {path} never appeared")
        time.sleep(0.05)


def burst(text):
    """A burst step's keys, \\r and \\n standing for CR and LF."""
    return text.replace("\\r", "\r").replace("\\n", "\n")


def windowsize(text):
    """COLSxROWS as (columns, rows)."""
    columns, rows = (int(n) for n in text.split("x"))
    return columns, rows
