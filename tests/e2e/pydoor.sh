#!/usr/bin/env bash
# A Python door from the door menu over the telnet line, both ways Linux doors
# run: through DOOR32.SYS and the descriptor it names, and on a terminal of its
# own (calldoorstdio). Each greets the caller by name, echoes 0xFF and CR
# intact, says the window size it sees; the caller is back at the menu on the
# same connection and the drop files are gone.
set -u
source "$(dirname "$0")/lib/session.sh" "$1" "$2"
makeboard
board=$work/b
source "$(dirname "$0")/lib/telnetline.sh"
sysopandline
cp "$src/tests/e2e/lib/testdoor.py" "$board/doors/testdoor.py"
cat >>"$board/mnu/door.mnu" <<'MENU'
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
echo "1 passed, 0 failed"
