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


def check_travel(rows):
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


def check_objects(objects):
    for n, entry in enumerate(objects, 1):
        pieces = entry.split("/")
        if entry.strip() and (len(pieces) < 2 or pieces[-1].strip()):
            fail(f"kavern3.txt object {n}: pieces must each end with '/'")


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    texts = root / "sample/doors/kaverna"
    entries(texts / "kavern1.txt", LOCATIONS)
    entries(texts / "kavern2.txt", LOCATIONS)
    check_objects(entries(texts / "kavern3.txt", OBJECTS))
    entries(texts / "kavern4.txt", MESSAGES)
    check_travel(travel_rows(root))
    for text in failures:
        print(text)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
