#!/usr/bin/env bash
# The screen editor at a real terminal: open a file, type, save with F2, leave
# with Alt+X; then type again and answer the save question on the way out.
set -u
source "$(dirname "$0")/lib/session.sh" "$1" "$2"
mkdir -p "$work/e"
printf 'first line\r\nsecond' >"$work/e/notes.txt"

edit() {  # file
  rm -f "$work/rc"
  tmux kill-session -t "$session" 2>/dev/null
  tmux new-session -d -s "$session" -x 80 -y 25 \
    "cd '$work/e' && '$bin/scrnedit' $1; echo \$? >'$work/rc'; sleep 5"
  wait_for "===== Top of File ======" || fail "no editor screen"
}
wait_gone() {  # text
  local i
  for i in $(seq 1 100); do
    tmux capture-pane -p -t "$session" | grep -qF "$1" || return 0
    sleep 0.1
  done
  return 1
}
expect_file() {  # expected bytes (printf format)
  cmp -s <(printf "$1") "$work/e/notes.txt" || fail "notes.txt is $(od -c "$work/e/notes.txt")"
}

edit notes.txt
wait_for "second" || fail "the file is not shown"
wait_for "Total     2 Line     1 Col   1" || fail "no status line"
type Down End " typed"
wait_for "second typed" || fail "typing not shown"
wait_for "Modified" || fail "not marked modified"
type F2
wait_gone "Modified" || fail "still modified after F2"
type M-x
[ "$(wait_exit)" = 0 ] || fail "exit code after Alt+X"
expect_file 'first line\r\nsecond typed'

edit notes.txt
type End Enter "third"
wait_for "Line     2 Col   6" || fail "cursor not on the new line"
type M-x
wait_for "Save changes?" || fail "no save question"
type y
[ "$(wait_exit)" = 0 ] || fail "exit code after the save question"
expect_file 'first line\r\nthird\r\nsecond typed'
echo "1 passed, 0 failed"
