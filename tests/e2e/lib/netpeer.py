#!/usr/bin/env python3
"""A scripted calling board for the exchange tests: logs on with the network
log-in line and checks the answering board's replies.

Usage: netpeer.py PORT CASE ACCOUNT PASSWORD [FILE...]"""
import os
import socket
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from caller import Caller  # noqa: E402

CAN = 0x18


def logon(c, account, password):
    c.expect("account number", 15)
    c.send(f"QarNet1,{account},{password}\r\n")


def closes_within(c, seconds):
    """True when the board hangs up within seconds; what arrived is kept in c.seen."""
    c.sock.settimeout(0.5)
    deadline = time.time() + seconds
    while time.time() < deadline:
        try:
            data = c.sock.recv(4096)
        except socket.timeout:
            continue
        except ConnectionResetError:
            return True
        if not data:
            return True
        c._feed(data)
    return False


def answer(c, command, reply):
    c.send(command + "\r\n")
    c.expect(reply)


def errors(c):
    c.expect("ready\r\n")
    answer(c, "download 0", "error bogus room number 0\r\n")
    answer(c, "upload 200", "error bogus room number 200\r\n")
    answer(c, "download 4", "error bogus room number 4\r\n")
    answer(c, "upload 190", "error bogus room number 190\r\n")
    answer(c, "download 3", "error no access to room\r\n")
    answer(c, "upload 3", "error no access to room 3\r\n")
    answer(c, "frobnicate", "error \x18 unknown command 'frobnicate'\n")
    # An empty room answers at once with nothing to send.
    answer(c, "download 2", "done\r\n")
    # Twenty seconds of silence end the exchange, not sooner.
    started = time.time()
    if not closes_within(c, 30):
        raise SystemExit("FAIL: a silent peer was not hung up on")
    waited = time.time() - started
    if waited < 18:
        raise SystemExit(f"FAIL: the silent peer was hung up on after {waited:.1f} s")


def notpeer(c):
    if closes_within(c, 4) or b"ready" in c.everything:
        raise SystemExit("FAIL: an account that is no peer got an exchange")
    if c.everything.count(b"account number") < 2:
        raise SystemExit("FAIL: no second name prompt after a refused network log-in")


def budget(c):
    c.expect("ready\r\n")
    c.send("".join(f"bad{n}\r" for n in range(50)))
    c.expect("unknown command 'bad49'")
    if not closes_within(c, 5):
        raise SystemExit("FAIL: fifty errors did not end the exchange")


def errorline(c):
    c.expect("ready\r\n")
    c.send("error from the peer\r\n")
    if not closes_within(c, 5):
        raise SystemExit("FAIL: an error line did not end the exchange")


def badxmodem(c):
    c.expect("ready\r\n")
    c.send("upload 1\r\n")
    while c.byte(10) != ord("C"):
        pass
    c.sock.sendall(bytes([CAN, CAN, CAN]))
    if not closes_within(c, 15):
        raise SystemExit("FAIL: a failed transfer did not end the exchange")


def uploads(c, files):
    """Sends each file as one upload to room 1, then leaves with exit."""
    c.expect("ready\r\n")
    for path in files:
        c.send("upload 1\r\n")
        c.xmodemsend(path)
        time.sleep(0.3)
    time.sleep(0.3)
    c.send("exit\r\n")
    if not closes_within(c, 10):
        raise SystemExit("FAIL: exit did not end the exchange")


def main():
    port, case, account, password = sys.argv[1:5]
    c = Caller(int(port))
    logon(c, account, password)
    {"errors": errors, "notpeer": notpeer, "budget": budget, "errorline": errorline,
     "badxmodem": badxmodem}.get(case, lambda c: uploads(c, sys.argv[5:]))(c)
    if password.encode() in c.everything:
        raise SystemExit("FAIL: the password came back on the line")


main()
