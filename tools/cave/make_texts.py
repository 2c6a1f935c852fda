#!/usr/bin/env python3
"""Writes the four cave text files under sample/doors/kaverna from rooms.py,
objects.py and messages.py. Entry n is the n-th text ended by '#'.
With --check, writes nothing and fails when a file differs from its source."""
import pathlib
import sys
import textwrap

sys.path.insert(0, str(pathlib.Path(__file__).parent))
from messages import MESSAGES  # noqa: E402
from objects import OBJECTS  # noqa: E402
from rooms import ROOMS  # noqa: E402

WIDTH = 78


def wrap(text):
    """Each paragraph wrapped, every line ended by a line end."""
    if not text:
        return ""
    paragraphs = [textwrap.fill(p, WIDTH) for p in text.split("\n\n")]
    out = "\n\n".join(paragraphs) + "\n"
    if "#" in out or "/" in out:
        raise SystemExit(f"text holds a separator: {text[:40]}")
    return out


def write(path, entries, check):
    """Writes the file, or with check only reports whether it differs."""
    text = "".join(e + "#\n" for e in entries)
    if check:
        if path.read_text() != text:
            print(f"{path.name} differs from tools/cave: run {__file__}")
            return False
        return True
    path.write_text(text, newline="\n")
    return True


def main():
    check = "--check" in sys.argv
    root = pathlib.Path(__file__).resolve().parents[2] / "sample/doors/kaverna"
    root.mkdir(parents=True, exist_ok=True)
    same = [
        write(root / "kavern1.txt", [wrap(ROOMS[n][0]) for n in range(1, 146)], check),
        write(root / "kavern2.txt", [wrap(ROOMS[n][1]) for n in range(1, 146)], check),
        write(root / "kavern3.txt",
              ["".join(wrap(piece) + "/" for piece in OBJECTS[n]) if n in OBJECTS else ""
               for n in range(1, 101)], check),
        write(root / "kavern4.txt", [wrap(MESSAGES.get(n, "")) for n in range(1, 202)], check),
    ]
    sys.exit(0 if all(same) else 1)


if __name__ == "__main__":
    main()
