#!/usr/bin/env python3
"""An offline reader's side of QWK, for the end-to-end tests, written from the
public QWK layout alone.

  qwkpacket.py read PACKET.QWK     check the packet and print one line per
                                   message: conference number status to subject
                                   and the text's first line that starts with TEXT:
  qwkpacket.py rep OUT.REP BBSID REPLY...
                                   write a reply packet; REPLY is
                                   conf:status:to:text (status "*", "+" or " ")
  qwkpacket.py raw OUT.REP BBSID NAME COUNT TEXT
                                   a reply file with a forged block count and member NAME
Exits 1 with a reason when the packet breaks the layout."""
import os
import struct
import subprocess
import sys
import tempfile
import zipfile

BLOCK = 128


def die(why):
    print("BAD PACKET: " + why)
    sys.exit(1)


def from_msbin(raw):
    """A 4-byte Microsoft Binary Format single as a Python number."""
    exponent = raw[3]
    if exponent == 0:
        return 0
    sign = raw[2] & 0x80
    mantissa = ((raw[2] | 0x80) << 16) | (raw[1] << 8) | raw[0]
    value = mantissa / float(1 << 24) * 2.0 ** (exponent - 128)
    return -value if sign else value


def read(path):
    with zipfile.ZipFile(path) as z:
        names = {n.upper(): n for n in z.namelist()}
        files = {n: z.read(names[n]) for n in names}
    if "CONTROL.DAT" not in files or "MESSAGES.DAT" not in files:
        die("CONTROL.DAT or MESSAGES.DAT missing")
    control = files["CONTROL.DAT"].decode("cp437").split("\r\n")
    if not control[4].endswith(",QAR"):
        die("line 5 of CONTROL.DAT is " + control[4])
    total = int(control[9])
    conferences = int(control[10]) + 1
    names = {}
    for i in range(conferences):
        names[int(control[11 + 2 * i])] = control[12 + 2 * i]
    rest = control[11 + 2 * conferences:]
    if rest[:3] != ["LOGON.TXT", "NEWS.TXT", "LOGOFF.TXT"]:
        die("CONTROL.DAT does not end with the three texts: %r" % rest)
    data = files["MESSAGES.DAT"]
    if len(data) % BLOCK != 0:
        die("MESSAGES.DAT is not whole blocks")
    position = 1
    found = []
    while position < len(data) // BLOCK:
        head = data[position * BLOCK:(position + 1) * BLOCK]
        blocks = int(head[116:122].decode().strip())
        if blocks < 2 or position + blocks > len(data) // BLOCK:
            die("block count %d at block %d" % (blocks, position + 1))
        if head[122] != 225:
            die("message at block %d not active" % (position + 1))
        conference, logical = struct.unpack("<HH", head[123:127])
        text = data[(position + 1) * BLOCK:(position + blocks) * BLOCK]
        text = text.rstrip(b"\0").replace(b"\xe3", b"\n").decode("cp437")
        found.append(dict(block=position + 1, status=chr(head[0]), number=int(head[1:8]),
                          to=head[21:46].decode().strip(), subject=head[71:96].decode().strip(),
                          conference=conference, logical=logical, text=text))
        position += blocks
    if len(found) != total:
        die("CONTROL.DAT counts %d messages, MESSAGES.DAT holds %d" % (total, len(found)))
    for i, message in enumerate(found):
        if message["logical"] != i + 1:
            die("logical number %d at place %d" % (message["logical"], i + 1))
        if message["conference"] not in names:
            die("conference %d not in CONTROL.DAT" % message["conference"])
    # The index files, conference by conference, against the sequential scan.
    for conference in names:
        ndx = "%03d.NDX" % conference
        expected = [m for m in found if m["conference"] == conference]
        if ndx not in files:
            if expected:
                die(ndx + " missing")
            continue
        raw = files[ndx]
        if len(raw) != 5 * len(expected):
            die("%s holds %d bytes for %d messages" % (ndx, len(raw), len(expected)))
        for i, message in enumerate(expected):
            record = raw[5 * i:5 * i + 5]
            if int(from_msbin(record[:4])) != message["block"] or record[4] != conference % 256:
                die("%s record %d points to %s" % (ndx, i, from_msbin(record[:4])))
    for message in found:
        first = next((l for l in message["text"].split("\n") if l.startswith("TEXT:")), "")
        print("%d %d %s %s|%s|%s" % (message["conference"], message["number"], message["status"],
                                     message["to"], message["subject"], first.strip()))


def header(status, conference, to, blocks):
    head = bytearray(b" " * BLOCK)
    head[0] = ord(status)
    head[1:8] = str(conference).ljust(7).encode()
    head[21:46] = to.upper().ljust(25)[:25].encode()
    head[46:71] = b"ME".ljust(25)
    head[71:96] = b"RE: HELLO".ljust(25)
    head[116:122] = str(blocks).ljust(6)[:6].encode()
    head[122] = 225
    head[123:125] = struct.pack("<H", conference)
    return bytes(head)


def textblocks(text):
    raw = text.replace("\n", "\xe3").encode("latin-1")
    raw += b" " * (-len(raw) % BLOCK)
    return raw


def pack(out, member, content):
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, member)
        with open(path, "wb") as f:
            f.write(content)
        if os.path.exists(out):
            os.remove(out)
        subprocess.run(["zip", "-q", "-j", out, path], check=True)


def rep(out, bbsid, replies):
    content = bytearray(bbsid.upper().ljust(BLOCK).encode())
    for reply in replies:
        conference, status, to, text = reply.split(":", 3)
        body = textblocks(text.replace("\\n", "\n") + "\n")
        content += header(status, int(conference), to, len(body) // BLOCK + 1) + body
    pack(out, bbsid.upper() + ".MSG", bytes(content))


def raw(out, bbsid, member, count, text):
    content = bbsid.upper().ljust(BLOCK).encode()
    content += header(" ", 1, "", int(count)) + textblocks(text + "\n")
    pack(out, member, content)


if __name__ == "__main__":
    if sys.argv[1] == "read":
        read(sys.argv[2])
    elif sys.argv[1] == "rep":
        rep(sys.argv[2], sys.argv[3], sys.argv[4:])
    elif sys.argv[1] == "raw":
        raw(*sys.argv[2:7])
