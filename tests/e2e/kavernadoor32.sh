#!/usr/bin/env bash
# kaverna as another board's Linux door: DOOR32.SYS names the telnet
# connection it inherits. A caller declines the saved game and gives up at
# once, saves a game and resumes it on the next visit, runs out of time, and
# hangs up; every one of these ends with exit code 0. Command-line and
# drop-file errors end with 1.
set -u
bin=$1 src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; echo "0 passed, 1 failed"; exit 1; }
cp "$src"/sample/doors/kaverna/kavern*.txt "$work/"
printf 'Ann Able\r\n' >"$work/USERS.DAT"
printf 'saved\r\n' >"$work/PLAYR1.kav"

python3 - "$bin/kaverna" "$work" <<'PY' || fail "the DOOR32.SYS calls"
import os, socket, subprocess, sys
kaverna, work = sys.argv[1], sys.argv[2]
RESUME = b"Do you want to resume your saved game?\r\n"
END = b""  # nothing more to type: the game ends by itself

def call(steps, minutes=30):
    """steps: (text to wait for, answer to type, None to hang up or END)."""
    ours, theirs = socket.socketpair()
    with open(os.path.join(work, "DOOR32.SYS"), "w", newline="\r\n") as drop:
        drop.write("2\n%d\n38400\nOther BBS 1.0\n9\nann able\nann\n20\n%d\n1\n3\n"
                   % (theirs.fileno(), minutes))
    door = subprocess.Popen([kaverna, "DOOR32.SYS"], cwd=work, pass_fds=[theirs.fileno()],
                            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL)
    theirs.close()
    ours.settimeout(10)
    seen = b""
    for text, answer in steps:
        while text not in seen:
            chunk = ours.recv(4096)
            if not chunk:
                raise SystemExit("line closed before %r; saw %r" % (text, seen[-300:]))
            seen += chunk
        seen = seen[seen.index(text) + len(text):]
        if answer is None:
            ours.close()
            break
        if answer is END:
            continue
        try:
            ours.sendall(answer + b"\r\0")  # a telnet client's Enter
        except (BrokenPipeError, ConnectionResetError):
            pass  # the game may end by itself (the time limit) before it reads the answer
    else:
        try:
            while ours.recv(4096):
                pass
        except OSError:
            pass
    code = door.wait(10)
    if code != 0:
        raise SystemExit("the game ended with %d after %r" % (code, steps))

def saved():
    with open(os.path.join(work, "PLAYR1.kav"), "rb") as game:
        return game.read()

call([(RESUME, None)])
call([(RESUME, b"no"), (b"Type QUIT or SAVE to leave the game.\r\n", None)])
# The instructions question takes QUIT as the end of the game.
call([(RESUME, b"no"), (b"\r\n>", b"quit")])
if saved() != b"saved\r\n":
    raise SystemExit("the saved game changed although it was not resumed")
call([(RESUME, b"no"), (b"\r\n>", b"no"), (b"\r\n>", b"east"), (b"\r\n>", b"save"),
      (b"High Scores", END)])
if saved() == b"saved\r\n":
    raise SystemExit("SAVE did not write the game")
call([(RESUME, b"yes"), (b"----\r\n", b"inventory"), (b"\r\n>", b"quit"), (b"\r\n>", b"y"),
      (b"High Scores", END)])
call([(RESUME, b"x"), (b"\r\n\r\n-- you have exceeded your time limit for today --\r\n\r\n", END)],
     minutes=-1)
with open(os.path.join(work, "USERS.DAT"), "rb") as players:
    if players.read() != b"Ann Able\r\n":
        raise SystemExit("the caller was not found as player 1")
PY

# Errors: the messages and exit code 1.
( cd "$work" && "$bin/kaverna" /z >out 2>&1 ); [ $? = 1 ] || fail "a bad switch did not end with 1"
head -1 "$work/out" | grep -qx "Invalid switch: /z" || fail "no invalid-switch line: $(head -1 "$work/out")"
printf '2\r\n' >"$work/DOOR32.SYS"
( cd "$work" && "$bin/kaverna" door32.sys >out 2>&1 ); [ $? = 1 ] || fail "a short DOOR32.SYS did not end with 1"
head -1 "$work/out" | grep -qx "ERROR: Can't read door32.sys" || fail "no read error: $(head -1 "$work/out")"
grep -q "^Usage: KAVERNA \[/i:#\] \[doorchainfile\]$" "$work/out" || fail "no usage after the error"
echo "1 passed, 0 failed"
