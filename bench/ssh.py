#!/usr/bin/env python3
"""The SSH line next to the telnet line, on one board in the same run: the
time from connecting to the name prompt (for SSH: OpenSSH's client started,
key exchange and session included) and from a menu key to its whole answer.
Usage: ssh.py BINDIR SRCDIR"""
import os
import pty
import struct
import select
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

from lib import telnetboard
from lib.telnetboard import connect, freeport

bindir, source = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
SAMPLES = 5
KEYS = 200


def makeboard(root, telnetport, sshport):
    board = telnetboard.makeboard(bindir, source, root, telnetport,
                                  f"ComDevice2: ssh:127.0.0.1:{sshport}\r\n"
                                  "DelayBetweenModemInit: 20\r\nDelayAfterConnect: 0\r\n")
    telnetboard.addcaller(board)
    with open(os.path.join(board, "mnu", "FIRST.MNU"), "wb") as f:
        f.write(b'[do]\r\nsetpromptquote "Ready: "\r\n[menu]\r\n'
                b"X, print Nothing to see here., 0, Print a line;\r\n"
                b"G, fastlogoff, 0, Goodbye;\r\n")
    return board


def startnode(board, com):
    return subprocess.Popen([os.path.join(bindir, "qarbbs"), com], cwd=board,
                            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)


def listeners(port):
    out = subprocess.run(["ss", "-Hltn", f"sport = :{port}"], capture_output=True, text=True)
    return len(out.stdout.splitlines())


def waitready(port):
    deadline = time.time() + 20
    while listeners(port) < 1:
        if time.time() > deadline:
            raise RuntimeError("the node never listened")
        time.sleep(0.01)
    time.sleep(1.5)  # the modem is set to answer a little after it listens


class SshClient:
    def __init__(self, port, knownhosts):
        self.master, slave = pty.openpty()
        self.proc = subprocess.Popen(
            ["ssh", "-F", "/dev/null", "-tt", "-p", str(port), "-o",
             "UserKnownHostsFile=" + knownhosts, "-o", "GlobalKnownHostsFile=/dev/null",
             "-o", "StrictHostKeyChecking=yes", "-o", "BatchMode=yes", "-o", "LogLevel=ERROR",
             "bench@127.0.0.1"], stdin=slave, stdout=slave, stderr=slave,
            start_new_session=True)
        os.close(slave)

    def until(self, word, limit=30):
        data = b""
        deadline = time.time() + limit
        while word not in data:
            left = deadline - time.time()
            if left <= 0:
                raise RuntimeError(f"no {word!r}")
            ready, _, _ = select.select([self.master], [], [], left)
            if ready:
                chunk = os.read(self.master, 65536)
                if not chunk:
                    raise RuntimeError("closed")
                data += chunk
        return data

    def send(self, data):
        os.write(self.master, data)

    def close(self):
        if self.proc.poll() is None:
            self.proc.kill()
        self.proc.wait()
        os.close(self.master)


def median(values):
    values = sorted(values)
    return values[len(values) // 2]


root = tempfile.mkdtemp(prefix="qar-sshbench-")
nodes = []
try:
    telnetport, sshport = freeport(), freeport()
    board = makeboard(root, telnetport, sshport)
    nodes = [startnode(board, "COM1"), startnode(board, "COM2")]
    key = os.path.join(board, "sys", "sshhost.key")
    waitready(telnetport)
    waitready(sshport)
    knownhosts = os.path.join(root, "known_hosts")
    public = subprocess.run(["ssh-keygen", "-y", "-f", key], capture_output=True, text=True,
                            check=True).stdout.strip()
    open(knownhosts, "w").write(f"[127.0.0.1]:{sshport} {public}\n")

    telnetconnect, sshconnect = [], []
    for _ in range(SAMPLES):
        start = time.perf_counter()
        sock = connect(telnetport)
        telnetboard.readuntil(sock, b"account number", strict=True)
        telnetconnect.append((time.perf_counter() - start) * 1000)
        sock.close()
        start = time.perf_counter()
        client = SshClient(sshport, knownhosts)
        client.until(b"account number")
        sshconnect.append((time.perf_counter() - start) * 1000)
        client.close()
        waitready(telnetport)
        waitready(sshport)

    # From here on each call logs on as account 1 at once (the nodes read the
    # setting as they start again), at a menu that answers X with one line.
    with open(os.path.join(board, "bbs.ini"), "a") as ini:
        ini.write("AutoLogon: 1\r\n")
    for node in nodes:
        node.send_signal(signal.SIGTERM)
        node.wait()
    nodes = [startnode(board, "COM1"), startnode(board, "COM2")]
    waitready(telnetport)
    waitready(sshport)
    sock = connect(telnetport)
    telnetboard.readuntil(sock, b"Ready: ", strict=True)
    sock.settimeout(10)

    telnetkeys = telnetboard.keyanswers(sock.sendall,
                                         lambda word: telnetboard.untilend(sock, word), KEYS)
    sock.sendall(b"g")
    sock.close()

    client = SshClient(sshport, knownhosts)
    client.until(b"Ready: ")
    sshkeys = telnetboard.keyanswers(client.send, client.until, KEYS)
    client.send(b"g")
    client.close()

    print(f"connect to the name prompt (median of {SAMPLES}): telnet {median(telnetconnect):.1f} ms, "
          f"SSH {median(sshconnect):.1f} ms (client start and key exchange included)")
    print(f"menu key to the whole answer ({KEYS} keys): telnet p50 {telnetkeys[0]:.2f} ms, "
          f"p99 {telnetkeys[1]:.2f} ms; SSH p50 {sshkeys[0]:.2f} ms, p99 {sshkeys[1]:.2f} ms")
finally:
    for node in nodes:
        if node.poll() is None:
            node.send_signal(signal.SIGTERM)
            node.wait()
    shutil.rmtree(root)
