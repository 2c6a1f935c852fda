#!/usr/bin/env bash
# A termination request during a call ends it through the exit handler: the
# call's records are written and the program exits.
set -u
source "$(dirname "$0")/lib/session.sh" "$1" "$2"
makeboard
startboard LOCAL
wait_for "account number" || fail "no name prompt"
pid=$(boardpid)
[ -n "$pid" ] || fail "no board process"
kill -TERM "$pid"
[ "$(wait_exit)" = 0 ] || fail "exit code $(cat "$work/rc" 2>/dev/null)"
[ -s "$work/b/sys/calltime.txt" ] || fail "calltime.txt not written"
echo "1 passed, 0 failed"
