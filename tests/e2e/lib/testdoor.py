#!/usr/bin/env python3
"""A door for the end-to-end tests, the two ways Linux doors run.

Usage: testdoor.py descriptor|stdio DROPDIR
descriptor: talks over the connection DOOR32.SYS names (telnet-framed: the door
undoes IAC IAC and doubles 0xFF itself). stdio: talks through its standard
input and output, the terminal the board joined to the caller.
It greets the caller by the name in door32.sys, reports the window size it
sees, echoes what the caller types up to "!" and exits."""
import fcntl
import os
import struct
import sys
import termios

IAC = 0xFF


def main():
    way, dropdir = sys.argv[1], sys.argv[2]
    lines = open(os.path.join(dropdir, "door32.sys"), "rb").read().decode("latin-1").split("\r\n")
    name = lines[5]
    if way == "descriptor":
        fd = int(lines[1])
        inp = out = fd
        size = "unknown"
    else:
        inp, out = 0, 1
        rows, cols = struct.unpack("HHHH", fcntl.ioctl(1, termios.TIOCGWINSZ, b"\0" * 8))[:2]
        size = f"{cols}x{rows}"

    def send(data):
        if way == "descriptor":
            data = data.replace(b"\xff", b"\xff\xff")
        os.write(out, data)

    send(f"Door greets {name} on a {size} screen. Type and end with !\r\n".encode("latin-1"))
    got = bytearray()
    pending_iac = False
    while not got.endswith(b"!"):
        chunk = os.read(inp, 256)
        if not chunk:
            sys.exit(3)
        for byte in chunk:
            if way == "descriptor" and (pending_iac or byte == IAC):
                if pending_iac:
                    pending_iac = False
                    if byte == IAC:
                        got.append(IAC)
                else:
                    pending_iac = True
                continue
            got.append(byte)
    send(b"echo:" + bytes(got) + b"\r\nDoor done\r\n")


main()
