#!/usr/bin/env python3
"""A caller on the board's SSH line: OpenSSH's client on a pseudo-terminal of
its own, with a fixed known-hosts file, for the end-to-end tests.

Usage: sshcaller.py PORT KNOWNHOSTS SCRIPT [ssh options...], SCRIPT one step a line:
  expect TEXT        wait (10 s at most) until TEXT has arrived since the last expect
  send TEXT          send TEXT followed by CR; "send" alone sends a bare CR
  key TEXT           send TEXT without CR
  burst TEXT         send TEXT in one write, \\r and \\n standing for CR and LF
  xmodemrecv PATH    receive a file by XMODEM with lrzsz's rx into PATH
  mark PATH          create the file PATH (tells the test script how far the call got)
  waitfile PATH      wait (20 s at most) until the file PATH exists
  sleep SECONDS
  ends               the board ends the call: ssh must exit with status 0
  window COLSxROWS   the terminal's size: as the first step, the size ssh starts
                     with (else 80x24); later, a resize that ssh passes on
  busy TEXT          the board is busy: this call must be shown TEXT and end
                     (20 s at most) without the board answering
  redial             hang up at once and call again; until the next expect's text
                     arrives, each call must be shown the busy line and end
The pseudo-terminal is raw once ssh has it, so every byte passes unchanged."""
import os
import pty
import select
import signal
import subprocess
import sys
import termios
import time

from callsteps import burst, mark, waitfile, windowsize


def sshcommand(port, knownhosts, extra):
    return ["ssh", "-F", "/dev/null", "-tt", "-p", str(port),
            "-o", "UserKnownHostsFile=" + knownhosts, "-o", "GlobalKnownHostsFile=/dev/null",
            "-o", "StrictHostKeyChecking=yes", "-o", "BatchMode=yes", "-o", "LogLevel=ERROR",
            "-o", "ConnectTimeout=10"] + extra + ["caller@127.0.0.1"]


class SshCaller:
    def __init__(self, port, knownhosts, extra, window=(80, 24)):
        self.master, slave = pty.openpty()
        # 80x24 unless told, as the board's callers mostly have.
        termios.tcsetwinsize(slave, (window[1], window[0]))
        self.ssh = subprocess.Popen(sshcommand(port, knownhosts, extra), stdin=slave,
                                    stdout=slave, stderr=slave, start_new_session=True,
                                    close_fds=True)
        os.close(slave)
        self.seen = b""
        self.everything = b""

    def read(self, timeout):
        ready, _, _ = select.select([self.master], [], [], timeout)
        if not ready:
            return None
        try:
            data = os.read(self.master, 65536)
        except OSError:
            data = b""
        return data

    def expect(self, text, timeout=10.0):
        want = text.encode("latin-1")
        deadline = time.time() + timeout
        while want not in self.seen:
            left = deadline - time.time()
            if left <= 0:
                raise SystemExit(f"FAIL: no {text!r}; last seen:\n{self.tail()}")
            data = self.read(left)
            if data == b"":
                raise SystemExit(f"FAIL: the call ended while waiting for {text!r}; "
                                 f"last seen:\n{self.tail()}")
            if data:
                self.seen += data
                self.everything += data
        self.seen = self.seen[self.seen.index(want) + len(want):]

    def tail(self):
        return self.seen[-600:].decode("latin-1", "replace")

    def send(self, data):
        os.write(self.master, data)

    def resize(self, window):
        """The terminal's new size; ssh hears of it as from a terminal emulator."""
        termios.tcsetwinsize(self.master, (window[1], window[0]))
        self.ssh.send_signal(signal.SIGWINCH)

    def xmodemrecv(self, path):
        """lrzsz's rx at this end, joined to the line until it is done."""
        self.seen = b""
        # rx keeps to its current directory unless told otherwise.
        rx = subprocess.Popen(["rx", "-c", "-b", os.path.basename(path)],
                              cwd=os.path.dirname(os.path.abspath(path)), stdin=subprocess.PIPE,
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        out = rx.stdout.fileno()
        deadline = time.time() + 60
        while rx.poll() is None:
            if time.time() > deadline:
                rx.kill()
                raise SystemExit("FAIL: the XMODEM download never ended")
            ready, _, _ = select.select([self.master, out], [], [], 0.5)
            if self.master in ready:
                data = os.read(self.master, 65536)
                if not data:
                    raise SystemExit("FAIL: the call ended during the XMODEM download")
                try:
                    rx.stdin.write(data)
                    rx.stdin.flush()
                except BrokenPipeError:
                    pass
            if out in ready:
                data = os.read(out, 65536)
                if data:
                    os.write(self.master, data)
        if rx.wait() != 0:
            raise SystemExit(f"FAIL: rx ended with status {rx.returncode}")

    def ends(self):
        deadline = time.time() + 15
        while self.ssh.poll() is None and time.time() < deadline:
            data = self.read(0.2)
            if data:
                self.everything += data
        if self.ssh.poll() is None:
            self.ssh.kill()
            raise SystemExit("FAIL: the call did not end")
        if self.ssh.returncode != 0:
            raise SystemExit(f"FAIL: ssh ended with status {self.ssh.returncode}: {self.tail()}")

    def busy(self, text):
        want = text.encode("latin-1")
        deadline = time.time() + 20
        while time.time() < deadline:
            data = self.read(0.2)
            if data:
                self.everything += data
            if data == b"" or (data is None and self.ssh.poll() is not None):
                break
        try:
            self.ssh.wait(timeout=max(deadline - time.time(), 1))
        except subprocess.TimeoutExpired:
            raise SystemExit("FAIL: a caller of a busy line was kept waiting: "
                             + self.everything[-300:].decode("latin-1", "replace"))
        if want not in self.everything:
            raise SystemExit(f"FAIL: no {text!r} for a caller of a busy line; got:\n"
                             f"{self.everything[-600:].decode('latin-1', 'replace')}")
        if b"account number" in self.everything:
            raise SystemExit("FAIL: a caller of a busy line was answered")

    def close(self):
        if self.ssh.poll() is None:
            self.ssh.kill()
            self.ssh.wait()
        if self.master >= 0:
            os.close(self.master)
            self.master = -1


BUSY = b"All lines are busy"


def untilanswered(call, caller, steps, strict):
    """A node still setting its modem up again after a call gives the first
    callers the busy line: call again until the first expected text arrives,
    as caller.py does. strict: each call not answered must have heard the busy line."""
    deadline = time.time() + 20
    while steps and steps[0].startswith("expect "):
        try:
            caller.expect(steps[0][7:])
            steps.pop(0)
            break
        except SystemExit:
            try:
                caller.ssh.wait(timeout=2)  # a call that ended, not one that went quiet
            except subprocess.TimeoutExpired:
                caller.close()
                raise
            caller.close()
            if strict and BUSY not in caller.everything:
                raise SystemExit("FAIL: a redial got no answer and no busy line: "
                                 + caller.everything[-300:].decode("latin-1", "replace"))
            if time.time() > deadline:
                raise
            time.sleep(0.2)
            caller = call()
    return caller


def main():
    port, knownhosts, script = sys.argv[1], sys.argv[2], sys.argv[3]
    steps = open(script).read().splitlines()
    window = (80, 24)
    if steps and steps[0].startswith("window "):
        window = windowsize(steps.pop(0)[7:])

    def call():
        return SshCaller(port, knownhosts, sys.argv[4:], window)

    caller = untilanswered(call, call(), steps, False)
    try:
        while steps:
            step = steps.pop(0)
            word, _, arg = step.partition(" ")
            if word == "redial":
                caller.close()
                caller = untilanswered(call, call(), steps, True)
            elif word == "expect":
                caller.expect(arg)
            elif word == "send":
                caller.send((arg + "\r").encode("latin-1"))
            elif word == "key":
                caller.send(arg.encode("latin-1"))
            elif word == "burst":
                caller.send(burst(arg).encode("latin-1"))
            elif word == "xmodemrecv":
                caller.xmodemrecv(arg)
            elif word == "mark":
                mark(arg)
            elif word == "waitfile":
                waitfile(arg, 20)
            elif word == "sleep":
                time.sleep(float(arg))
            elif word == "ends":
                caller.ends()
            elif word == "window":
                caller.resize(windowsize(arg))
            elif word == "busy":
                caller.busy(arg)
            else:
                raise SystemExit(f"FAIL: unknown step {step!r}")
    finally:
        caller.close()


if __name__ == "__main__":
    main()
