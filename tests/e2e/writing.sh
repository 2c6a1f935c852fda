#!/usr/bin/env bash
# Two nodes: while one caller writes a message in the line editor, the other
# caller's who list shows "Writing a message" for them.
set -u
source "$(dirname "$0")/lib/telnetboard.sh" "$1" "$2"
sysopandline
secondline
startnode

for name in "Alice Able" "Bob Baker"; do
  mapfile -t steps < <(signupas "$name" pw123)
  caller "$(script "${steps[@]}" "key g" "expect Log off now" "key y" "sleep 0.5")" ||
    fail "sign-up of $name"
done
(cd "$board" && exec "$bin/qarbbs" COM2 </dev/null >/dev/null 2>&1) &
nodes+=($!)
sleep 3  # the second node resets its modem and sets it to answer

caller "$(script "expect account number" "send alice" "expect Password:" "send pw123" \
  "expect Enter for the main menu" "send" "expect Main:" "key m" "expect Msg:" \
  "key p" "expect editor's commands." "mark $work/writing" "waitfile $work/seen" \
  "send a line" "send /s" "expect Msg:" "key g" "expect Log off now" "key y" "sleep 0.5")" &
alice=$!
waitmark "$work/writing" || fail "Alice did not reach the editor"
caller "$(script "expect account number" "send bob" "expect Password:" "send pw123" \
  "expect Enter for the main menu" "send" "expect Main:" "key w" "expect Alice Able" \
  "expect Writing a message" "mark $work/seen" "expect Main:" \
  "key g" "expect Log off now" "key y" "sleep 0.5")" || fail "Bob did not see Alice writing"
wait $alice || fail "Alice's call"
echo "1 passed, 0 failed"
