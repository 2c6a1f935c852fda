#!/usr/bin/env bash
# The message rooms at the console: a caller signs up, posts in the lobby with
# the line editor and reads it back; a second caller reads it in the scan of
# the whole base and replies; the first caller's next new-message scan shows
# only that reply, and the call after that finds nothing new.
set -u
source "$(dirname "$0")/lib/session.sh" "$1" "$2"
makeboard
board=$work/b
logon() {  # name password
  call
  type "$1" Enter
  wait_for "Password:" || fail "no password prompt for $1"
  type "$2" Enter
  wait_for "Enter for the main menu" || fail "$1 did not log on"
  type Enter
  wait_for "Main:" || fail "$1 did not reach the main menu"
}
write() {  # one line of text as a message
  type p
  wait_for "editor's commands." || fail "no line editor"
  type "$1" Enter
  type "/s" Enter
}
leave() {  # from the rooms back to the main menu, then goodbye
  type q
  wait_for "Main:" || fail "no main menu"
  goodbye
  [ "$(wait_exit)" = 0 ] || fail "call did not end"
}

# Ann signs up, posts in the lobby and reads it back.
call
signup "Ann Able" secret
wait_for "Account 1 is made" && type x
wait_for "Press a key for the main menu" && type x
wait_for "Main:" || fail "no main menu after sign-up"
type m
check "the lobby" "01-Lobby [none] Msg:"
write "First note from Ann"
check "the lobby holds message 1" "01-Lobby [1-1] Msg:"
[ -s "$board/msg/R1/R1M1.TXT" ] && passed=$((passed + 1)) || {
  echo "FAIL: no message file"; failed=$((failed + 1)); }
type r
wait_for "number" || fail "no question for the number"
type 1 Enter
check "reading it back" "First note from Ann"
leave

# Bob signs up, scans the whole base and replies after the lobby.
call
signup "Bob Baker" secret2
wait_for "Press a key for the main menu" && type x
wait_for "Main:" || fail "Bob has no main menu"
type m
wait_for "Msg:" || fail "Bob has no message menu"
type a
check "the scan reads Ann's note" "First note from Ann"
wait_for "write a message here" || fail "no question after the lobby"
type e
wait_for "editor's commands." || fail "no line editor for the reply"
type "Bob was here" Enter
type "/s" Enter
check "the scan goes on in the next room" "02-General [none] Msg:"
grep -q "Bob was here" "$board/msg/R1/R1M2.TXT" && passed=$((passed + 1)) || {
  echo "FAIL: the reply is not message 2 of the lobby"; failed=$((failed + 1)); }
leave

# Ann's scan finds only Bob's message.
logon "Ann Able" secret
type m
check "prompt" "01-Lobby [1-2]"
type n
check "the newer message" "Bob was here"
absent "Ann's own message" "First note from Ann"
leave

# Everything was read: the next call's scan finds nothing new.
logon "Ann Able" secret
type m
check "prompt" "01-Lobby [1-2]"
type n
check "nothing new" "No new messages in this room."
leave
finish
