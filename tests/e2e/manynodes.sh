#!/usr/bin/env bash
# 64 nodes of one board on one telnet address (COM1 to COM64), 64 callers at
# the same moment: each signs up, reads, posts and writes to the sysop. Every
# post is in the lobby and every letter in the sysop's mailbox afterwards.
set -u
source "$(dirname "$0")/lib/telnetboard.sh" "$1" "$2"
count=${MANYNODES:-64}
sysopandline
for n in $(seq 2 "$count"); do
  printf 'ComDevice%d: telnet:127.0.0.1:%s\r\n' "$n" "$port" >>"$board/bbs.ini"
done

# The sysop's message the callers read, posted while node 1 runs alone.
startnode
caller "$(script "expect account number" "send sysop" "expect Password:" "send secret" \
  "expect Enter for the main menu" "send" "expect Main:" "key m" "expect Msg:" \
  "key p" "expect editor's commands." "send Seed message from the sysop" "send /s" \
  "expect Msg:" "key q" "expect Main:" "key g" "expect Log off now" "key y" "sleep 0.5")" ||
  fail "the sysop's seed message"

for n in $(seq 2 "$count"); do
  (cd "$board" && exec "$bin/qarbbs" "COM$n" /q </dev/null >/dev/null 2>&1) &
  nodes+=($!)
done
printf '%s\n' "${nodes[@]}" >"$work/pids"
# Every node listens on the address once it waits for calls.
listening() { ss -Hltn "sport = :$port" | wc -l; }
for _ in $(seq 600); do [ "$(listening)" -ge "$count" ] && break; sleep 0.1; done
[ "$(listening)" -ge "$count" ] || fail "only $(listening) of $count nodes wait for calls"

python3 "$src/tests/e2e/lib/manycallers.py" "$port" "$count" "$work/pids" ${FIGURES:+--figures} ||
  fail "a caller's call"
stopnodes

for i in $(seq 0 $((count - 1))); do
  who="Load $(printf "\\$(printf %o $((65 + i / 26)))\\$(printf %o $((97 + i % 26)))")x"
  grep -lq "Posted by $who" "$board"/msg/R1/R1M*.TXT || fail "the post of $who is not in the lobby"
  grep -lq "A letter from $who" "$board"/bbsmail/1M*.eml || fail "the letter of $who did not arrive"
done
posts=$(ls "$board"/msg/R1/R1M*.TXT | wc -l)
[ "$posts" = $((count + 1)) ] || fail "the lobby holds $posts messages, not $((count + 1))"
letters=$(ls "$board"/bbsmail/1M*.eml | wc -l)
[ "$letters" = "$count" ] || fail "the sysop has $letters letters, not $count"
for k in $(seq 1 "$count"); do
  [ -e "$board/bbsmail/1M$k.eml" ] || fail "the sysop's mailbox has a gap at letter $k"
done
echo "1 passed, 0 failed"
