#!/usr/bin/env bash
# The sysop's console: after a local logon row 4 shows the local keys; on an
# 80x24 terminal with a remote caller the caller's prompt line and typing stay
# on screen; F7 during the call edits the caller's record at the console and
# the call goes on; the sysop's menu command edits another user.
set -u
source "$(dirname "$0")/lib/telnetboard.sh" "$1" "$2"

bottomline() { tmux capture-pane -p -t "$session" | sed -n 24p; }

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

# A node at an 80x24 terminal in the C locale. The caller's half-typed name is
# on the terminal's last line, the screen's row 25.
tmux new-session -d -s "$session" -x 80 -y 24 \
  "cd '$board' && LANG=C LC_ALL=C '$bin/qarbbs'; sleep 5"
wait_for "Terminal 80x24" 20 || fail "no note about the terminal size"
wait_for "S0=1" 20 || fail "the node did not set its modem to answer"
mapfile -t steps < <(signupas "Eve Early" evepw)
caller "$(script "expect account number" "key ne" "mark $work/typing" "waitfile $work/seen" \
  "send w" "${steps[@]:2}" "mark $work/atmain" \
  "expect [C] Credits:" "expect Your choice" "expect [C] Credits: 777" "expect Your choice" \
  "mark $work/edited" "expect Main:" \
  "key g" "expect Log off now" "key y" "sleep 0.5")" &
eve=$!
waitmark "$work/typing" || fail "the caller never saw the name prompt"
for i in $(seq 1 100); do grep -qF "account number (NEW for a new account): ne" <<<"$(bottomline)" && break; sleep 0.1; done
grep -qF "account number (NEW for a new account): ne" <<<"$(bottomline)" ||
  fail "the bottom line is not the caller's prompt and typing: '$(bottomline)'"
touch "$work/seen"
waitmark "$work/atmain" 30 || fail "the caller did not reach the main menu"
wait_for "Main:" || fail "the caller's prompt is not on the console"

# F7 during the call: the sysop gives the caller 777 credits.
type F7
wait_for "Your choice" || fail "F7 did not open the user editor"
type c
wait_for "Credits:" && type 777 Enter
waitmark "$work/edited" || fail "the caller did not see the new credits"
type s
wait $eve || fail "the call did not go on after the user editor"

# The terminal grows to 80x25: the whole screen shows, row 4 with the keys of
# a remote call. The sysop, calling in, finds Eve's 777 credits stored and
# edits her through the sysop menu.
tmux resize-window -t "$session" -x 80 -y 25
caller "$(script "expect account number" "send sysop" "expect Password:" "send secret" \
  "expect Enter for the main menu" "send" "expect Main:" "mark $work/sysopin" "waitfile $work/looked" \
  "key !" "expect Sysop:" \
  "key u" "send eve" "expect [C] Credits: 777" "key l" "send 4" "expect [L] Access level: 4" \
  "key s" "expect Sysop:" "key g" "expect Log off now" "key y" "sleep 0.5")" >"$work/sysopcall" &
sysop=$!
waitmark "$work/sysopin" || fail "the sysop's call did not reach the main menu: $(cat "$work/sysopcall")"
for i in $(seq 1 50); do tmux capture-pane -p -t "$session" | sed -n 4p | grep -qF "[F2] Chat" && break; sleep 0.1; done
row4=$(tmux capture-pane -p -t "$session" | sed -n 4p)
grep -qF "[F2] Chat" <<<"$row4" || fail "row 4 is not the remote call's key-help line: '$row4'"
tmux capture-pane -p -t "$session" | grep -qF "Terminal 80x24" && fail "the note about the size stayed at 80x25"
touch "$work/looked"
wait $sysop || fail "the sysop's call: $(cat "$work/sysopcall")"
echo "1 passed, 0 failed"
