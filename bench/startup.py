#!/usr/bin/env python3
"""Start-up time of the board: from exec of `qarbbs /o` to the point where it
would wait for a call, on a copy of the sample board with a compiled text index.
Prints the median and the spread over repeated runs."""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

bindir, source = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
runs = int(sys.argv[3]) if len(sys.argv) > 3 else 100
board = tempfile.mkdtemp(prefix="qar-bench-")
try:
    subprocess.run([os.path.join(bindir, "qarsetup"), "--sample", os.path.join(source, "sample"),
                    os.path.join(board, "b")],
                   check=True, stdout=subprocess.DEVNULL)
    cwd = os.path.join(board, "b")
    qarbbs = os.path.join(bindir, "qarbbs")
    # The first start compiles the text index; the timed ones take the fast path.
    subprocess.run([qarbbs, "/o"], cwd=cwd, stdin=subprocess.DEVNULL,
                   stdout=subprocess.DEVNULL, check=False)
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run([qarbbs, "/o"], cwd=cwd, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, check=False)
        times.append((time.perf_counter() - start) * 1000)
    times.sort()
    print(f"qarbbs /o start-up to waiting for a call: median {statistics.median(times):.2f} ms "
          f"(min {times[0]:.2f}, p90 {times[int(len(times) * 0.9)]:.2f}, {runs} runs)")
finally:
    shutil.rmtree(board)
