#!/usr/bin/env python3
"""Start-up time of the board: from exec of `qarbbs /o` to the moment its
telnet line accepts a caller (the board waits for a call), on a fresh sample
board with a compiled text index. Prints the median and the spread."""
import os
import shutil
import signal
import socket
import statistics
import subprocess
import sys
import tempfile
import time

from lib.telnetboard import freeport, makeboard

bindir, source = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
runs = int(sys.argv[3]) if len(sys.argv) > 3 else 50


def startonce(qarbbs, cwd, port):
    """Seconds from exec until the line answers, then ends the board."""
    start = time.perf_counter()
    board = subprocess.Popen([qarbbs, "/o"], cwd=cwd, stdin=subprocess.DEVNULL,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        while True:
            try:
                socket.create_connection(("127.0.0.1", port), 1).close()
                return time.perf_counter() - start
            except OSError:
                if board.poll() is not None:
                    raise RuntimeError("the board ended before it waited for a call")
                time.sleep(0.0002)
    finally:
        board.send_signal(signal.SIGTERM)
        board.wait()


board = tempfile.mkdtemp(prefix="qar-bench-")
try:
    port = freeport()
    cwd = makeboard(bindir, source, board, port)
    qarbbs = os.path.join(bindir, "qarbbs")
    startonce(qarbbs, cwd, port)  # compiles the text index
    times = sorted(startonce(qarbbs, cwd, port) * 1000 for _ in range(runs))
    print(f"qarbbs /o start-up to waiting for a call: median {statistics.median(times):.2f} ms "
          f"(min {times[0]:.2f}, p90 {times[int(len(times) * 0.9)]:.2f}, {runs} runs)")
finally:
    shutil.rmtree(board)
