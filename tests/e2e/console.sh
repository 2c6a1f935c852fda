#!/usr/bin/env bash
# The sysop's console: after a local logon row 4 shows the local keys; on an
# 80x24 terminal with a remote caller the caller's prompt line stays on
# screen; F7 during the call edits the caller's record at the console; the
# sysop's menu command edits another user.
set -u
source "$(dirname "$0")/lib/session.sh" "$1" "$2"
makeboard
board=$work/b
source "$(dirname "$0")/lib/telnetline.sh"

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
tmux kill-session -t "$session"
printf 'ComDevice1: telnet:127.0.0.1:%s\r\nDelayBetweenModemInit: 20\r\nDelayAfterConnect: 0\r\n' \
  "$port" >>"$board/bbs.ini"

# A node at an 80x24 terminal, a caller signing up on the line.
tmux new-session -d -s "$session" -x 80 -y 24 "cd '$board' && '$bin/qarbbs'; sleep 5"
wait_for "Terminal 80x24" 20 || fail "no note about the terminal size"
wait_for "S0=1" 20 || fail "the node did not set its modem to answer"
mapfile -t steps < <(signupas "Eve Early" evepw)
caller "$(script "${steps[@]}" "mark $work/atmain" \
  "expect [C] Credits:" "expect Your choice" "expect [C] Credits: 777" "expect Your choice" \
  "mark $work/edited" \
  "expect Main:" \
  "key g" "expect Log off now" "key y" "sleep 0.5")" &
eve=$!
for i in $(seq 1 300); do [ -e "$work/atmain" ] && break; sleep 0.1; done
[ -e "$work/atmain" ] || fail "the caller did not reach the main menu"
wait_for "Main:" || fail "the caller's prompt is not on the console"
last=$(tmux capture-pane -p -t "$session" | sed -n 24p)
grep -qF "Main:" <<<"$last" || fail "the bottom line is not the caller's prompt: '$last'"
type F7
wait_for "Your choice" || fail "F7 did not open the user editor"
type c
type 777 Enter
for i in $(seq 1 150); do [ -e "$work/edited" ] && break; sleep 0.1; done
[ -e "$work/edited" ] || fail "the caller did not see the new credits"
type s
wait $eve || fail "the caller did not see the sysop's change"

# The sysop, calling in, edits Eve through the sysop menu.
caller "$(script "expect account number" "send sysop" "expect Password:" "send secret" \
  "expect Enter for the main menu" "send" "expect Main:" "key !" "expect Sysop:" \
  "key u" "send eve" "expect [C] Credits: 777" "key l" "send 4" "expect [L] Access level: 4" \
  "key s" "expect Sysop:" "key g" "expect Log off now" "key y" "sleep 0.5")" ||
  fail "the sysop's call"
echo "1 passed, 0 failed"
