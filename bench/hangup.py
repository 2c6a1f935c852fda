#!/usr/bin/env python3
"""Hang-up to the next caller answered on a telnet line: a caller at the name
prompt hangs up and the next one calls at that instant; the figure is the time
from the hang-up to the first byte of the answer the next caller receives.
One node on the sample's own modem settings, so the node ends its call and
starts itself again in between. Prints the median and the worst.
Usage: hangup.py BINDIR SRCDIR [CALLS]"""
import os
import shutil
import signal
import socket
import statistics
import subprocess
import sys
import tempfile
import time

from lib.telnetboard import freeport, makeboard, readuntil

bindir, source = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
calls = int(sys.argv[3]) if len(sys.argv) > 3 else 30
BUSY = b"All lines are busy"


def call(port, refused):
    """A connection, retried while the line refuses it (counted)."""
    deadline = time.time() + 15
    while True:
        try:
            return socket.create_connection(("127.0.0.1", port), 5)
        except ConnectionRefusedError:
            refused[0] += 1
            if time.time() > deadline:
                raise
            time.sleep(0.001)


root = tempfile.mkdtemp(prefix="qar-bench-")
node = None
try:
    port = freeport()
    board = makeboard(bindir, source, root, port)
    node = subprocess.Popen([os.path.join(bindir, "qarbbs"), "COM1"], cwd=board,
                            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    refused = [0]
    sock = call(port, refused)
    refused[0] = 0
    figures = []
    for _ in range(calls):
        if b"account number" not in readuntil(sock, b"account number"):
            raise SystemExit("FAIL: no name prompt")
        hungup = time.perf_counter()
        sock.close()
        sock = call(port, refused)
        sock.settimeout(10)
        first = sock.recv(4096)
        figures.append((time.perf_counter() - hungup) * 1000)
        if not first or BUSY in first:
            raise SystemExit("FAIL: the next caller was not answered")
    sock.close()
    figures.sort()
    print(f"hang-up to next caller answered (telnet, one node, {calls} calls): "
          f"median {statistics.median(figures):.1f} ms, worst {figures[-1]:.1f} ms, "
          f"refused connects {refused[0]}")
finally:
    if node:
        # A signal that lands while the node starts itself again may be missed.
        for stop in (signal.SIGTERM, signal.SIGTERM, signal.SIGKILL):
            node.send_signal(stop)
            try:
                node.wait(3)
                break
            except subprocess.TimeoutExpired:
                pass
    shutil.rmtree(root, ignore_errors=True)
