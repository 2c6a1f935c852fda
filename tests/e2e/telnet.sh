#!/usr/bin/env bash
# Callers over the telnet line: a remote sign-up, a second call by name, a
# caller who drops the line mid-menu, a busy line, two nodes sharing one port,
# and Debian's telnet client at a real terminal.
set -u
source "$(dirname "$0")/lib/telnetboard.sh" "$1" "$2"
sysopandline
startnode

# A remote caller signs up and logs off.
caller "$(script "expect account number" "send new" "expect Press C to continue" "key c" \
  "expect name you want" "send Remote Caller" \
  "expect Choose a password" "send pw123" "expect same password" "send pw123" \
  "expect save your settings" "key s" "expect hear of this board" "send a friend" "expect house rules now" "key n" \
  "expect Press Enter" "send" "expect Press a key for the main menu" "key x" \
  "expect Main:" "key g" "expect Log off now" "key y" "sleep 0.5")" || fail "remote sign-up"
grep -q "^nextuser: *3" "$board/sys/SYSINFO.TXT" || fail "the remote caller did not get account 2"

# The same caller again, by name; then the line drops at the menu.
caller "$(script "expect account number" "send remote" "expect Password:" "send PW123" \
  "expect Enter for the main menu" "send" "expect Main:" "drop")" || fail "second call"
for i in $(seq 1 50); do
  [ "$(grep -c "logoff Remote Caller" "$board/log.txt")" -ge 2 ] && break
  sleep 0.1
done
[ "$(grep -c "logoff Remote Caller" "$board/log.txt")" = 2 ] || fail "the dropped call was not logged off"
grep -q "COM1, 38400 BAUD" "$board/log.txt" || grep -q "COM1, .* BAUD" "$board/log.txt" || fail "no remote logon line"

# While a call is up, a second caller hears the busy line.
busytext="All lines are busy. Please call again in a few minutes."
# The first call lasts until the busy check is over, however slow the machine.
caller "$(script "expect account number" "mark $work/up1" "waitfile $work/busy1" "drop")" &
first=$!
waitmark "$work/up1" || fail "first caller of the busy test got no name prompt"
caller "$(script "busy $busytext")" || fail "second caller was not told the line is busy"
touch "$work/busy1"
wait $first || fail "first caller of the busy test"

# Two nodes on one port take two callers; a third hears the busy line meanwhile.
startnode
waitlistening 2 || fail "the second node does not wait for calls"
caller "$(script "expect account number" "mark $work/upa" "waitfile $work/busy2" "drop")" &
a=$!
caller "$(script "expect account number" "mark $work/upb" "waitfile $work/busy2" "drop")" &
b=$!
waitmark "$work/upa" && waitmark "$work/upb" || fail "two callers on two nodes were not both answered"
caller "$(script "busy $busytext")" || fail "a third caller was not told both nodes are busy"
touch "$work/busy2"
wait $a || fail "first of two callers"
wait $b || fail "second of two callers"

# Debian's telnet client, with real option negotiation, right after those
# calls ended: a node still starting again keeps no caller waiting.
tmux kill-session -t "$session" 2>/dev/null
tmux new-session -d -s "$session" -x 80 -y 25 "telnet 127.0.0.1 $port; sleep 30"
wait_for "account number" 8 || fail "telnet client got no name prompt"
type remote Enter
wait_for "Password:" || fail "telnet client: no password prompt"
type pw123 Enter
wait_for "Enter for the main menu" || fail "telnet client did not log on"
type Enter
wait_for "Main:" || fail "telnet client: no main menu"
type g
wait_for "Log off now" && type y
wait_for "Connection closed" 10 || fail "telnet client: the board did not hang up"
echo "1 passed, 0 failed"
