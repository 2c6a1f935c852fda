#!/usr/bin/env bash
# The message rooms over the telnet line: a caller posts three messages in the
# lobby with the line editor (one with a line changed by its edit command), a
# second caller reads them in the scan of the whole base and replies, the first
# caller's next scan shows the reply, and once everything is read the next
# call's scan finds nothing new.
set -u
source "$(dirname "$0")/lib/telnetboard.sh" "$1" "$2"
leave=("key q" "expect Main:" "key g" "expect Log off now" "key y" "sleep 0.5")

sysopandline
startnode

# Bob signs up and posts three messages in the lobby.
mapfile -t steps < <(signupas "Bob Baker" bobpw)
caller "$(script "${steps[@]}" "key m" "expect Msg:" \
  "key p" "expect editor's commands." "send First from Bob" "send /s" "expect Msg:" \
  "key p" "expect editor's commands." "send line one" "send lin two typo" \
  "send /e 2" "expect Now: " "send line two" "sleep 0.3" "send /s" "expect Msg:" \
  "key p" "expect editor's commands." "send Third from Bob" "send /s" "expect Msg:" \
  "${leave[@]}")" || fail "Bob's call"
for n in 1 2 3; do [ -s "$board/msg/R1/R1M$n.TXT" ] || fail "no message file $n"; done
grep -q "line two" "$board/msg/R1/R1M2.TXT" || fail "the edited line was not stored"
grep -q "lin two typo" "$board/msg/R1/R1M2.TXT" && fail "the line before its edit was stored"

# Cy signs up, reads them in the scan of the whole base and replies after the lobby.
mapfile -t steps < <(signupas "Cy Cole" cypw)
caller "$(script "${steps[@]}" "key m" "expect Msg:" "key a" "expect First from Bob" \
  "expect line two" "expect [More" "key n" "expect Third from Bob" "expect write a message here" "key e" \
  "expect editor's commands." "send Reply from Cy" "send /s" "expect 02-General" \
  "${leave[@]}")" || fail "Cy's call"
grep -q "Reply from Cy" "$board/msg/R1/R1M4.TXT" || fail "the reply is not message 4 of the lobby"

# Bob's next scan shows only the reply; the call after that finds nothing new.
mapfile -t steps < <(logonas bob bobpw)
# (Bob has not read his own three yet: the scan pages through them to the reply.)
caller "$(script "${steps[@]}" "key m" "expect Msg:" "key n" "expect First from Bob" \
  "enteruntil Reply from Cy" "enteruntil Msg:" "${leave[@]}")" || fail "Bob's second call"
caller "$(script "${steps[@]}" "key m" "expect Msg:" "key n" \
  "expect No new messages in this room." "${leave[@]}")" || fail "Bob's third call"
echo "1 passed, 0 failed"
