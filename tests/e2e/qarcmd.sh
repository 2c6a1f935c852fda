#!/usr/bin/env bash
# Command lines from the menus run through the board's own interpreter
# (qarcmd): a caller's answer lands in a command line as one literal word, so
# ">" in it redirects nothing; "calldos del" removes a file; a program that
# is not there is reported to the caller.
set -u
source "$(dirname "$0")/lib/telnetboard.sh" "$1" "$2"
sysopandline
cat >"$board/mnu/cmdtest.mnu" <<'MENU'
[do]
input 60 Say something:
calldos echo %entry% >said.txt
calldos del QARBBS.REP
calldoor qar-no-such-door
print Commands done
gotoprev
MENU
printf 'X,   goto cmdtest.mnu,   0, Commands;\r\n' >>"$board/mnu/main.mnu"
echo packet >"$board/QARBBS.REP"
startnode

caller "$(script "expect account number" "send sysop" "expect Password:" "send secret" \
  "expect Enter for the main menu" "send" "expect Main:" "key x" "expect Say something:" \
  'send a >sys\userlog.dat' "expect so such file or directory" "expect Commands done" \
  "expect Main:" "key g" "expect Log off now" "key y" "sleep 0.5")" || fail "the commands call"
[ -f "$board/said.txt" ] || fail "echo wrote no file"
grep -qF 'a >sys\userlog.dat' "$board/said.txt" || fail "the answer was not echoed whole: $(cat "$board/said.txt")"
[ "$(stat -c %s "$board/sys/USERLOG.DAT")" -gt 100 ] || fail "the user file was overwritten"
[ -e "$board/QARBBS.REP" ] && fail "calldos del left the packet"
echo "1 passed, 0 failed"
