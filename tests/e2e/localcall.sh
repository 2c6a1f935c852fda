#!/usr/bin/env bash
# A local call at a real terminal (tmux): the logon screen with its pause
# prompt, a typed line, the logoff screen, then the exit handler's files.
set -u
source "$(dirname "$0")/lib/session.sh" "$1" "$2"
makeboard
# A long logon screen so the 24-line pause prompt must show.
for i in $(seq 1 40); do printf 'logon line %d\r\n' "$i"; done >"$work/b/text/logon.txt"
startboard LOCAL

wait_for "[More" || fail "no pause prompt"
tmux capture-pane -p -t "$session" | grep -qF "logon line 40" && fail "paused too late"
tmux send-keys -t "$session" Enter
wait_for "Type a line" || fail "no prompt after the pause"
tmux send-keys -t "$session" "hello board" Enter
[ "$(wait_exit)" = 0 ] || fail "exit code $(cat "$work/rc" 2>/dev/null)"
grep -q "local call ended" "$work/b/log.txt" || fail "log line missing"
[ -s "$work/b/sys/calltime.txt" ] || fail "calltime.txt not written"
[ "$(stat -c %s "$work/b/sys/texttxt.dat")" = 3206 ] || fail "text index not compiled"
echo "1 passed, 0 failed"
