#!/usr/bin/env python3
"""The cave game door as a caller meets it: from exec of `kaverna DOOR32.SYS`
to its first prompt, and turns per second of the scripted complete game
(tests/kaverna/data/walkthrough.txt), both over a connected socket the door
inherits as the board would lend it. Prints medians and spreads."""
import glob
import os
import shutil
import socket
import statistics
import subprocess
import sys
import tempfile
import time

bindir, source = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
runs = int(sys.argv[3]) if len(sys.argv) > 3 else 20
kaverna = os.path.join(bindir, "kaverna")
walkthrough = os.path.join(source, "tests", "kaverna", "data", "walkthrough.txt")


def gamedir():
    work = tempfile.mkdtemp(prefix="kavbench-")
    for text in glob.glob(os.path.join(source, "sample", "doors", "kaverna", "kavern*.txt")):
        shutil.copy(text, work)
    return work


def startdoor(work):
    """The door on one end of a socket pair; returns the process and our end."""
    ours, theirs = socket.socketpair()
    with open(os.path.join(work, "DOOR32.SYS"), "w", newline="\r\n") as drop:
        drop.write("1\n%d\n38400\nbench\n1\nBench Caller\nbench\n5\n999\n1\n1\n" % theirs.fileno())
    door = subprocess.Popen([kaverna, "DOOR32.SYS"], cwd=work, pass_fds=[theirs.fileno()],
                            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    theirs.close()
    ours.settimeout(10)
    return door, ours


def readuntil(sock, marker, seen=b""):
    """Bytes up to marker; None when the door closed the line first."""
    while marker not in seen:
        try:
            chunk = sock.recv(65536)
        except socket.timeout:
            return None
        if not chunk:
            return None
        seen += chunk
    return seen


def firstprompt(saved=False):
    """Seconds from exec to the first prompt: the instructions question's ">",
    or for a player with a saved game the resume question."""
    work = gamedir()
    try:
        if saved:
            with open(os.path.join(work, "USERS.DAT"), "w") as players:
                players.write("Bench Caller\r\n")
            with open(os.path.join(work, "PLAYR1.kav"), "w") as game:
                game.write("saved")
        start = time.perf_counter()
        door, sock = startdoor(work)
        got = readuntil(sock, b"saved game?\r\n" if saved else b"\r\n>")
        elapsed = time.perf_counter() - start
        if got is not None:
            sock.sendall(b"no\r" if saved else b"quit\r")
        sock.close()
        door.wait(10)
        return elapsed if got is not None else None
    finally:
        shutil.rmtree(work, ignore_errors=True)


def scriptedgame():
    """Turns per second of the walkthrough played through the door."""
    with open(walkthrough) as script:
        commands = [line.rstrip("\r\n") for line in script if line.strip()]
    work = gamedir()
    try:
        door, sock = startdoor(work)
        if readuntil(sock, b"\r\n>") is None:
            return None
        sock.sendall(b"no\r")
        start = time.perf_counter()
        played = 0
        for command in commands:
            if readuntil(sock, b">") is None:
                break
            sock.sendall(command.encode() + b"\r")
            played += 1
        # The answer to the last command: its prompt, or the line closing at the game's end.
        readuntil(sock, b">")
        elapsed = time.perf_counter() - start
        sock.close()
        door.wait(10)
        return played / elapsed
    finally:
        shutil.rmtree(work, ignore_errors=True)


def report(name, values, unit, scale=1.0):
    values = sorted(v * scale for v in values)
    p95 = values[min(len(values) - 1, int(len(values) * 0.95))]
    print("%-36s median %8.2f %s  min %8.2f  p95 %8.2f  (%d runs)"
          % (name, statistics.median(values), unit, values[0], p95, len(values)))


resumes = [firstprompt(True) for _ in range(runs)]
if None in resumes:
    print("kaverna start to resume question: not measured (the door ended early)")
else:
    report("kaverna start to resume question", resumes, "ms", 1000.0)
times = [firstprompt() for _ in range(runs)]
if None in times:
    print("kaverna start to first prompt: not measured (the cave is not built yet)")
else:
    report("kaverna start to first prompt", times, "ms", 1000.0)
if not os.path.exists(walkthrough) or None in times:
    print("kaverna scripted game: not measured (no walkthrough or cave yet)")
else:
    rates = [r for r in (scriptedgame() for _ in range(max(3, runs // 4))) if r is not None]
    if rates:
        report("kaverna scripted game", rates, "turns/s")
    else:
        print("kaverna scripted game: not measured (the door ended early)")
