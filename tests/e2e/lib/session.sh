# Shared by the end-to-end scripts: a temporary board, a tmux session that runs
# the board in it at a real terminal, and waiting for text on that screen.
# Usage: source lib/session.sh BINDIR SRCDIR
bin=$1 src=$2
work=$(mktemp -d)
session="qar-e2e-$$"
cleanup() { tmux kill-session -t "$session" 2>/dev/null; rm -rf "$work"; }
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
    tmux capture-pane -p -t "$session" 2>/dev/null | grep -qF "$1" && return 0
    sleep 0.1
  done
  return 1
}
wait_count() {  # text count [seconds]: waits until the screen and its history show text count times
  local i
  for i in $(seq 1 $((${3:-10} * 10))); do
    [ "$(tmux capture-pane -p -S - -t "$session" 2>/dev/null | grep -cF "$1")" -ge "$2" ] && return 0
    sleep 0.1
  done
  return 1
}
wait_exit() {  # [seconds]; prints the exit code
  local i
  for i in $(seq 1 $((${1:-10} * 10))); do [ -s "$work/rc" ] && break; sleep 0.1; done
  cat "$work/rc" 2>/dev/null
}
boardpid() { pgrep -P "$(tmux display -p -t "$session" '#{pane_pid}')" qarbbs; }
