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

bindir, source = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
SAMPLES = 5
KEYS = 200


def freeport():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def userrecord(name):
    """Account 1 as a record that has not finished its first logon yet."""
    rec = bytearray(2048)
    struct.pack_into("<hhi", rec, 0, 3, 0, -1)
    struct.pack_into("<hh", rec, 66, 0, 9)  # rows 0 (never pause), level 9
    rec[104:104 + len(name)] = name.encode()
    rec[146:161] = b"\x0c" * 15
    rec[161] = 0x1A
    return bytes(rec)


def connect(port):
    deadline = time.time() + 10
    while True:
        try:
            return socket.create_connection(("127.0.0.1", port), 5)
        except OSError:
            if time.time() > deadline:
                raise
            time.sleep(0.01)


def readuntil(sock, word, limit=30):
    data = b""
    deadline = time.time() + limit
    sock.settimeout(0.5)
    while word not in data and time.time() < deadline:
        try:
            chunk = sock.recv(65536)
        except socket.timeout:
            continue
        if not chunk:
            break
        data += chunk
    if word not in data:
        raise RuntimeError(f"no {word!r} in {data[-300:]!r}")
    return data


def makeboard(root, telnetport, sshport):
    board = os.path.join(root, "b")
    subprocess.run([os.path.join(bindir, "qarsetup"), "--sample", os.path.join(source, "sample"),
                    board], check=True, stdout=subprocess.DEVNULL)
    with open(os.path.join(board, "bbs.ini"), "a") as ini:
        ini.write(f"ComDevice1: telnet:127.0.0.1:{telnetport}\r\n"
                  f"ComDevice2: ssh:127.0.0.1:{sshport}\r\n"
                  "DelayBetweenModemInit: 20\r\nDelayAfterConnect: 0\r\n")
    with open(os.path.join(board, "sys", "USERLOG.DAT"), "r+b") as f:
        f.seek(2048)
        f.write(userrecord("Bench Caller"))
    sysinfo = os.path.join(board, "sys", "SYSINFO.TXT")
    text = open(sysinfo, "rb").read().replace(b"nextuser:             1", b"nextuser:             2")
    open(sysinfo, "wb").write(text)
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


def keyanswers(send, until):
    answers = []
    for _ in range(KEYS):
        start = time.perf_counter()
        send(b"x")
        until(b"Ready: ")
        answers.append((time.perf_counter() - start) * 1000)
    answers.sort()
    return answers[len(answers) // 2], answers[int(len(answers) * 0.99)]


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
        readuntil(sock, b"account number")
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
    readuntil(sock, b"Ready: ")
    sock.settimeout(10)

    def telnetuntil(word):
        data = b""
        while not data.endswith(word):
            chunk = sock.recv(65536)
            if not chunk:
                raise RuntimeError("closed")
            data += chunk

    telnetkeys = keyanswers(sock.sendall, telnetuntil)
    sock.sendall(b"g")
    sock.close()

    client = SshClient(sshport, knownhosts)
    client.until(b"Ready: ")
    sshkeys = keyanswers(client.send, client.until)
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
