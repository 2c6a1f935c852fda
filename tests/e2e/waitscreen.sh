#!/usr/bin/env bash
# The wait screen at a real terminal (tmux): the key-help line, F8 for a local
# logon that runs the call, and ALT+X that leaves the board.
set -u
bin=$1 src=$2
work=$(mktemp -d)
session="qar-wait-$$"
passed=0 failed=0
cleanup() { tmux kill-session -t "$session" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
report() { echo "FAIL: $*"; tmux capture-pane -p -t "$session" 2>/dev/null | sed 's/^/  | /'; failed=$((failed + 1)); }

bash "$src/tools/makeboard.sh" "$src/sample" "$work/b" >/dev/null

wait_for() {  # text, seconds
  local i
  for i in $(seq 1 $(($2 * 10))); do
    tmux capture-pane -p -t "$session" 2>/dev/null | grep -qF "$1" && return 0
    sleep 0.1
  done
  return 1
}

start() {
  rm -f "$work/rc"
  tmux kill-session -t "$session" 2>/dev/null
  tmux new-session -d -s "$session" -x 80 -y 25 \
    "cd '$work/b' && '$bin/qarbbs' /o; echo \$? >'$work/rc'; sleep 5"
}

exitcode() {
  local i
  for i in $(seq 1 100); do [ -s "$work/rc" ] && break; sleep 0.1; done
  cat "$work/rc" 2>/dev/null
}

# F8: a local logon.
start
if ! wait_for "[F8] Logon locally" 10; then
  report "no key-help line on the wait screen"
else
  tmux send-keys -t "$session" F8
  if ! wait_for "Type a line" 10; then
    report "F8 did not log on locally"
  else
    tmux send-keys -t "$session" "hello" Enter
    if [ "$(exitcode)" = 0 ]; then passed=$((passed + 1)); else report "local call exit code"; fi
  fi
fi

# ALT+X: leave the board from the wait screen.
start
if ! wait_for "[ALT+X] Exit" 10; then
  report "no key-help line on the second start"
else
  tmux send-keys -t "$session" M-x
  if [ "$(exitcode)" = 0 ]; then passed=$((passed + 1)); else report "ALT+X exit code"; fi
fi

echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
