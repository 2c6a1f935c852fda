#!/usr/bin/env python3
"""Checks the cave's data as the engine will read it: the four text files and
the travel rows. Usage: check_cave.py <source dir>. Reads only."""
import pathlib
import re
import sys

LOCATIONS, OBJECTS, MESSAGES = 145, 100, 201
FORCED = {16, 20, 21, 22, 26, 31, 32, 40, 59, 79, 89, 90, 141, 142, 143, 144, 145}
TELLING = {
    1: "2002000,2044000,2029000,3003000,3012000,3019000,3043000,4005000,4013000,"
       "4014000,4046000,4030000,5006000,5045000,8063000,",
    3: "1003000,1011000,1032000,1044000,11062000,33065000,79005000,79014000,",
    9: "8011303,8029303,593011000,10017000,10018000,10019000,10044000,14031000,11051000,",
    141: "5001000,", 142: "42001000,", 143: "52001000,", 144: "55001000,", 145: "80001000,",
}
# Every message the game's rules print (54 is never read, but present).
RULE_MESSAGES = {
    1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 22, 23, 24, 25, 26, 27, 28, 29, 30,
    31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52,
    53, 55, 57, 58, 59, 60, 61, 64, 65, 66, 67, 68, 69, 71, 72, 73, 74, 75, 76, 77, 78, 79,
    80, 81, 82, 83, 84, 85, 86, 91, 92, 93, 94, 98, 99, 100, 101, 102, 103, 104, 105, 106,
    107, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117, 120, 121, 122, 123, 124, 125,
    127, 128, 129, 130, 131, 132, 133, 134, 135, 137, 138, 139, 140, 141, 142, 144, 145,
    146, 147, 148, 149, 150, 151, 152, 154, 155, 157, 158, 159, 162, 163, 164, 165, 166,
    167, 168, 169, 170, 171, 172, 173, 174, 182, 183, 184, 185, 186, 187, 188, 189, 190,
    191, 192, 193, 195, 196, 197, 198, 199,
}
# Where a route of its own takes the player: both ends of the narrow passage,
# the two banks of the troll bridge, and the repository once the cave closes.
ROUTE_ENDS = {301: (99, 100), 303: (117, 122)}
REPOSITORY = (115, 116)

failures = []


def fail(text):
    failures.append(text)


def entries(path, count):
    data = path.read_bytes()
    parts = data.split(b"#")
    if len(parts) - 1 < count:
        fail(f"{path.name}: {len(parts) - 1} entries, want {count}")
    for n, part in enumerate(parts[:count], 1):
        for line in part.replace(b"\r\n", b"\n").split(b"\n"):
            if len(line) > 79:
                fail(f"{path.name} entry {n}: line longer than 79 characters")
        if any(b > 126 or (b < 32 and b not in (10, 13)) for b in part):
            fail(f"{path.name} entry {n}: not plain ASCII")
    return [p.decode("ascii", "replace") for p in parts[:count]]


def travel_rows(root):
    text = (root / "kaverna/game/travelrows.cpp").read_text()
    body = text[text.index("{"):text.rindex("}")]
    rows, current = [], None
    for line in body.splitlines():
        line = line.strip()
        if not line.startswith('"'):
            continue
        current = (current or "") + re.match(r'"([^"]*)"', line).group(1)
        if line.endswith(","):
            rows.append(current)
            current = None
    if len(rows) != LOCATIONS + 1:
        fail(f"travel rows: {len(rows)}, want {LOCATIONS + 1}")
    return rows


def check_travel(rows, messages):
    graph = {}
    for loc in range(1, LOCATIONS + 1):
        row = rows[loc]
        if loc in TELLING and row != TELLING[loc]:
            fail(f"location {loc}: row differs from the fixed one")
        if not row.endswith(",") or not re.fullmatch(r"(\d+,)+", row):
            fail(f"location {loc}: malformed row")
            continue
        numbers = [int(n) for n in row.split(",")[:-1]]
        if len(numbers) > 17:
            fail(f"location {loc}: {len(numbers)} entries")
        targets = set()
        for n in numbers:
            dest, motion, cond = n // 1000000, n // 1000 % 1000, n % 1000
            if 600 <= cond < 700 or cond >= 800:
                fail(f"location {loc}: bad condition {cond}")
            if not 1 <= motion <= 77:
                fail(f"location {loc}: bad motion {motion}")
            if (loc in FORCED) != (motion == 1):
                fail(f"location {loc}: motion {motion} in a {'forced' if loc in FORCED else 'plain'} place")
            if dest == 0 or 145 < dest < 301 or 303 < dest <= 500 or dest > 500 + MESSAGES:
                fail(f"location {loc}: bad destination {dest}")
            if 500 < dest <= 500 + MESSAGES and not messages[dest - 501].strip():
                fail(f"location {loc}: refusal message {dest - 500} is empty")
            if dest <= 145:
                targets.add(dest)
            elif dest in ROUTE_ENDS:
                targets.update(e for e in ROUTE_ENDS[dest] if e != loc)
        graph[loc] = targets
    seen, todo = {1, *REPOSITORY}, [1, *REPOSITORY]
    while todo:
        for nxt in graph.get(todo.pop(), ()):
            if nxt not in seen:
                seen.add(nxt)
                todo.append(nxt)
    unreached = sorted(set(range(1, LOCATIONS + 1)) - seen)
    if unreached:
        fail(f"locations not reachable from the start: {unreached}")


# The objects the game uses: each needs its inventory text and a state 0 text.
USED_OBJECTS = set(range(1, 41)) | set(range(50, 65))


def check_objects(objects):
    for n, entry in enumerate(objects, 1):
        if n in USED_OBJECTS and entry.count("/") < 2:
            fail(f"kavern3.txt object {n}: needs an inventory text and a state 0 text")
        pieces = entry.split("/")
        if entry.strip() and (len(pieces) < 2 or pieces[-1].strip()):
            fail(f"kavern3.txt object {n}: pieces must each end with '/'")


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    texts = root / "sample/doors/kaverna"
    entries(texts / "kavern1.txt", LOCATIONS)
    entries(texts / "kavern2.txt", LOCATIONS)
    check_objects(entries(texts / "kavern3.txt", OBJECTS))
    messages = entries(texts / "kavern4.txt", MESSAGES)
    for n in sorted(RULE_MESSAGES):
        if n <= len(messages) and not messages[n - 1].strip():
            fail(f"kavern4.txt message {n}: the rules print it, but it is empty")
    check_travel(travel_rows(root), messages)
    for text in failures:
        print(text)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
