#!/usr/bin/env bash
# Callers' character sets over the telnet line: a BBS client (terminal type
# ANSI) gets the sample's screens byte for byte in CP437; a client that names
# no terminal is asked once at logon, and after a yes gets UTF-8, types UTF-8
# (split over segments) that is stored as CP437, and moves files by XMODEM
# unchanged; the answer holds on the next call. Then Debian's telnet in a
# UTF-8 terminal shows the main menu's box as the board's own screen does.
set -u
source "$(dirname "$0")/lib/telnetboard.sh" "$1" "$2"
sysopandline
python3 -c 'import sys; sys.stdout.buffer.write(bytes(range(256)) * 2)' >"$work/allbytes.bin"
cp "$work/allbytes.bin" "$board/gfiles/allbytes.bin"
printf 'X,           xmodemsend %%gfilesdir%%\\allbytes.bin,  0, Test download;\r\n' >>"$board/mnu/main.mnu"
startnode

# The main menu's frame: its top left corner and first rule in CP437 and in UTF-8.
cp437box=c9cdcdcd
utf8box=e29594e29590e29590
# A sign-up that turns colour on in the settings screen (the colour screens need it).
signupansi() {
  signupas "$1" "$2" | sed 's/^key s$/key w\nexpect Your choice:\nkey s/'
}
mapfile -t steps < <(signupansi "Ansi Caller" pw123)
caller "$(script "${steps[@]}" "key ?" "expecthex $cp437box" "expect Main:" "neverhex $utf8box" \
  "never small box" "key g" "expect Log off now" "key y" "sleep 0.5")" ||
  fail "a CP437 caller's call"

# A client that names no terminal: asked once, in UTF-8 from then on.
mapfile -t steps < <(signupansi "Utf Caller" pw123)
steps=("${steps[@]:0:${#steps[@]}-3}")  # up to the end of the sign-up
caller "$(script "terminal" "${steps[@]}" "expect Answer Y if you see a box" "key y" \
  "expect settings changes it" "expect Press a key for the main menu" "key x" "expect Main:" \
  "key ?" "expecthex $utf8box" "expect Main:" "neverhex $cp437box" \
  "key u" "expect User:" "key p" "expect Your choice:" "key 1" "expect Computer type:" \
  "key caf" "keyhex c3" "sleep 0.3" "keyhex a9" "sleep 0.3" \
  "keyhex e2" "sleep 0.3" "keyhex 94" "sleep 0.3" "keyhex 80" "expecthex c3a9e29480" "send" \
  "expect Your choice:" "key s" "expect settings are saved" "expect User:" "key q" "expect Main:" \
  "key o" "expect Offline:" "key u" "expect Qwkul:" "key x" "xmodemsend $work/allbytes.bin" \
  "expect The upload arrived: 512 bytes" "expect Offline:" "key q" "expect Main:" \
  "key x" "xmodemreceive $work/received.bin" "expectany Main:|Offline:" \
  "key g" "expect Log off now" "key y" "sleep 0.5")" || fail "a UTF-8 caller's first call"
record=$(python3 -c '
import sys
data = open(sys.argv[1], "rb").read()[3 * 2048:4 * 2048]  # account 3
print(data[32], data[194:194 + 6].hex())' "$board/sys/USERLOG.DAT")
[ "$record" = "2 63616682c400" ] ||
  fail "the answer or the typed text was not stored as CP437: $record"
cmp -s "$board/qwk/3.REP" "$work/allbytes.bin" || fail "the XMODEM upload was not byte-exact"
cmp -s "$work/received.bin" "$work/allbytes.bin" || fail "the XMODEM download was not byte-exact"

# The next call: no question, UTF-8 at once.
caller "$(script "terminal" "expect account number" "send utf caller" "expect Password:" \
  "send pw123" "expect Enter for the main menu" "send" "expect Main:" "key ?" \
  "expecthex $utf8box" "expect Main:" \
  "never small box" "key g" "expect Log off now" "key y" "sleep 0.5")" ||
  fail "a UTF-8 caller's second call"
stopnodes

# Debian's telnet in a UTF-8 terminal beside the board's own screen.
tmux kill-session -t "$session" 2>/dev/null
tmux new-session -d -s "$session" -x 80 -y 25 \
  "cd '$board' && LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=xterm-256color '$bin/qarbbs'; sleep 30"
# The node answers once it listens (a connection made earlier is refused).
hexport=$(printf ':%04X ' "$port")
for i in $(seq 1 100); do
  awk -v p="$hexport" '$2 ~ p && $4 == "0A" {found = 1} END {exit !found}' /proc/net/tcp && break
  sleep 0.1
done
tmux new-session -d -s "$session-caller" -x 80 -y 25 \
  "LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=xterm-256color telnet 127.0.0.1 $port; sleep 30"
callerwait() {  # text
  for i in $(seq 1 100); do
    tmux capture-pane -p -t "$session-caller" | grep -qF "$1" && return 0
    sleep 0.1
  done
  return 1
}
callerwait "account number" || fail "telnet client got no name prompt"
tmux send-keys -t "$session-caller" "utf caller" Enter
callerwait "Password:" || fail "telnet client: no password prompt"
tmux send-keys -t "$session-caller" pw123 Enter
callerwait "Enter for the main menu" || fail "telnet client did not log on"
tmux send-keys -t "$session-caller" Enter
callerwait "Main:" || fail "telnet client: no main menu"
tmux send-keys -t "$session-caller" "?"
boxlines() { tmux capture-pane -p -t "$1" | grep -E '[╔║╚]' | sed 's/ *$//'; }
for i in $(seq 1 50); do
  [ -n "$(boxlines "$session")" ] && [ "$(boxlines "$session")" = "$(boxlines "$session-caller")" ] && break
  sleep 0.1
done
shown=$(boxlines "$session-caller")
[ "$(printf '%s\n' "$shown" | grep -c '║')" -ge 9 ] || fail "the caller saw no box: $shown"
[ "$(boxlines "$session")" = "$shown" ] ||
  fail "the caller's box differs from the board's screen:
$shown
---
$(boxlines "$session")"
tmux send-keys -t "$session-caller" g
callerwait "Log off now" && tmux send-keys -t "$session-caller" y
tmux kill-session -t "$session-caller" 2>/dev/null
echo "1 passed, 0 failed"
