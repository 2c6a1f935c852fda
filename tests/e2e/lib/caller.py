#!/usr/bin/env python3
"""A scripted caller on the board's telnet line, for the end-to-end tests.

Usage: caller.py PORT SCRIPT, where SCRIPT holds one step a line:
  expect TEXT      wait (10 s at most) until TEXT has arrived since the last expect
  send TEXT        send TEXT followed by CR (\\r); "send" alone sends a bare CR
  key TEXT         send TEXT without CR
  burst TEXT       send TEXT in one write, with \\r and \\n standing for CR and LF
  keyhex HEX       send the bytes HEX (0xFF goes doubled, as telnet wants)
  expecthex HEX    expect the bytes HEX
  sleep SECONDS
  sleepuntil EPOCH wait until the wall clock (seconds since 1970) passes EPOCH
  drop             close the connection at once (a caller who hangs up)
  mark PATH        create the file PATH (tells the test script how far the call got)
  write PATH TEXT  replace the file PATH by TEXT (a fake clock's offset, say)
  transcript PATH  write everything the call has shown so far to PATH
  waitfile PATH    wait (30 s at most) until the file PATH exists (another caller got there)
  waitclose SECONDS  wait until the board closes the line (its node hung up or died)
  enteruntil TEXT  press Enter every second until TEXT has arrived (paging through a listing)
  refused          the connection must be refused or closed without a greeting
  xmodemsend PATH  send the file PATH by XMODEM (the board receives)
  protocol DIR CMD...    run the transfer program CMD (lrzsz's sz, rz, ...) in DIR
                   with its standard input and output joined to the line (telnet
                   framing undone and 0xFF doubled here); it must end with exit 0
  protocoltry DIR CMD... the same, whatever its exit status
  xmodemreceive PATH  receive a file by XMODEM (the board sends), written to PATH
  never TEXT       TEXT must not have arrived at any time during this call
  neverhex HEX     the bytes HEX must not have arrived at any time during this call
  busy TEXT        the caller must hear TEXT (the busy line) and be let go without a greeting
  silent SECONDS   a caller who never sends a byte (not even a telnet answer) must be
                   hung up on within SECONDS
  terminal [NAME]  the terminal type the client names (before the call: ANSI, as BBS
                   clients say); without NAME the client refuses to name one
  window COLSxROWS the window size the client reports (telnet's NAWS): before the
                   call, in answer to the board's question; during it, as a resize
Telnet option requests are answered with refusals except the ones the board
offers (echo, suppress-go-ahead, binary), the terminal type and (after a
window step) the window size, which are accepted."""
import os
import select
import socket
import subprocess
import sys
import time

from callsteps import burst, mark, waitfile, windowsize

IAC, DONT, DO, WONT, WILL, SB, SE = 255, 254, 253, 252, 251, 250, 240
ACCEPT = {0, 1, 3}  # binary, echo, suppress go-ahead
TTYPE, IS, SEND = 24, 0, 1
NAWS = 31


def crc16(block):
    """XMODEM's CRC-16 (polynomial 0x1021, start 0) of a block, high byte first."""
    crc = 0
    for b in block:
        crc ^= b << 8
        for _ in range(8):
            crc = ((crc << 1) ^ 0x1021) if crc & 0x8000 else crc << 1
            crc &= 0xFFFF
    return bytes([crc >> 8, crc & 0xFF])


class Caller:
    def __init__(self, port, terminal="ANSI", window=None):
        self.port = port
        self.terminal = terminal
        self.window = window  # (columns, rows) or None: the client says nothing
        self.naws = False  # the window size option is on
        self.everything = b""
        self.answered = False
        self.connect()

    def connect(self):
        # The node may still be starting again after the last call.
        port = self.port
        self.seen = b""
        self.pending = b""
        deadline = time.time() + 15
        while True:
            try:
                self.sock = socket.create_connection(("127.0.0.1", port), 5)
                break
            except OSError:
                if time.time() > deadline:
                    raise SystemExit("FAIL: the board's line never answered")
                time.sleep(0.05)
        self.sock.settimeout(0.2)
        self.seen = b""
        self.pending = b""
        self.naws = False

    def protocol(self, cwd, argv, mustsucceed):
        """Joins a transfer program to the line until it ends: the caller's
        side of a ZMODEM, YMODEM or XMODEM transfer, as a terminal program runs it."""
        if os.path.basename(argv[0]) == "rz":
            # A terminal program starts its receiver when the sender's first
            # header arrives, not before.
            self.expect("**\x18B", timeout=30)
            self.seen = b"**\x18B" + self.seen
        proc = subprocess.Popen(argv, cwd=cwd, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                stderr=subprocess.DEVNULL)
        to_proc = bytearray(self.seen)  # what came after the last expect is the protocol's
        self.seen = b""
        to_sock = bytearray()
        out_fd, in_fd = proc.stdout.fileno(), proc.stdin.fileno()
        os.set_blocking(out_fd, False)
        os.set_blocking(in_fd, False)
        self.sock.setblocking(False)
        deadline = time.time() + 120
        while out_fd is not None or to_sock:
            if time.time() > deadline:
                proc.kill()
                raise SystemExit(f"FAIL: {argv[0]} never ended")
            readers = [self.sock] + ([out_fd] if out_fd is not None else [])
            writers = ([in_fd] if to_proc and in_fd is not None else []) + (
                [self.sock] if to_sock else [])
            ready_r, ready_w, _ = select.select(readers, writers, [], 0.2)
            if self.sock in ready_r:
                try:
                    data = self.sock.recv(65536)
                except (BlockingIOError, InterruptedError):
                    data = None
                if data == b"":
                    proc.kill()
                    raise SystemExit(f"FAIL: line closed while {argv[0]} ran")
                if data:
                    self._feed(data, keep=False)
                    to_proc += self.seen
                    self.seen = b""
            if out_fd in ready_r:
                try:
                    data = os.read(out_fd, 65536)
                except (BlockingIOError, InterruptedError):
                    data = None
                if data == b"":
                    out_fd = None
                elif data:
                    to_sock += data.replace(b"\xff", b"\xff\xff")
            if in_fd in ready_w:
                try:
                    del to_proc[:os.write(in_fd, to_proc)]
                except BrokenPipeError:
                    in_fd = None
                    to_proc.clear()
            if self.sock in ready_w:
                try:
                    del to_sock[:self.sock.send(to_sock)]
                except BlockingIOError:
                    pass
        code = proc.wait()
        # What the program left unread is the board speaking again.
        self.seen = bytes(to_proc) if in_fd is None or to_proc else b""
        self.sock.setblocking(True)
        self.sock.settimeout(0.2)
        if mustsucceed and code != 0:
            raise SystemExit(f"FAIL: {' '.join(argv)} ended with exit code {code}")

    def _feed(self, data, keep=True):
        out = bytearray()
        data = self.pending + data
        self.pending = b""
        i = 0
        while i < len(data):
            b = data[i]
            if b != IAC:
                out.append(b)
                i += 1
                continue
            if i + 1 >= len(data):
                self.pending = data[i:]
                break
            cmd = data[i + 1]
            if cmd == IAC:
                out.append(IAC)
                i += 2
            elif cmd in (DO, DONT, WILL, WONT):
                if i + 2 >= len(data):
                    self.pending = data[i:]
                    break
                opt = data[i + 2]
                if cmd == DO and opt == NAWS:
                    self.sock.sendall(bytes([IAC, WILL if self.window else WONT, opt]))
                    if self.window:
                        self.naws = True
                        self.sendwindow()
                elif cmd == DO and opt == TTYPE:
                    self.sock.sendall(bytes([IAC, WILL if self.terminal else WONT, opt]))
                elif cmd == DO:
                    self.sock.sendall(bytes([IAC, WILL if opt in ACCEPT else WONT, opt]))
                elif cmd == WILL:
                    self.sock.sendall(bytes([IAC, DO if opt in ACCEPT else DONT, opt]))
                i += 3
            elif cmd == SB:
                end = data.find(bytes([IAC, SE]), i)
                if end < 0:
                    self.pending = data[i:]
                    break
                if data[i + 2:end] == bytes([TTYPE, SEND]) and self.terminal:
                    self.sock.sendall(bytes([IAC, SB, TTYPE, IS]) + self.terminal.encode()
                                      + bytes([IAC, SE]))
                i = end + 2
            else:
                i += 2
        self.seen += bytes(out)
        if keep:
            self.everything += bytes(out)

    def sendwindow(self):
        size = bytes([self.window[0] >> 8, self.window[0] & 0xFF,
                      self.window[1] >> 8, self.window[1] & 0xFF])
        self.sock.sendall(bytes([IAC, SB, NAWS]) + size.replace(b"\xff", b"\xff\xff")
                          + bytes([IAC, SE]))

    def resize(self, window):
        self.window = window
        if not self.naws:
            self.sock.sendall(bytes([IAC, WILL, NAWS]))
            self.naws = True
        self.sendwindow()

    def expect(self, text, timeout=10.0):
        self.expectany([text], timeout)

    def expectany(self, texts, timeout=10.0):
        """Waits for the first of texts to arrive: for outcomes the caller cannot choose."""
        wants = [t.encode("latin-1") for t in texts]
        text = " or ".join(texts)
        deadline = time.time() + timeout
        while not any(w in self.seen for w in wants):
            if time.time() > deadline:
                tail = self.seen[-1500:].decode("latin-1", "replace")
                raise SystemExit(f"FAIL: no {text!r}; last seen:\n{tail}")
            try:
                data = self.sock.recv(4096)
            except socket.timeout:
                continue
            except ConnectionResetError:
                data = b""  # a node resetting its modem drops the line hard
            if not data:
                if not self.answered and time.time() < deadline:
                    # A line that closes before the first expected words: the node
                    # was still resetting its modem. Call again.
                    self.sock.close()
                    time.sleep(0.1)
                    self.connect()
                    continue
                raise SystemExit(f"FAIL: line closed while waiting for {text!r}; last seen:\n{self.seen[-600:].decode('latin-1', 'replace')}")
            self._feed(data)
        end = min(self.seen.index(w) + len(w) for w in wants if w in self.seen)
        self.seen = self.seen[end:]
        self.answered = True

    def closed(self, seconds):
        """True once the board closes the line within seconds; what it sends meanwhile is kept."""
        deadline = time.time() + seconds
        while time.time() < deadline:
            try:
                data = self.sock.recv(4096)
            except socket.timeout:
                continue
            except OSError:
                data = b""
            if not data:
                self.sock.close()
                return True
            self._feed(data)
        return False

    def send(self, text):
        self.sock.sendall(text.encode("latin-1").replace(b"\xff", b"\xff\xff"))

    def byte(self, timeout):
        deadline = time.time() + timeout
        while not self.seen:
            if time.time() > deadline:
                raise SystemExit("FAIL: XMODEM receiver went silent")
            try:
                data = self.sock.recv(4096)
            except socket.timeout:
                continue
            if not data:
                raise SystemExit("FAIL: line closed during XMODEM")
            self._feed(data)
        b = self.seen[0]
        self.seen = self.seen[1:]
        return b

    def xmodemsend(self, path):
        """XMODEM sender, CRC or checksum as the receiver asks, 128-byte blocks."""
        data = open(path, "rb").read()
        blocks = [data[i:i + 128].ljust(128, b"\x1a") for i in range(0, len(data), 128)]
        self.seen = b""
        while True:
            start = self.byte(30)
            if start in (ord("C"), 0x15):
                break
        crcmode = start == ord("C")
        for n, block in enumerate(blocks, 1):
            if crcmode:
                tail = crc16(block)
            else:
                tail = bytes([sum(block) & 0xFF])
            frame = bytes([0x01, n & 0xFF, 255 - (n & 0xFF)]) + block + tail
            for _ in range(10):
                self.sock.sendall(frame.replace(b"\xff", b"\xff\xff"))
                answer = self.byte(10)
                if answer == 0x06:
                    break
                if answer == 0x18:
                    raise SystemExit("FAIL: the board cancelled the XMODEM transfer")
            else:
                raise SystemExit("FAIL: XMODEM block never acknowledged")
        for _ in range(10):
            self.sock.sendall(b"\x04")
            if self.byte(10) == 0x06:
                return
        raise SystemExit("FAIL: XMODEM end never acknowledged")


    def xmodemreceive(self, path):
        """XMODEM receiver in CRC mode; the file as sent, padding included."""
        self.seen = b""
        data = b""
        expected = 1
        started = False
        self.sock.sendall(b"C")
        nudges = 0
        while True:
            try:
                head = self.byte(30 if started else 1)
            except SystemExit:
                # The sender may not be listening yet: "C" again until it starts.
                nudges += 1
                if started or nudges > 30:
                    raise
                self.sock.sendall(b"C")
                continue
            if head == 0x04:
                self.sock.sendall(b"\x06")
                break
            if head == 0x18:
                raise SystemExit("FAIL: the board cancelled the XMODEM transfer")
            if head != 0x01:
                continue  # text the board printed before the transfer
            started = True
            frame = bytes(self.byte(10) for _ in range(2 + 128 + 2))
            number, inverse, block = frame[0], frame[1], frame[2:130]
            if number + inverse != 255 or frame[130:] != crc16(block):
                self.sock.sendall(b"\x15")
                continue
            if number == expected & 0xFF:
                data += block
                expected += 1
            self.sock.sendall(b"\x06")
        open(path, "wb").write(data)


def refused(port):
    try:
        s = socket.create_connection(("127.0.0.1", port), 2)
    except OSError:
        return True
    s.settimeout(3)
    try:
        data = s.recv(100)
        return not data
    except socket.timeout:
        return False
    finally:
        s.close()


def busy(port, text):
    try:
        s = socket.create_connection(("127.0.0.1", port), 2)
    except OSError:
        return False
    s.settimeout(10)
    got = b""
    try:
        while True:
            data = s.recv(4096)
            if not data:
                break
            got += data
    except OSError:
        return False
    finally:
        s.close()
    return got.rstrip(b"\r\n") == text.encode()


def silent(port, seconds):
    s = socket.create_connection(("127.0.0.1", port), 5)
    s.settimeout(0.5)
    deadline = time.time() + seconds
    try:
        while time.time() < deadline:
            try:
                if not s.recv(4096):
                    return True
            except socket.timeout:
                continue
            except OSError:
                return True
        return False
    finally:
        s.close()


def main():
    port = int(sys.argv[1])
    steps = open(sys.argv[2]).read().splitlines()
    caller = None
    terminal = "ANSI"
    window = None
    for step in steps:
        word, _, arg = step.partition(" ")
        if word == "terminal":
            terminal = arg or None
            if caller is not None:
                caller.terminal = terminal
            continue
        if word == "window":
            window = windowsize(arg)
            if caller is not None:
                caller.resize(window)
            continue
        if word == "busy":
            if not busy(port, arg):
                raise SystemExit("FAIL: no busy line (%r) for a caller while the line was busy" % arg)
            continue
        if word == "silent":
            if not silent(port, float(arg)):
                raise SystemExit("FAIL: a silent caller was not hung up on within %s s" % arg)
            continue
        if word == "refused":
            if not refused(port):
                raise SystemExit("FAIL: a caller was answered while the line was busy")
            continue
        if caller is None:
            caller = Caller(port, terminal, window)
        if word == "expect":
            caller.expect(arg)
        elif word == "expectany":
            caller.expectany(arg.split("|"))
        elif word == "send":
            caller.send(arg + "\r")
        elif word == "key":
            caller.send(arg)
        elif word == "burst":
            caller.send(burst(arg))
        elif word == "keyhex":
            caller.send(bytes.fromhex(arg).decode("latin-1"))
        elif word == "expecthex":
            caller.expect(bytes.fromhex(arg).decode("latin-1"))
        elif word == "sleep":
            time.sleep(float(arg))
        elif word == "sleepuntil":
            time.sleep(max(0.0, float(arg) - time.time()))
        elif word == "enteruntil":
            for _ in range(30):
                try:
                    caller.expect(arg, timeout=1.0)
                    break
                except SystemExit:
                    caller.send("\r")
            else:
                raise SystemExit(f"FAIL: no {arg!r} after paging")
        elif word == "mark":
            mark(arg)
        elif word == "write":
            where, _, text = arg.partition(" ")
            with open(where + ".new", "w") as f:
                f.write(text + "\n")
            os.replace(where + ".new", where)  # readers never see half a file
        elif word == "transcript":
            open(arg, "wb").write(caller.everything)
        elif word == "never":
            if arg.encode("latin-1") in caller.everything:
                raise SystemExit(f"FAIL: {arg!r} was shown")
        elif word in ("protocol", "protocoltry"):
            where, _, command = arg.partition(" ")
            caller.protocol(where, command.split(), word == "protocol")
        elif word == "neverhex":
            if bytes.fromhex(arg) in caller.everything:
                raise SystemExit(f"FAIL: the bytes {arg} were sent")
        elif word == "xmodemsend":
            caller.xmodemsend(arg)
        elif word == "xmodemreceive":
            caller.xmodemreceive(arg)
        elif word == "waitfile":
            waitfile(arg, 30)
        elif word == "waitclose":
            if not caller.closed(float(arg)):
                raise SystemExit(f"FAIL: the line was still up after {arg} s")
            caller = None
        elif word == "drop":
            caller.sock.close()
            caller = None
    if caller is not None:
        caller.sock.close()


if __name__ == "__main__":
    main()
