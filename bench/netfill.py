#!/usr/bin/env python3
"""Fills one room of a fresh board with COUNT messages for the exchange
benchmark: the message files and MSGLIST.DAT as the board keeps them.

Usage: netfill.py BOARDDIR ROOM COUNT AUTHOR NAME"""
import os
import struct
import sys

board, room, count, author, name = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4]), sys.argv[5]
SLOTS, HEADER = 4096, 256
msg = os.path.join(board, "msg")
roomdir = os.path.join(msg, f"R{room}")
os.makedirs(roomdir, exist_ok=True)
slots = bytearray(6 * SLOTS)
for n in range(1, count + 1):
    body = (f"By {name} {author}\r\nMon, Dec 21, 9:40am\r\n\r\n"
            + f"Message {n} of room {room} from {name}.\r\n"
            + "A line of text that makes the message about as long as a real one.\r\n" * 6)
    with open(os.path.join(roomdir, f"R{room}M{n}.TXT"), "wb") as f:
        f.write(body.encode("latin-1"))
    struct.pack_into("<hhBb", slots, 6 * (n - 1), author, n, room, 1)
header = bytearray(HEADER)
struct.pack_into("<HHiii", header, 0, 2, 100, count, 0, count)
with open(os.path.join(msg, "MSGLIST.DAT"), "wb") as f:
    f.write(header + slots)
