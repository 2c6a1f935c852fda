#!/usr/bin/env bash
# The cave game as a door over the telnet line: the sample's door menu runs
# kaverna with the node's own CALLINFO.BBS; the game knows the caller by the
# name in it and talks over the same connection. The caller declines the
# saved game, starts a new one, gives up (QUIT), sees the high scores and is
# back at the board's door menu, with the drop files gone. Then two nodes play
# at once, and a caller hangs up inside the game.
set -u
source "$(dirname "$0")/lib/telnetboard.sh" "$1" "$2"
unset COMSPEC
sysopandline

# A returning player with a saved game: the resume question comes first.
game=$board/doors/kaverna
printf 'someone else\r\nSYSOP\r\n' >"$game/USERS.DAT"
printf 'saved\r\n' >"$game/PLAYR2.kav"

startnode

# Waits until the log shows more than count logoffs of name (the node has
# finished with a caller who hung up).
waitlogoff() {  # name count
  for i in $(seq 1 150); do
    [ "$(grep -c "logoff $1" "$board/log.txt")" -gt "$2" ] && return 0
    sleep 0.1
  done
  return 1
}

login=("expect account number" "send sysop" "expect Password:" "send secret"
  "expect Enter for the main menu" "send" "expect Main:")
play=("key d" "expect Door:" "key k" "expect Do you want to resume your saved game?"
  "send no" "expect Type QUIT or SAVE to leave the game."
  "expect >" "send no" "expect >" "send quit"
  "expect >" "send y" "expect High Scores")
caller "$(script "${login[@]}" "${play[@]}" "expect Door:" "key q" "expect Main:" \
  "key g" "expect Log off now" "key y" "sleep 0.5")" || fail "the game over the telnet line"

[ "$(cat "$game/USERS.DAT")" = "$(printf 'someone else\r\nSYSOP\r\n')" ] ||
  fail "the caller was not found as player 2: $(cat "$game/USERS.DAT")"
[ -e "$game/PLAYR2.kav" ] || fail "the saved game went although it was not resumed"
grep -qa "SYSOP\|Sysop" "$game/HISCORE.DAT" || fail "the game's score was not kept in HISCORE.DAT"
for f in CALLINFO.BBS DORINFO1.DEF CHAIN.TXT DOOR.SYS; do
  [ -e "$board/doors/node1/$f" ] && fail "drop file $f left behind"
done
grep -qF 'enter door doors\kaverna\kaverna.sh doors\node1\CALLINFO.BBS' "$board/log.txt" ||
  fail "the door menu did not name node 1's drop file: $(grep 'enter door' "$board/log.txt")"

# Two nodes in the game at the same moment: each has written its own drop
# file, naming its own caller, while both wait at the resume question.
mapfile -t steps < <(signupas "Bob Baker" pw123)
caller "$(script "${steps[@]}" "key g" "expect Log off now" "key y" "sleep 0.5")" ||
  fail "sign-up of Bob Baker"
printf 'Bob Baker\r\n' >>"$game/USERS.DAT"
printf 'saved\r\n' >"$game/PLAYR3.kav"
secondline
(cd "$board" && exec "$bin/qarbbs" COM2 </dev/null >/dev/null 2>&1) &
nodes+=($!)
together() {  # name password mark other
  caller "$(script "expect account number" "send $1" "expect Password:" "send $2" \
    "expect Enter for the main menu" "send" "expect Main:" "key d" "expect Door:" "key k" \
    "expect Do you want to resume your saved game?" "mark $work/$3" "waitfile $work/$4" \
    "waitfile $work/checked" "send no" "expect Type QUIT or SAVE to leave the game." "drop")"
}
rm -f "$work"/in-* "$work/checked"
sysops=$(grep -c "logoff Sysop" "$board/log.txt")
bobs=$(grep -c "logoff Bob Baker" "$board/log.txt")
together sysop secret in-a in-b &
first=$!
together "bob baker" pw123 in-b in-a &
second=$!
for i in $(seq 1 150); do [ -e "$work/in-a" ] && [ -e "$work/in-b" ] && break; sleep 0.1; done
[ -e "$work/in-a" ] && [ -e "$work/in-b" ] || fail "the two callers did not reach the game together"
names=$(for n in 1 2; do head -1 "$board/doors/node$n/CALLINFO.BBS" 2>/dev/null | tr -d '\r'; done | sort | tr '\n' ,)
[ "$names" = "Bob Baker,Sysop," ] || fail "the nodes' drop files do not name their own callers: $names"
[ -e "$board/doors/node2/DORINFO2.DEF" ] || fail "node 2 did not number its DORINFO file after its port"
touch "$work/checked"
wait $first || fail "the first caller's game"
wait $second || fail "the second caller's game"
waitlogoff Sysop "$sysops" && waitlogoff "Bob Baker" "$bobs" ||
  fail "the callers who hung up in the game were not logged off"

# The caller hangs up inside the game: the node answers the next call.
sysops=$(grep -c "logoff Sysop" "$board/log.txt")
caller "$(script "${login[@]}" "key d" "expect Door:" "key k" \
  "expect Do you want to resume" "drop")" || fail "the call that hangs up in the game"
waitlogoff Sysop "$sysops" || fail "the caller who hung up in the game was not logged off"
caller "$(script "${login[@]}" "key g" "expect Log off now" "key y" "sleep 0.5")" ||
  fail "the call after the hang-up"
echo "1 passed, 0 failed"
