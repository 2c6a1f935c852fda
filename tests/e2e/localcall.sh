#!/usr/bin/env bash
# A local call at a real terminal (tmux): sign-up, then a long screen shown
# with the pause prompt after 24 lines, a typed line, and the exit handler's files.
set -u
source "$(dirname "$0")/lib/session.sh" "$1" "$2"
makeboard
for i in $(seq 1 40); do printf 'logoff line %d\r\n' "$i"; done >"$work/b/text/logoff.txt"
startboard LOCAL
type() { tmux send-keys -t "$session" "$@"; }

wait_for "account number" || fail "no name prompt"
type new Enter
wait_for "[More" && type Enter
wait_for "name you want" && type "Pat Example" Enter
wait_for "Choose a password" && type pw123 Enter
wait_for "same password" && type pw123 Enter
wait_for "Account 1 is made" && type x
wait_for "Type a line" || fail "no prompt after sign-up"
type "hello board" Enter
wait_for "You typed: hello board" || fail "typed line not echoed"
wait_for "[More" || fail "no pause prompt"
tmux capture-pane -p -t "$session" | grep -qF "logoff line 40" && fail "paused too late"
# A local account has 20 rows: the rest of the screen takes another pause.
for i in 1 2 3 4 5; do
  [ -s "$work/rc" ] && break
  tmux capture-pane -p -t "$session" | grep -qF "[More" && type Enter
  sleep 0.3
done
[ "$(wait_exit)" = 0 ] || fail "exit code $(cat "$work/rc" 2>/dev/null)"
grep -q "local call ended" "$work/b/log.txt" || fail "log line missing"
grep -q "logoff Pat Example" "$work/b/log.txt" || fail "logoff line missing"
[ -s "$work/b/sys/calltime.txt" ] || fail "calltime.txt not written"
[ "$(stat -c %s "$work/b/sys/texttxt.dat")" = 3206 ] || fail "text index not compiled"
[ "$(stat -c %s "$work/b/sys/USERLOG.DAT")" = 4096 ] || fail "USERLOG.DAT is not header + one record"
echo "1 passed, 0 failed"
