#!/usr/bin/env bash
# The wait screen at a real terminal (tmux): the key-help line, F8 for a local
# logon that runs the call, and ALT+X that leaves the board.
set -u
source "$(dirname "$0")/lib/session.sh" "$1" "$2"
makeboard

# F8: a local logon.
startboard /o
wait_for "[F8] Logon locally" || fail "no key-help line on the wait screen"
tmux send-keys -t "$session" F8
wait_for "account number" || fail "F8 did not log on locally"
tmux kill-session -t "$session"

# ALT+X: leave the board from the wait screen.
rm -f "$work/rc"
startboard /o
wait_for "[ALT+X] Exit" || fail "no key-help line on the second start"
tmux send-keys -t "$session" M-x
[ "$(wait_exit)" = 0 ] || fail "ALT+X exit code"
echo "1 passed, 0 failed"
