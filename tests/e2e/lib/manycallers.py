#!/usr/bin/env python3
"""Many callers at once on one telnet address of a board with as many nodes.

Usage: manycallers.py PORT COUNT PIDFILE [--figures]
Each caller signs up, reads the lobby's first message, posts one of its own,
writes a letter to the sysop and logs off, all at the same moment as the
others. Keys go out whole lines in one write, as clients send them. With
--figures it prints key-to-answer p50/p99 and the nodes' CPU per call (the
nodes' process ids are in PIDFILE, one a line)."""
import os
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from caller import Caller  # noqa: E402


def name(i):
    return "Load " + chr(65 + i // 26) + chr(97 + i % 26) + "x"


class Timed:
    def __init__(self, caller):
        self.caller = caller
        self.waits = []

    def ask(self, keys, answer):
        start = time.perf_counter()
        self.caller.send(keys)
        self.caller.expect(answer, timeout=60)
        self.waits.append(time.perf_counter() - start)


def call(port, i, results):
    who = name(i)
    c = Caller(port)
    t = Timed(c)
    c.expect("account number", timeout=60)
    t.ask("new\r", "Press C to continue")
    t.ask("c", "name you want")
    t.ask(who + "\r", "Choose a password")
    t.ask("pw" + who[-3:] + "\r", "same password")
    t.ask("pw" + who[-3:] + "\r", "save your settings")
    t.ask("x", "Stop after each message?")
    t.ask("y", "save your settings")
    t.ask("s", "hear of this board")
    t.ask("load test\r", "house rules now")
    t.ask("n", "Press Enter")
    t.ask("\r", "Press a key for the main menu")
    t.ask("x", "Main:")
    t.ask("m", "Msg:")
    t.ask("r", "Read from message number:")
    t.ask("1\r", "Seed message from the sysop")
    # The others' posts may follow it, with the prompt after the last shown.
    c.expectany(["Q: quit", "Msg:"], timeout=60)
    if b"Msg:" not in c.everything.rstrip()[-12:]:
        t.ask("q", "Msg:")
    t.ask("p", "editor's commands.")
    c.send("Posted by " + who + "\r")
    t.ask("/s\r", "Msg:")
    t.ask("e", "Mail:")
    t.ask("s", "Name or account number:")
    t.ask("1\r", "editor's commands.")
    c.send("A letter from " + who + "\r")
    t.ask("/s\r", "Mail:")
    t.ask("q", "Msg:")
    t.ask("q", "Main:")
    t.ask("g", "Log off now")
    c.send("y")
    time.sleep(0.5)
    c.sock.close()
    results[i] = t.waits


def cputicks(pids):
    total = 0
    for pid in pids:
        try:
            fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
            total += int(fields[11]) + int(fields[12])  # utime, stime
        except OSError:
            pass
    return total


def main():
    port, count, pidfile = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
    figures = "--figures" in sys.argv
    pids = [int(p) for p in open(pidfile).read().split()]
    before = cputicks(pids)
    results = [None] * count
    errors = []

    def run(i):
        try:
            call(port, i, results)
        except SystemExit as e:
            errors.append(f"caller {i} ({name(i)}): {e}")
        except Exception as e:  # a broken socket is a failed call too
            errors.append(f"caller {i} ({name(i)}): {e!r}")

    start = time.time()
    threads = [threading.Thread(target=run, args=(i,)) for i in range(count)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    elapsed = time.time() - start
    if errors:
        print("FAIL: " + "\n".join(errors[:5]))
        sys.exit(1)
    if figures:
        waits = sorted(w for r in results for w in r)
        ticks = cputicks(pids) - before
        hz = os.sysconf("SC_CLK_TCK")
        p50 = waits[len(waits) // 2] * 1000
        p99 = waits[min(len(waits) - 1, int(len(waits) * 0.99))] * 1000
        print(f"{count}-node load: {count} calls in {elapsed:.1f} s, key to answer "
              f"p50 {p50:.1f} ms, p99 {p99:.1f} ms over {len(waits)} keys; "
              f"node CPU {ticks / hz / count * 1000:.0f} ms per call")


if __name__ == "__main__":
    main()
