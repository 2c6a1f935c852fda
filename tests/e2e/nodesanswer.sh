#!/usr/bin/env bash
# Two nodes on one telnet address with the sample's own modem settings: no
# caller is lost while a node starts or ends a call, and silent connections
# holding both nodes are hung up after the silence limit.
set -u
source "$(dirname "$0")/lib/telnetboard.sh" "$1" "$2"
sysopandline
# The sample's modem pauses, not the quick ones of the other scripts.
sed -i '/^DelayBetweenModemInit: 20/d; /^DelayAfterConnect: 0/d' "$board/bbs.ini"
printf 'ComDevice2: telnet:127.0.0.1:%s\r\nSilentCallerLimit: 2\r\n' "$port" >>"$board/bbs.ini"

startnode
caller "$(script "expect account number" "drop")" || fail "the first node never answered"

second=
startsecond() {
  (cd "$board" && exec "$bin/qarbbs" COM2 </dev/null >/dev/null 2>&1) &
  second=$!
  nodes+=($second)
}
stopsecond() {
  kill -TERM "$second" 2>/dev/null
  wait "$second" 2>/dev/null
}
# A caller on the line for a moment; the name prompt means answered.
shortcall() { caller "$(script "expect account number" "sleep ${1:-1}" "drop")"; }

# Two callers at once, 0 to 3 seconds after the second node starts: one of
# them finds the first node, the other waits for the second node.
for delay in 0 0.3 1 3; do
  startsecond
  sleep "$delay"
  shortcall & a=$!
  shortcall & b=$!
  wait $a || fail "a caller $delay s after a node started was not answered"
  wait $b || fail "the other caller $delay s after a node started was not answered"
  stopsecond
done

# Callers right after calls end, while both nodes are starting again.
startsecond
for round in 1 2 3; do
  shortcall 0.2 & a=$!
  shortcall 0.2 & b=$!
  wait $a && wait $b || fail "a caller right after a call ended was not answered (round $round)"
done

# Two silent connections hold both nodes, and are let go after the limit.
caller "$(script "silent 12")" & a=$!
caller "$(script "silent 12")" & b=$!
wait $a || fail "the first silent connection held its node"
wait $b || fail "the second silent connection held its node"
shortcall || fail "no caller answered after the silent connections"
echo "1 passed, 0 failed"
