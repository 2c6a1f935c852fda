"""What the telnet-line benchmarks share: a sample board on a free loopback
port, a prepared caller account and a caller's connection and reads."""
import os
import socket
import struct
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


def userrecord(name):
    """Account 1 as a record that has not finished its first logon yet, on CP437."""
    rec = bytearray(2048)
    struct.pack_into("<hhi", rec, 0, 3, 0, -1)
    struct.pack_into("<hh", rec, 66, 0, 9)  # rows 0 (never pause), level 9
    rec[104:104 + len(name)] = name.encode()
    rec[146:161] = b"\x0c" * 15
    rec[161] = 0x1A
    rec[32] = 1  # CP437 chosen: no character-set question at logon
    return bytes(rec)


def addcaller(board, name="Bench Caller"):
    """Account 1 for the benchmark's caller, who then logs on by AutoLogon or by name."""
    with open(os.path.join(board, "sys", "USERLOG.DAT"), "r+b") as f:
        f.seek(2048)
        f.write(userrecord(name))
    sysinfo = os.path.join(board, "sys", "SYSINFO.TXT")
    text = open(sysinfo, "rb").read().replace(b"nextuser:             1", b"nextuser:             2")
    open(sysinfo, "wb").write(text)


def connect(port):
    """A connection to the loopback port, retried for 10 seconds while the node starts."""
    deadline = time.time() + 10
    while True:
        try:
            return socket.create_connection(("127.0.0.1", port), 5)
        except OSError:
            if time.time() > deadline:
                raise
            time.sleep(0.01)


def readuntil(sock, word, limit=30, onchunk=None, strict=False):
    """What the caller receives until word arrives, the line closes or limit seconds pass.
    onchunk sees each piece as it comes (to answer telnet options); strict raises when
    word never came."""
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
        if onchunk:
            onchunk(chunk)
        data += chunk
    if strict and word not in data:
        raise RuntimeError(f"no {word!r} in {data[-300:]!r}")
    return data


def untilend(sock, word):
    """Reads until what arrived ends with word (the next prompt); raises when the line closes."""
    data = b""
    while not data.endswith(word):
        chunk = sock.recv(65536)
        if not chunk:
            raise RuntimeError("closed")
        data += chunk
    return data


def keyanswers(send, until, keys, key=b"x", prompt=b"Ready: "):
    """Milliseconds from each of keys presses of key to its whole answer, the next
    prompt included: the median and the 99th percentile."""
    answers = []
    for _ in range(keys):
        start = time.perf_counter()
        send(key)
        until(prompt)
        answers.append((time.perf_counter() - start) * 1000)
    answers.sort()
    return answers[len(answers) // 2], answers[int(len(answers) * 0.99)]
