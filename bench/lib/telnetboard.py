"""What the telnet-line benchmarks share: a sample board on a free loopback
port and a caller's reads."""
import os
import socket
import subprocess
import time


def freeport():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def makeboard(bindir, source, root, port, ini=""):
    """A fresh sample board in root/b with COM1 on the telnet port and the extra BBS.INI lines."""
    board = os.path.join(root, "b")
    subprocess.run([os.path.join(bindir, "qarsetup"), "--sample", os.path.join(source, "sample"),
                    board], check=True, stdout=subprocess.DEVNULL)
    with open(os.path.join(board, "bbs.ini"), "a") as f:
        f.write(f"ComDevice1: telnet:127.0.0.1:{port}\r\n{ini}")
    return board


def readuntil(sock, word, limit=30):
    """What the caller receives until word arrives, the line closes or limit seconds pass."""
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
    return data
