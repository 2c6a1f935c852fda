#!/usr/bin/env bash
# The sysop's shell over the telnet line: the remote sysop password is asked
# (a wrong one refused), the shell runs on a terminal joined to the call and
# the caller's commands reach it; after "exit" the call goes on at the menu.
# A caller who hangs up inside the shell ends it, and the line answers again.
set -u
source "$(dirname "$0")/lib/telnetboard.sh" "$1" "$2"
sysopandline
printf 'RemoteSysopPassword: Remote1\r\n' >>"$board/bbs.ini"
export COMSPEC=/bin/sh
startnode

login=("expect account number" "send sysop" "expect Password:" "send secret"
  "expect Enter for the main menu" "send" "expect Main:" "key !" "expect Sysop")
caller "$(script "${login[@]}" "key S" "expect Remote sysop password:" "send wrong" \
  "expect Incorrect password." "key S" "expect Remote sysop password:" "send remote1" \
  "expect type EXIT to return" "key y" "expect Starting the shell" \
  "send echo shell-\$((6*7))" "expect shell-42" "send exit" "expect Sysop" \
  "key Q" "expect Main:" "key g" "expect Log off now" "key y" "sleep 0.5")" ||
  fail "the call with the shell"
grep -q "Incorrect remote sysop password" "$board/log.txt" || fail "the wrong password is not logged"
grep -qi "remote1" "$board/log.txt" && fail "the password is in the log"

caller "$(script "${login[@]}" "key S" "expect Remote sysop password:" "send Remote1" \
  "expect type EXIT to return" "key y" "expect Starting the shell" "sleep 0.5" "drop")" ||
  fail "the call that hangs up in the shell"
for i in $(seq 1 50); do
  grep -q "caller hung up while a program ran" "$board/log.txt" && break
  sleep 0.2
done
grep -q "caller hung up while a program ran" "$board/log.txt" || fail "no hang-up line in the log"
caller "$(script "${login[@]}" "key Q" "expect Main:" "key g" "expect Log off now" "key y" \
  "sleep 0.5")" || fail "the call after the hang-up"
stopnodes
echo "1 passed, 0 failed"
