#!/usr/bin/env bash
# A termination request during a call ends it through the exit handler: the
# call's records are written and the program exits.
set -u
bin=$1 src=$2
work=$(mktemp -d)
session="qar-term-$$"
cleanup() { tmux kill-session -t "$session" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
fail() { echo "FAIL: $*"; echo "0 passed, 1 failed"; exit 1; }

bash "$src/tools/makeboard.sh" "$src/sample" "$work/b" >/dev/null
tmux new-session -d -s "$session" -x 80 -y 25 \
  "cd '$work/b' && '$bin/qarbbs' LOCAL; echo \$? >'$work/rc'; sleep 5"
for i in $(seq 1 100); do
  tmux capture-pane -p -t "$session" | grep -qF "Type a line" && break
  sleep 0.1
done
shell=$(tmux display -p -t "$session" '#{pane_pid}')
pid=$(pgrep -P "$shell" qarbbs)
[ -n "$pid" ] || fail "no board process"
kill -TERM "$pid"
for i in $(seq 1 100); do [ -s "$work/rc" ] && break; sleep 0.1; done
[ "$(cat "$work/rc" 2>/dev/null)" = 0 ] || fail "exit code $(cat "$work/rc" 2>/dev/null)"
[ -s "$work/b/sys/calltime.txt" ] || fail "calltime.txt not written"
echo "1 passed, 0 failed"
