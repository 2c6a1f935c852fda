#!/usr/bin/env bash
# A door over the telnet line: a caller runs a door from the door menu, the
# door reads DOOR.SYS, greets the caller over the inherited connection and
# reads a key; afterwards the caller is back at the menu on the same
# connection. A second caller hangs up inside the door: the door is ended,
# the call is logged off with the user saved, and the drop files are gone.
set -u
source "$(dirname "$0")/lib/telnetboard.sh" "$1" "$2"
unset COMSPEC
sysopandline

mkdir -p "$board/doors"
cat >"$board/doors/testdoor" <<'DOOR'
#!/bin/bash
# Talks over the line the board lent: QAR_COM1 is "fd:telnet".
fd=${QAR_COM1%%:*}
name=$(sed -n '10{s/\r$//;p;q}' doors/node1/DOOR.SYS)
printf 'Door greets %s. Press a key\r\n' "$name" >&"$fd"
echo $$ >doors/pid
read -r -n 1 -u "$fd" key
printf 'Door got %s\r\n' "$key" >&"$fd"
echo "$key" >doors/key
DOOR
chmod +x "$board/doors/testdoor"
printf 'T,   calldoor doors\\testdoor,   0, Test door;\r\n' >>"$board/mnu/door.mnu"
startnode

login=("expect account number" "send sysop" "expect Password:" "send secret"
  "expect Enter for the main menu" "send" "expect Main:")
caller "$(script "${login[@]}" "key d" "expect Door:" "key t" \
  "expect Door greets Sysop. Press a key" "key k" "expect Door got k" "expect Door:" "key q" "expect Main:" "key g" "expect Log off now" "key y" \
  "sleep 0.5")" || fail "the door call"
[ "$(cat "$board/doors/key")" = k ] || fail "the door did not get the caller's key"
for f in DOOR.SYS CHAIN.TXT CALLINFO.BBS DORINFO1.DEF; do
  [ -e "$board/doors/node1/$f" ] && fail "drop file $f left behind"
done
grep -q "enter door doors\\\\testdoor" "$board/log.txt" || fail "no enter door line in the log"
grep -q "exit door" "$board/log.txt" || fail "no exit door line in the log"

# The caller hangs up while the door waits for a key.
rm -f "$board/doors/pid"
calls=$(grep -c "logoff Sysop" "$board/log.txt")
caller "$(script "${login[@]}" "key d" "expect Door:" "key t" \
  "expect Press a key" "sleep 0.3" "drop")" || fail "the call that hangs up in the door"
for i in $(seq 1 100); do
  [ "$(grep -c "logoff Sysop" "$board/log.txt")" -gt "$calls" ] && break
  sleep 0.1
done
[ "$(grep -c "logoff Sysop" "$board/log.txt")" -gt "$calls" ] || fail "the hung-up call was not logged off"
kill -0 "$(cat "$board/doors/pid")" 2>/dev/null && fail "the door outlived the call"
[ -e "$board/doors/node1/DOOR.SYS" ] && fail "drop files left after the hang-up"
grep -q "caller hung up while a program ran" "$board/log.txt" || fail "no hang-up line in the log"

# The board answers the next caller on the same line.
caller "$(script "${login[@]}" "key g" "expect Log off now" "key y" "sleep 0.5")" ||
  fail "the call after the hang-up"
echo "1 passed, 0 failed"
