#!/usr/bin/env bash
# Two nodes on one telnet port: a caller on one leaves a note for a caller on
# the other, who sees it at the menu prompt; who lists both.
set -u
source "$(dirname "$0")/lib/telnetboard.sh" "$1" "$2"
sysopandline
secondline
startnode

signupcaller() {
  mapfile -t steps < <(signupas "$1" pw123)
  caller "$(script "${steps[@]}" "key g" "expect Log off now" "key y" "sleep 0.5")" ||
    fail "sign-up of $1"
}
signupcaller "Alice Able"
signupcaller "Bob Baker"

(cd "$board" && exec "$bin/qarbbs" COM2 </dev/null >/dev/null 2>&1) &
nodes+=($!)
waitlistening 2 || fail "the second node does not wait for calls"

caller "$(script "expect account number" "send alice" "expect Password:" "send pw123" \
  "expect Enter for the main menu" "send" "expect Main:" "mark $work/alice" \
  "expect hello from bob" "expect Main:" "key w" "expect Bob Baker" "mark $work/sawbob" \
  "key g" "expect Log off now" "key y" "sleep 0.5")" &
alice=$!
waitmark "$work/alice" || fail "Alice did not reach the main menu"
caller "$(script "expect account number" "send bob" "expect Password:" "send pw123" \
  "expect Enter for the main menu" "send" "expect Main:" "key w" "expect Alice Able" \
  "expect Main:" "key i" "expect Name or account number" "send alice" \
  "expect Note to send" "send hello from bob" "expect Main:" "waitfile $work/sawbob" \
  "key g" "expect Log off now" "key y" "sleep 0.5")" || fail "Bob's call"
wait $alice || fail "Alice did not see Bob's note"
[ ! -e "$board/node/to2.txt" ] || [ ! -s "$board/node/to2.txt" ] || fail "the note was left unshown"
echo "1 passed, 0 failed"
