#!/usr/bin/env bash
# kaverna as another board's Linux door: DOOR32.SYS names the telnet
# connection it inherits. The caller's answer typed in one write reaches the
# game, a caller who hangs up ends it with exit code 0, and command-line and
# drop-file errors end it with 1.
set -u
bin=$1 src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; echo "0 passed, 1 failed"; exit 1; }
cp "$src"/sample/doors/kaverna/kavern*.txt "$work/" 2>/dev/null
printf 'Ann Able\r\n' >"$work/USERS.DAT"
printf 'saved\r\n' >"$work/PLAYR1.kav"

python3 - "$bin/kaverna" "$work" <<'PY' || fail "the DOOR32.SYS calls"
import os, socket, subprocess, sys, time
kaverna, work = sys.argv[1], sys.argv[2]

def call(hangup):
    ours, theirs = socket.socketpair()
    with open(os.path.join(work, "DOOR32.SYS"), "w", newline="\r\n") as drop:
        drop.write("2\n%d\n38400\nOther BBS 1.0\n9\nann able\nann\n20\n30\n1\n3\n" % theirs.fileno())
    door = subprocess.Popen([kaverna, "DOOR32.SYS"], cwd=work, pass_fds=[theirs.fileno()],
                            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL)
    theirs.close()
    ours.settimeout(10)
    seen = b""
    def expect(text):
        nonlocal seen
        while text not in seen:
            chunk = ours.recv(4096)
            if not chunk:
                raise SystemExit("line closed before %r; saw %r" % (text, seen[-200:]))
            seen += chunk
    expect(b"Do you want to resume your saved game?\r\n")
    if hangup:
        ours.close()
    else:
        ours.sendall(b"no\r\0")  # a telnet client's Enter
        expect(b"Type QUIT or SAVE to leave the game.\r\n")
        if b"\xff" in seen.replace(b"\xff\xff", b""):
            raise SystemExit("telnet commands reached the caller unasked")
        expect(b"\r\n>")
        ours.sendall(b"quit\r\0")  # the instructions question's QUIT ends the game
        try:
            while ours.recv(4096):
                pass
        except OSError:
            pass
    code = door.wait(10)
    return code

if call(hangup=True) != 0:
    raise SystemExit("a hang-up did not end the game with 0")
code = call(hangup=False)
if code != 0:
    raise SystemExit("the game ended with %d" % code)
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
