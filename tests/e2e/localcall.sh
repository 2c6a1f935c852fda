#!/usr/bin/env bash
# A local call at a real terminal (tmux): a first menu that shows the logon
# screen with its pause prompt, a menu prompt, a key that ends the call, then
# the exit handler's files.
set -u
bin=$1 src=$2
work=$(mktemp -d)
session="qar-local-$$"
cleanup() { tmux kill-session -t "$session" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
fail() { echo "FAIL: $*"; tmux capture-pane -p -t "$session" 2>/dev/null | sed 's/^/  | /'; echo "0 passed, 1 failed"; exit 1; }

bash "$src/tools/makeboard.sh" "$src/sample" "$work/b" >/dev/null
# A long logon screen so the 24-line pause prompt must show.
for i in $(seq 1 40); do printf 'logon line %d\r\n' "$i"; done >"$work/b/text/logon.txt"
mkdir -p "$work/b/mnu"
printf '[do]\r\nviewfile %%textdir%%\\logon.txt\r\ngoto bye.mnu\r\n' >"$work/b/mnu/FIRST.MNU"
printf '[menu]\r\nq, fastlogoff, 0, ^Goodbye;\r\n' >"$work/b/mnu/BYE.MNU"

tmux new-session -d -s "$session" -x 80 -y 25 \
  "cd '$work/b' && '$bin/qarbbs' LOCAL; echo \$? >'$work/rc'; sleep 5"

wait_for() {  # text, seconds
  local i
  for i in $(seq 1 $(($2 * 10))); do
    tmux capture-pane -p -t "$session" 2>/dev/null | grep -qF "$1" && return 0
    sleep 0.1
  done
  return 1
}

wait_for "[More" 10 || fail "no pause prompt"
tmux capture-pane -p -t "$session" | grep -qF "logon line 40" && fail "paused too late"
tmux send-keys -t "$session" Enter
wait_for "Bye:" 10 || fail "no menu prompt after the pause"
tmux send-keys -t "$session" q
for i in $(seq 1 100); do [ -s "$work/rc" ] && break; sleep 0.1; done
[ "$(cat "$work/rc" 2>/dev/null)" = 0 ] || fail "exit code $(cat "$work/rc" 2>/dev/null)"
[ -s "$work/b/sys/calltime.txt" ] || fail "calltime.txt not written"
[ -s "$work/b/sys/texttxt.dat" ] || fail "text index not compiled"
[ "$(stat -c %s "$work/b/sys/texttxt.dat")" = 3206 ] || fail "text index size"
echo "1 passed, 0 failed"
