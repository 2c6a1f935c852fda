# Shared by the end-to-end scripts: a temporary board, a tmux session that runs
# the board in it at a real terminal, and waiting for text on that screen.
# Usage: source lib/session.sh BINDIR SRCDIR
bin=$1 src=$2
work=$(mktemp -d)
session="qar-e2e-$$"
# A tmux server of this script's own: other tests on the machine start and
# kill theirs at any moment.
tmux() { command tmux -L "$session" -f /dev/null "$@"; }
# The server outlives the sessions of one script: a new session asked of a
# server that is still shutting down after the last one ends fails.
tmux start-server \; set -s exit-empty off
cleanup() { tmux kill-server 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  tmux capture-pane -p -t "$session" 2>/dev/null | sed 's/^/  | /'
  echo "0 passed, 1 failed"
  exit 1
}
makeboard() { "$bin/qarsetup" --sample "$src/sample" "$work/b" >/dev/null; }
# Starts the board with the given arguments in the board directory; its exit code lands in $work/rc.
startboard() {
  tmux new-session -d -s "$session" -x 80 -y 25 \
    "cd '$work/b' && '$bin/qarbbs' $*; echo \$? >'$work/rc'; sleep 5"
}
wait_for() {  # text [seconds]
  local i
  for i in $(seq 1 $((${2:-10} * 10))); do
    tmux capture-pane -p -t "$session" 2>/dev/null | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  return 1
}
wait_count() {  # text count [seconds]: waits until the screen and its history show text count times
  local i
  for i in $(seq 1 $((${3:-10} * 10))); do
    [ "$(tmux capture-pane -p -S - -t "$session" 2>/dev/null | grep -cF -- "$1")" -ge "$2" ] && return 0
    sleep 0.1
  done
  return 1
}
wait_exit() {  # [seconds]; prints the exit code
  local i
  for i in $(seq 1 $((${1:-10} * 10))); do [ -s "$work/rc" ] && break; sleep 0.1; done
  cat "$work/rc" 2>/dev/null
}
# A fresh local call, up to the name prompt.
call() {
  rm -f "$work/rc"
  tmux kill-session -t "$session" 2>/dev/null
  startboard LOCAL
  wait_for "account number" || fail "no name prompt"
}
# Checks that count instead of ending the script; finish reports and exits.
passed=0 failed=0
check() {  # what, text expected on the screen
  if wait_for "$2"; then passed=$((passed + 1)); return 0; fi
  echo "FAIL: $1: no \"$2\""
  tmux capture-pane -p -t "$session" 2>/dev/null | sed 's/^/  | /'
  failed=$((failed + 1))
  return 1
}
absent() {  # what, text that must not be on the screen or in its history
  if tmux capture-pane -p -S - -t "$session" 2>/dev/null | grep -qF -- "$2"; then
    echo "FAIL: $1: \"$2\" shown"
    failed=$((failed + 1))
    return 1
  fi
  passed=$((passed + 1))
}
finish() { echo "$passed passed, $failed failed"; [ "$failed" = 0 ]; exit $?; }
boardpid() { pgrep -P "$(tmux display -p -t "$session" '#{pane_pid}')" qarbbs; }
type() { tmux send-keys -t "$session" "$@"; }
# The sample board's sign-up, from the name prompt to the main menu.
signup() {  # name password
  type new Enter
  wait_for "Press C to continue" || fail "no first new-user menu"
  type c
  wait_for "[More" && type Enter
  wait_for "name you want" || fail "no name question"
  type "$1" Enter
  wait_for "Choose a password" && type "$2" Enter
  wait_for "same password" && type "$2" Enter
  wait_for "save your settings" || fail "no settings screen"
  type s
  wait_for "hear of this board" || fail "no second new-user menu"
  type "a test" Enter
  wait_for "house rules now" && type n
  wait_for "Press Enter" && type Enter
}
# From a menu prompt: goodbye and yes.
goodbye() {
  type g
  wait_for "Log off now" || fail "no logoff question"
  type y
}
