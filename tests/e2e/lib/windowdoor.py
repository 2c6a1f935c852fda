#!/usr/bin/env python3
"""A door for the end-to-end tests that tells the caller the size of the
terminal it runs on: at the start and after every resize (SIGWINCH), and what
the drop files say of the screen (CHAIN.TXT's columns and rows, CALLINFO.BBS's
lines per page). It ends when the caller types q.

Usage: windowdoor.py DROPDIR"""
import fcntl
import os
import signal
import struct
import sys
import termios


def say(text):
    os.write(1, (text + "\r\n").encode("latin-1"))


def tellsize(*_):
    rows, cols = struct.unpack("HHHH", fcntl.ioctl(1, termios.TIOCGWINSZ, b"\0" * 8))[:2]
    say(f"Window {cols}x{rows}")


def droplines(dropdir, name):
    return open(os.path.join(dropdir, name), "rb").read().decode("latin-1").split("\r\n")


def main():
    dropdir = sys.argv[1]
    chain = droplines(dropdir, "chain.txt")
    callinfo = droplines(dropdir, "callinfo.bbs")
    signal.signal(signal.SIGWINCH, tellsize)
    say(f"Chain {chain[8]}x{chain[9]}, page {callinfo[22]}")
    tellsize()
    while True:
        data = os.read(0, 64)
        if not data or b"q" in data:
            break
    say("Window door done")


main()
