#!/usr/bin/env bash
# A node killed with SIGKILL in the middle of a call leaves its caller's lock
# file behind; nobody holds it any more, so the node on the other line lets
# the same caller log on, and who shows no ghost of the dead call.
set -u
source "$(dirname "$0")/lib/telnetboard.sh" "$1" "$2"
sysopandline
secondline
startnode
login=("expect account number" "send sysop" "expect Password:" "send secret"
  "expect Enter for the main menu" "send" "expect Main:")
caller "$(script "${login[@]}" "mark $work/on" "waitclose 30")" &
first=$!
for i in $(seq 1 150); do [ -e "$work/on" ] && break; sleep 0.1; done
[ -e "$work/on" ] || fail "the first caller did not log on"
ls "$board"/node/lock* >/dev/null 2>&1 || ls "$board"/sys/lock* >/dev/null 2>&1 || fail "no lock file during the call"
kill -KILL "${nodes[0]}"
wait "${nodes[0]}" 2>/dev/null
nodes=()
wait "$first" || fail "the dead node's line stayed up"
(cd "$board" && exec "$bin/qarbbs" COM2 </dev/null >/dev/null 2>&1) &
nodes+=($!)
caller "$(script "${login[@]}" "key w" "expect COM2" "expect Main:" "key g" "expect Log off now" \
  "key y" "sleep 0.5")" || fail "the caller was kept out after the node died"
grep -q "COM1" <(cat "$board"/node/lock* 2>/dev/null) && fail "who still lists the dead call"
echo "1 passed, 0 failed"
