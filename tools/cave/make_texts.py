#!/usr/bin/env python3
"""Writes the four cave text files under sample/doors/kaverna from rooms.py,
objects.py and messages.py. Entry n is the n-th text ended by '#'."""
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


def write(path, entries):
    path.write_text("".join(e + "#\n" for e in entries), newline="\n")


def main():
    root = pathlib.Path(__file__).resolve().parents[2] / "sample/doors/kaverna"
    root.mkdir(parents=True, exist_ok=True)
    write(root / "kavern1.txt", [wrap(ROOMS[n][0]) for n in range(1, 146)])
    write(root / "kavern2.txt", [wrap(ROOMS[n][1]) for n in range(1, 146)])
    write(root / "kavern3.txt",
          ["".join(wrap(piece) + "/" for piece in OBJECTS[n]) if n in OBJECTS else ""
           for n in range(1, 101)])
    write(root / "kavern4.txt", [wrap(MESSAGES.get(n, "")) for n in range(1, 202)])


if __name__ == "__main__":
    main()
