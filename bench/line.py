#!/usr/bin/env python3
"""Figures of a node on the telnet line, measured by a caller with a default
Linux socket (no TCP_NODELAY, so delayed ACKs apply): CPU of an idle node
waiting for a call and of a caller idle at a menu prompt, the time from a menu
key to the whole answer (p50, p99), viewfile of a 4 MB file from the key to
the last byte the caller receives with the local screen on, next to raw TCP
on the same machine, viewfile of 4 MB of colour screens (box drawing and
blocks in CP437) to a CP437 caller and to a caller whose bytes go out as
UTF-8, time from connect to the first byte of the logon screen, and the
resident memory of a node with a caller at the prompt.
Usage: line.py BINDIR SRCDIR [IDLE_SECONDS]"""
import os
import pty
import select
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time

from lib import telnetboard
from lib.telnetboard import connect, freeport, readuntil  # noqa: F401 (zmodem.py takes them here)

bindir, source = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
idle = float(sys.argv[3]) if len(sys.argv) > 3 else 60.0
HZ = os.sysconf("SC_CLK_TCK")
BIG = 4 * 1024 * 1024
KEYS = 300


def cpuseconds(pid):
    fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / HZ


def rsskib(pid):
    for line in open(f"/proc/{pid}/status"):
        if line.startswith("VmRSS:"):
            return int(line.split()[1])
    return 0


CHARSET = 32  # the record's character set byte: 1 CP437, 2 UTF-8
FLAGS = 64


def makeboard(root, port):
    board = telnetboard.makeboard(bindir, source, root, port,
                                  "DelayBetweenModemInit: 20\r\nDelayAfterConnect: 0\r\n"
                                  "AutoLogon: 1\r\n" + os.environ.get("QAR_BENCH_INI", ""))
    telnetboard.addcaller(board)
    return board


def setrecord(board, offset, data):
    """Changes account 1's record between calls."""
    with open(os.path.join(board, "sys", "USERLOG.DAT"), "r+b") as f:
        f.seek(2048 + offset)
        f.write(data)


def colourscreens(path):
    """Colour screens as sysops draw them: a double frame, shaded blocks,
    accented words, a colour change every few characters; about 4 MB."""
    esc = b"\x1b["
    rows = [esc + b"1;37;44m\xc9" + b"\xcd" * 78 + b"\xbb" + esc + b"0m\r\n"]
    for n in range(20):
        body = (esc + b"1;33m\xb0\xb1\xb2\xdb" + esc + b"0;36m caf\x82 cr\x8ame " +
                esc + b"32m\xc4\xc4\xc4\xc5\xc4\xc4\xc4 " + esc + b"35m\x84\x94\x81 ")
        line = (body * 3)[:70]
        rows.append(esc + b"1;37;44m\xba" + esc + b"0m" + line + esc + b"1;37;44m\xba" +
                    esc + b"0m\r\n")
    rows.append(esc + b"1;37;44m\xc8" + b"\xcd" * 78 + b"\xbc" + esc + b"0m\r\n")
    screen = b"".join(rows)
    with open(path, "wb") as f:
        f.write(screen * (BIG // len(screen)) + b"End of the colour screens.\r\n")
    return os.path.getsize(path)


def viewtime(sock, key, size, last):
    """viewfile from the key to the last byte of the file the caller receives
    (the file's last line, then the viewer's blank line and the prompt);
    seconds and what the caller received."""
    start = time.perf_counter()
    sock.sendall(key)
    got = 0
    tail = b""
    sample = b""
    while got < size:
        chunk = sock.recv(1 << 20)
        if not chunk:
            break
        got += len(chunk)
        if len(sample) < 65536:
            sample += chunk
        tail = (tail + chunk)[-4096:]
    while not tail.endswith(b"Ready: "):
        chunk = sock.recv(1 << 20)
        if not chunk:
            break
        got += len(chunk)
        tail = (tail + chunk)[-4096:]
    seconds = time.perf_counter() - start
    assert last in tail
    return seconds, got, sample


def startnode(board, screen=False):
    if not screen:
        return subprocess.Popen([os.path.join(bindir, "qarbbs"), "/o"], cwd=board,
                                stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
    # The local screen on: the node draws on an 80x25 terminal that a thread
    # reads as fast as a terminal emulator would.
    master, slave = pty.openpty()
    import fcntl
    import termios
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    env = dict(os.environ, TERM="xterm")
    node = subprocess.Popen([os.path.join(bindir, "qarbbs"), "/o"], cwd=board, stdin=slave,
                            stdout=slave, stderr=slave, env=env, start_new_session=True)
    os.close(slave)

    def drain():
        while True:
            try:
                if not os.read(master, 65536):
                    break
            except OSError:
                break
        os.close(master)

    threading.Thread(target=drain, daemon=True).start()
    return node


def listening(port):
    want = f":{port:04X} "
    for name in ("/proc/net/tcp", "/proc/net/tcp6"):
        try:
            for line in open(name).read().splitlines()[1:]:
                fields = line.split()
                if want in fields[1] + " " and fields[3] == "0A":
                    return True
        except OSError:
            pass
    return False


def waitlistening(port):
    """Until the node has reset its modem and listens for good (without calling it)."""
    deadline = time.time() + 10
    while time.time() < deadline:
        if listening(port):
            # The modem is reset and set up to answer a little after it listens.
            time.sleep(1.5)
            if listening(port):
                return
        time.sleep(0.01)
    raise RuntimeError("the node never listened")


def firstbyte(port):
    start = time.perf_counter()
    sock = connect(port)
    sock.settimeout(5)
    while True:
        chunk = sock.recv(4096)
        # Telnet negotiation comes first; the screen starts at the first plain byte.
        plain = bytes(b for b in chunk if b < 0xF0 and b not in (1, 3, 0, 24, 31))
        if chunk and any(32 <= b < 127 for b in chunk):
            return sock, (time.perf_counter() - start) * 1000
        if not chunk:
            raise RuntimeError("closed")
        del plain


def rawtcp(path):
    """Throughput of the same file over a plain loopback TCP connection."""
    server = socket.socket()
    server.bind(("127.0.0.1", 0))
    server.listen(1)
    port = server.getsockname()[1]

    def serve():
        conn, _ = server.accept()
        with open(path, "rb") as f:
            conn.sendfile(f)
        conn.close()

    t = threading.Thread(target=serve)
    t.start()
    sock = socket.create_connection(("127.0.0.1", port))
    start = time.perf_counter()
    got = 0
    while True:
        chunk = sock.recv(1 << 20)
        if not chunk:
            break
        got += len(chunk)
    seconds = time.perf_counter() - start
    t.join()
    server.close()
    return got / seconds / 1e6


if __name__ == "__main__":
    root = tempfile.mkdtemp(prefix="qar-linebench-")
    try:
        port = freeport()
        board = makeboard(root, port)

        # An idle node waiting for a call.
        node = startnode(board)
        waitlistening(port)
        before = cpuseconds(node.pid)
        time.sleep(idle)
        waiting = cpuseconds(node.pid) - before
        node.send_signal(signal.SIGTERM)
        node.wait()

        # Connect to the first byte of the logon screen, then idle at the menu prompt.
        node = startnode(board)
        waitlistening(port)
        sock, first = firstbyte(port)
        readuntil(sock, b"for the main menu")
        sock.sendall(b"\r")
        readuntil(sock, b"Main:")
        time.sleep(0.5)
        rss = rsskib(node.pid)
        before = cpuseconds(node.pid)
        time.sleep(idle)
        prompt = cpuseconds(node.pid) - before
        sock.close()
        node.wait(timeout=20)

        # A menu key to its whole answer, the next prompt included.
        with open(os.path.join(board, "mnu", "FIRST.MNU"), "wb") as f:
            f.write(b'[do]\r\nsetpromptquote "Ready: "\r\n[menu]\r\n'
                    b"X, print Nothing to see here., 0, Print a line;\r\n"
                    b"V, viewfile gfiles\\big.txt, 0, View the big file;\r\n"
                    b"C, viewfile gfiles\\colour.ans, 0, View the colour screens;\r\n"
                    b"G, fastlogoff, 0, Goodbye;\r\n")
        big = os.path.join(board, "gfiles", "big.txt")
        line = b"The quick brown fox jumps over the lazy dog, again and again and again.\r\n"
        with open(big, "wb") as f:
            f.write(line * (BIG // len(line)))
        size = os.path.getsize(big)
        node = startnode(board, screen=True)
        waitlistening(port)
        sock = connect(port)
        readuntil(sock, b"Ready: ")  # this menu is the first one after the logon
        sock.settimeout(10)
        p50, p99 = telnetboard.keyanswers(sock.sendall,
                                          lambda word: telnetboard.untilend(sock, word), KEYS)

        # viewfile of the 4 MB file, pauses off.
        seconds, _, _ = viewtime(sock, b"v", size, line[-30:])
        board_mb = size / seconds / 1e6
        sock.sendall(b"g")
        while sock.recv(1 << 20):
            pass
        node.wait(timeout=30)
        raw_mb = rawtcp(big)

        # The colour screens to an ANSI caller in CP437, then in UTF-8, a call each.
        colour = os.path.join(board, "gfiles", "colour.ans")
        coloursize = colourscreens(colour)
        setrecord(board, FLAGS, struct.pack("<H", 0x0100))  # ANSI graphics on
        figures = {}
        for charset, frame in ((1, b"\xc9\xcd\xcd"), (2, "\u2554\u2550\u2550".encode())):
            setrecord(board, CHARSET, bytes([charset]))
            node = startnode(board, screen=True)
            waitlistening(port)
            sock = connect(port)
            readuntil(sock, b"Ready: ")
            sock.settimeout(10)
            seconds, sent, sample = viewtime(sock, b"c", coloursize,
                                             b"End of the colour screens.")
            assert frame in sample
            figures[charset] = (coloursize / seconds / 1e6, sent / 1e6)
            sock.sendall(b"g")
            while sock.recv(1 << 20):
                pass
            node.wait(timeout=30)

        print(f"idle node waiting for a call: {waiting:.3f} s CPU in {idle:.0f} s")
        print(f"caller idle at a menu prompt: {prompt:.3f} s CPU in {idle:.0f} s")
        print(f"menu key to the whole answer (default client, {KEYS} keys): "
              f"p50 {p50:.2f} ms, p99 {p99:.2f} ms")
        print(f"viewfile of 4 MB, key to last byte, local screen on: {board_mb:.1f} MB/s "
              f"(raw loopback TCP {raw_mb:.1f} MB/s)")
        print(f"viewfile of 4 MB of colour screens, key to last byte, local screen on: "
              f"CP437 caller {figures[1][0]:.1f} MB/s ({figures[1][1]:.1f} MB sent), "
              f"UTF-8 caller {figures[2][0]:.1f} MB/s ({figures[2][1]:.1f} MB sent)")
        print(f"telnet connect to the first byte of the logon screen: {first:.1f} ms")
        print(f"resident memory of a node with a caller at the prompt: {rss / 1024:.1f} MiB")
    finally:
        shutil.rmtree(root)
