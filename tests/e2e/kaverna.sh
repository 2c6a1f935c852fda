#!/usr/bin/env bash
# The cave game as a door over the telnet line: the sample's door menu runs
# kaverna with the node's own CALLINFO.BBS; the game knows the caller by the
# name in it, talks over the same connection, and when it ends the caller is
# back at the board's door menu, with the drop files gone.
set -u
source "$(dirname "$0")/lib/session.sh" "$1" "$2"
makeboard
board=$work/b
source "$(dirname "$0")/lib/telnetline.sh"
unset COMSPEC
sysopandline

# A returning player with a saved game: the resume question comes first.
game=$board/doors/kaverna
printf 'someone else\r\nSYSOP\r\n' >"$game/USERS.DAT"
printf 'saved\r\n' >"$game/PLAYR2.kav"

# Whether the cave itself is built yet: a local game without a keyboard ends
# at once, with 0 when the texts opened and the game began.
mkdir "$work/probe"
printf '1\r\nProbe\r\n' >"$work/probe/CHAIN.TXT"
for i in $(seq 3 19); do printf '0\r\n' >>"$work/probe/CHAIN.TXT"; done
printf '0\r\n1\r\n' >>"$work/probe/CHAIN.TXT"
cp "$game"/kavern*.txt "$work/probe/" 2>/dev/null
(cd "$work/probe" && "$bin/kaverna" </dev/null >/dev/null 2>&1)
cave=$?
startnode

login=("expect account number" "send sysop" "expect Password:" "send secret"
  "expect Enter for the main menu" "send" "expect Main:")
play=("key d" "expect Door:" "key k" "expect Do you want to resume your saved game?"
  "send no" "expect Type QUIT or SAVE to leave the game.")
# The instructions question takes QUIT as the end of the game.
[ "$cave" = 0 ] && play+=("expect >" "send quit")
caller "$(script "${login[@]}" "${play[@]}" "expect Door:" "key q" "expect Main:" \
  "key g" "expect Log off now" "key y" "sleep 0.5")" || fail "the game over the telnet line"

[ "$(cat "$game/USERS.DAT")" = "$(printf 'someone else\r\nSYSOP\r\n')" ] ||
  fail "the caller was not found as player 2: $(cat "$game/USERS.DAT")"
[ -e "$game/PLAYR2.kav" ] || fail "the saved game went although it was not resumed"
for f in CALLINFO.BBS DORINFO1.DEF CHAIN.TXT DOOR.SYS; do
  [ -e "$board/doors/node1/$f" ] && fail "drop file $f left behind"
done
grep -qF 'enter door doors\kaverna\kaverna.sh doors\node1\CALLINFO.BBS' "$board/log.txt" ||
  fail "the door menu did not name node 1's drop file: $(grep 'enter door' "$board/log.txt")"

# The caller hangs up inside the game: the node answers the next call.
caller "$(script "${login[@]}" "key d" "expect Door:" "key k" \
  "expect Do you want to resume" "drop")" || fail "the call that hangs up in the game"
caller "$(script "${login[@]}" "key g" "expect Log off now" "key y" "sleep 0.5")" ||
  fail "the call after the hang-up"
echo "1 passed, 0 failed"
