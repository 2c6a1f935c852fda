#!/usr/bin/env bash
# The sysop's console: after a local logon row 4 shows the local keys.
set -u
source "$(dirname "$0")/lib/telnetboard.sh" "$1" "$2"

# Row 4 after the sysop's local logon.
startboard LOCAL
wait_for "account number" || fail "no name prompt at the console"
signup Sysop secret
wait_for "Account 1 is made" && type x
wait_for "Press a key for the main menu" && type x
wait_for "Main:" || fail "no main menu after the sysop's sign-up"
row4=$(tmux capture-pane -p -t "$session" | sed -n 4p)
grep -qF "[ALT+X] Exit" <<<"$row4" || fail "row 4 is not the local key-help line: '$row4'"
goodbye
[ "$(wait_exit)" = 0 ] || fail "console call did not end"
echo "1 passed, 0 failed"
