#!/usr/bin/env bash
# A local call at a real terminal (tmux): sign-up as account 1, the main menu,
# a long help screen with the pause prompt, goodbye, and the exit handler's files.
set -u
source "$(dirname "$0")/lib/session.sh" "$1" "$2"
makeboard
for i in $(seq 1 40); do printf 'help line %d\r\n' "$i"; done >"$work/b/text/main.hlp"
startboard LOCAL

wait_for "account number" || fail "no name prompt"
signup "Pat Example" pw123
wait_for "Account 1 is made" && type x
wait_for "Press a key for the main menu" && type x
wait_for "Main:" || fail "no main menu"
type "?"
wait_for "[More" || fail "no pause prompt"
tmux capture-pane -p -t "$session" | grep -qF "help line 40" && fail "paused too late"
type q
sleep 0.3
tmux capture-pane -p -t "$session" | grep -qF "[More" && fail "pause prompt stayed"
wait_for "Main:" || fail "no menu prompt after the help"
goodbye
[ "$(wait_exit)" = 0 ] || fail "exit code $(cat "$work/rc" 2>/dev/null)"
grep -q "logoff Pat Example" "$work/b/log.txt" || fail "logoff line missing"
[ -s "$work/b/sys/calltime.txt" ] || fail "calltime.txt not written"
[ "$(stat -c %s "$work/b/sys/texttxt.dat")" = 3206 ] || fail "text index not compiled"
[ "$(stat -c %s "$work/b/sys/USERLOG.DAT")" = 4096 ] || fail "USERLOG.DAT is not header + one record"
echo "1 passed, 0 failed"
