#!/usr/bin/env bash
# The wait screen at a real terminal (tmux): the key-help line, the way to make
# the sysop's account on a new board, F8 for a local logon that runs the call,
# and ALT+X that leaves the board.
set -u
source "$(dirname "$0")/lib/session.sh" "$1" "$2"
makeboard

# F8: a local logon.
startboard /o
wait_for "[F8] Logon locally" || fail "no key-help line on the wait screen"
wait_for "press F8 to log on here and answer NEW" || fail "a new board does not say how to make account 1"
tmux send-keys -t "$session" F8
wait_for "account number" || fail "F8 did not log on locally"
signup Sysop secret
wait_for "Account 1 is made" && type x
wait_for "Press a key for the main menu" && type x
wait_for "Main:" || fail "no main menu after the sysop's sign-up"
goodbye
[ "$(wait_exit)" = 0 ] || fail "the local call did not end"
tmux kill-session -t "$session"

# ALT+X: leave the board from the wait screen.
rm -f "$work/rc"
startboard /o
wait_for "[ALT+X] Exit" || fail "no key-help line on the second start"
wait_for "press F8 to log on here" 1 && fail "the hint stays once account 1 exists"
tmux send-keys -t "$session" M-x
[ "$(wait_exit)" = 0 ] || fail "ALT+X exit code"
echo "1 passed, 0 failed"
