#!/usr/bin/env bash
# A Python door from the door menu over the telnet line, both ways Linux doors
# run: through DOOR32.SYS and the descriptor it names, and on a terminal of its
# own (calldoorstdio). Each greets the caller by name, echoes 0xFF and CR
# intact, says the window size it sees; the caller is back at the menu on the
# same connection and the drop files are gone. A caller who hangs up inside a
# wrapper door leaves no process of it running, and the node answers again.
set -u
source "$(dirname "$0")/lib/telnetboard.sh" "$1" "$2"
sysopandline
cp "$src/tests/e2e/lib/testdoor.py" "$board/doors/testdoor.py"
cat >"$board/doors/wrapper.sh" <<'DOOR'
#!/bin/sh
# A wrapper that dies of the hang-up, and its child that ignores it.
(trap '' HUP; exec sleep 60) &
echo $! >doors/orphan.pid
echo "Wrapper door running"
wait
DOOR
chmod +x "$board/doors/wrapper.sh"
cat >>"$board/mnu/door.mnu" <<'MENU'
3,   calldoorstdio doors\wrapper.sh,   0, A wrapper door;
1,   calldoor python3 doors\testdoor.py descriptor doors\node%com%,   0, Door by descriptor;
2,   calldoorstdio python3 doors\testdoor.py stdio doors\node%com%,   0, Door on a terminal;
MENU
startnode

# 61 ff 62 0d 63 21: "a", 0xFF, "b", CR, "c", "!".
caller "$(script "expect account number" "send sysop" "expect Password:" "send secret" \
  "expect Enter for the main menu" "send" "expect Main:" "key d" "expect Door" \
  "key 1" "expect Door greets Sysop on a unknown screen" "keyhex 61ff620d6321" \
  "expecthex 6563686f3a61ff620d6321" "expect Door done" "expect Door" \
  "key 2" "expect Door greets Sysop on a 80x24 screen" "keyhex 61ff620d6321" \
  "expecthex 6563686f3a61ff620d6321" "expect Door done" "expect Door" \
  "key q" "expect Main:" "key g" "expect Log off now" "key y" "sleep 0.5")" ||
  fail "the door call"
ls "$board/doors/node1" | grep -qi "door" && fail "drop files left: $(ls "$board/doors/node1")"

# A caller hangs up inside the wrapper door: no process of it is left, and the
# node answers the next caller.
caller "$(script "expect account number" "send sysop" "expect Password:" "send secret" \
  "expect Enter for the main menu" "send" "expect Main:" "key d" "expect Door" \
  "key 3" "expect Wrapper door running" "drop")" || fail "the wrapper door call"
orphan=$(cat "$board/doors/orphan.pid")
for i in $(seq 1 100); do kill -0 "$orphan" 2>/dev/null || break; sleep 0.1; done
kill -0 "$orphan" 2>/dev/null && fail "the door's child outlived the call"
caller "$(script "expect account number" "send sysop" "expect Password:" "send secret" \
  "expect Enter for the main menu" "send" "expect Main:" "key g" "expect Log off now" "key y")" ||
  fail "the node did not answer after the door"
echo "1 passed, 0 failed"
