#!/usr/bin/env python3
"""ZMODEM throughput through the board next to sz to rz on a bare pseudo-
terminal pair, in one run, for random data and for data of all 0xFF: the
board runs sz on its terminal joined to the telnet line, the caller runs rz
behind a small relay that undoes telnet framing. Prints both figures and
their ratio. Usage: zmodem.py BINDIR SRCDIR [MEGABYTES]"""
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
import time
import tty

bindir, source = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
megabytes = int(sys.argv[3]) if len(sys.argv) > 3 else 8
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from line import makeboard, startnode, waitlistening, connect, readuntil, freeport  # noqa: E402


ACCEPT = {0, 1, 3}  # binary, echo, suppress go-ahead: what a terminal program takes


def negotiate(sock, data):
    """Answers the board's option requests as a terminal program would, so the
    line runs binary both ways."""
    at = data.find(b"\xff")
    while 0 <= at < len(data) - 2:
        command, option = data[at + 1], data[at + 2]
        if command == 253:
            sock.sendall(bytes([255, 251 if option in ACCEPT else 252, option]))
        elif command == 251:
            sock.sendall(bytes([255, 253 if option in ACCEPT else 254, option]))
        at = data.find(b"\xff", at + (3 if command in (251, 252, 253, 254) else 2))


def readanswering(sock, word, limit=30):
    return readuntil(sock, word, limit, onchunk=lambda chunk: negotiate(sock, chunk))


def untelnet(data, pending):
    """Telnet framing undone: a doubled 0xFF is one byte. Once the options are
    agreed the board sends nothing else, so a run of 0xFF split between two
    reads is all that needs carrying over."""
    data = pending + data
    run = len(data) - len(data.rstrip(b"\xff"))
    pending = b""
    if run % 2:
        data, pending = data[:-1], b"\xff"
    return data.replace(b"\xff\xff", b"\xff"), pending


def relay(sock, argv, cwd):
    """Runs rz with its standard input and output joined to the telnet line."""
    proc = subprocess.Popen(argv, cwd=cwd, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL)
    out_fd, in_fd = proc.stdout.fileno(), proc.stdin.fileno()
    os.set_blocking(out_fd, False)
    os.set_blocking(in_fd, False)
    sock.setblocking(False)
    to_proc, to_sock, pending = bytearray(), bytearray(), b""
    while out_fd is not None or to_sock:
        readers = ([sock] if len(to_proc) < (1 << 20) else []) + ([out_fd] if out_fd else [])
        writers = ([in_fd] if to_proc else []) + ([sock] if to_sock else [])
        ready_r, ready_w, _ = select.select(readers, writers, [], 1.0)
        if sock in ready_r:
            data = sock.recv(1 << 18)
            if not data:
                break
            plain, pending = untelnet(data, pending)
            to_proc += plain
        if out_fd and out_fd in ready_r:
            data = os.read(out_fd, 1 << 16)
            if data:
                to_sock += data.replace(b"\xff", b"\xff\xff")
            else:
                out_fd = None
        if in_fd in ready_w:
            try:
                del to_proc[:os.write(in_fd, to_proc)]
            except BrokenPipeError:
                to_proc.clear()
        if sock in ready_w:
            try:
                del to_sock[:sock.send(to_sock)]
            except BlockingIOError:
                pass
    code = proc.wait()
    sock.setblocking(True)
    return code


def throughboard(port, board, name, size, got):
    sock = connect(port)
    readanswering(sock, b"Ready: ")
    start = time.perf_counter()
    sock.sendall(b"d")
    code = relay(sock, ["rz", "-b", "-y", "-q"], got)
    seconds = time.perf_counter() - start
    readuntil(sock, b"Ready: ")
    sock.sendall(b"g")
    sock.settimeout(10)
    try:
        while sock.recv(1 << 20):
            pass
    except OSError:
        pass
    sock.close()
    assert code == 0, f"rz ended with {code}"
    with open(os.path.join(board, name), "rb") as a, open(os.path.join(got, name), "rb") as b:
        assert a.read() == b.read(), "the file arrived changed"
    os.unlink(os.path.join(got, name))
    return size / seconds / 1e6


def barepair(path, got):
    """sz on one side of a pseudo-terminal, rz on the other, nothing between."""
    master, slave = pty.openpty()
    tty.setraw(master)
    tty.setraw(slave)
    start = time.perf_counter()
    sender = subprocess.Popen(["sz", "-b", "-q", os.path.basename(path)],
                              cwd=os.path.dirname(path), stdin=slave, stdout=slave,
                              stderr=subprocess.DEVNULL, start_new_session=True)
    receiver = subprocess.Popen(["rz", "-b", "-y", "-q"], cwd=got, stdin=master, stdout=master,
                                stderr=subprocess.DEVNULL)
    os.close(slave)
    receiver.wait(timeout=600)
    sender.wait(timeout=60)
    seconds = time.perf_counter() - start
    os.close(master)
    size = os.path.getsize(path)
    with open(path, "rb") as a, open(os.path.join(got, os.path.basename(path)), "rb") as b:
        assert a.read() == b.read(), "the bare pair changed the file"
    os.unlink(os.path.join(got, os.path.basename(path)))
    return size / seconds / 1e6


root = tempfile.mkdtemp(prefix="qar-zmodembench-")
try:
    port = freeport()
    board = makeboard(root, port)
    got = os.path.join(root, "got")
    os.mkdir(got)
    size = megabytes * 1024 * 1024
    kinds = {"random": os.urandom(size), "all 0xFF": b"\xff" * size}
    menu = b'[do]\r\nsetpromptquote "Ready: "\r\n[menu]\r\n'
    for n, data in enumerate(kinds.values()):
        name = f"DATA{n}.BIN"
        with open(os.path.join(board, name), "wb") as f:
            f.write(data)
    results = []
    for n, kind in enumerate(kinds):
        name = f"DATA{n}.BIN"
        with open(os.path.join(board, "mnu", "FIRST.MNU"), "wb") as f:
            f.write(menu + f"D, transdl sz -b {name}, 0, Download;\r\n".encode() +
                    b"G, fastlogoff, 0, Goodbye;\r\n")
        node = startnode(board)
        waitlistening(port)
        board_mb = throughboard(port, board, name, size, got)
        node.wait(timeout=30)
        bare_mb = barepair(os.path.join(board, name), got)
        results.append((kind, board_mb, bare_mb))
    for kind, board_mb, bare_mb in results:
        print(f"ZMODEM download of {megabytes} MB {kind} through the board: {board_mb:.1f} MB/s, "
              f"sz to rz on a bare pty pair {bare_mb:.1f} MB/s, ratio {board_mb / bare_mb:.2f}")
finally:
    shutil.rmtree(root, ignore_errors=True)
