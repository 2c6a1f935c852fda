#!/usr/bin/env python3
"""The naming check of .clang-tidy over the project's own translation units,
in parallel. A unit that passed is remembered under a key of its compile
command and the contents of every project file it reads (from ninja's
dependency log), so a later run checks only what changed.
Usage: tidy.py BUILDDIR SRCDIR JOBS"""
import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys

OWN = ("platform/", "line/", "board/", "kaverna/", "scrnedit/", "tools/", "tests/", "bench/")


def units(builddir, srcdir):
    """Each own source file once, with its object file and compile command."""
    seen = {}
    with open(os.path.join(builddir, "compile_commands.json")) as f:
        for entry in json.load(f):
            rel = os.path.relpath(entry["file"], srcdir)
            if not rel.startswith(OWN) or rel in seen:
                continue
            words = shlex.split(entry["command"])
            output = words[words.index("-o") + 1] if "-o" in words else ""
            seen[rel] = (output, entry["command"])
    return seen


def dependencies(builddir):
    """Object file to the files it was built from, as ninja recorded them."""
    deps, current = {}, None
    text = subprocess.run(["ninja", "-C", builddir, "-t", "deps"], capture_output=True,
                          text=True, check=True).stdout
    for line in text.splitlines():
        if line and not line.startswith(" "):
            current = line.split(":", 1)[0]
            deps[current] = [] if "(VALID)" in line else None
        elif line.strip() and current is not None and deps[current] is not None:
            deps[current].append(line.strip())
    return deps


def main():
    builddir, srcdir, jobs = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]), int(sys.argv[3])
    version = subprocess.run(["clang-tidy", "--version"], capture_output=True, text=True).stdout
    with open(os.path.join(srcdir, ".clang-tidy"), "rb") as f:
        config = f.read()
    deps = dependencies(builddir)
    digests = {}

    def digest(path):
        if path not in digests:
            try:
                with open(path, "rb") as f:
                    digests[path] = hashlib.sha256(f.read()).hexdigest()
            except OSError:
                digests[path] = "missing"
        return digests[path]

    def key(rel, output, command):
        files = deps.get(output)
        if files is None:
            return None
        h = hashlib.sha256(version.encode() + config + command.encode())
        for path in sorted(p for p in files if p.startswith(srcdir + "/")):
            h.update(f"{path}\0{digest(path)}\0".encode())
        return h.hexdigest()

    stampfile = os.path.join(builddir, "tidy-passed.txt")
    try:
        with open(stampfile) as f:
            passed = set(f.read().split())
    except OSError:
        passed = set()

    todo = []
    keys = {}
    for rel, (output, command) in sorted(units(builddir, srcdir).items()):
        k = key(rel, output, command)
        keys[rel] = k
        if k is None or k not in passed:
            todo.append(rel)
    print(f"tidy: {len(todo)} of {len(keys)} files to check", flush=True)

    def check(rel):
        run = subprocess.run(["clang-tidy", "-p", builddir, "--quiet",
                              "-extra-arg=-Wno-unknown-warning-option", os.path.join(srcdir, rel)],
                             capture_output=True, text=True)
        found = [line for line in (run.stdout + run.stderr).splitlines()
                 if re.search(r": (error|warning): ", line)]
        return rel, run.returncode == 0 and not found, found

    failures = set()
    ok = set()
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(jobs, 1)) as pool:
        for rel, good, found in pool.map(check, todo):
            if good:
                if keys[rel]:
                    ok.add(keys[rel])
            else:
                failures.update(found or [f"{rel}: clang-tidy failed"])
    # Only the keys of this tree are kept, so the file does not grow without end.
    kept = {k for k in keys.values() if k and (k in passed or k in ok)}
    with open(stampfile + ".new", "w") as f:
        f.write("\n".join(sorted(kept)) + "\n")
    os.replace(stampfile + ".new", stampfile)
    if failures:
        for line in sorted(failures):
            print(line)
        sys.exit(1)
    print("tidy: the names hold the convention")


if __name__ == "__main__":
    main()
