#!/usr/bin/env bash
# The answering side of the exchange against a scripted calling board: its
# error answers, the twenty-second silence rule, the error budget, a failed
# transfer that stores nothing, size caps, a message that began on this board,
# and a caller who is not a listed peer.
set -u
source "$(dirname "$0")/lib/telnetboard.sh" "$1" "$2"
peer() { python3 "$src/tests/e2e/lib/netpeer.py" "$port" "$@"; }
# The board writes its log as the call ends, a moment after the line closed.
logged() {
  local i
  for i in $(seq 1 100); do grep -qF "$1" "$board/log.txt" 2>/dev/null && return 0; sleep 0.1; done
  return 1
}
leave=("key q" "expect Main:" "key g" "expect Log off now" "key y" "sleep 0.5")

sysopandline
printf '%s\r\n' "BBSName: Board Bell" "NetPeer1: 2" "NetMessageMaxK: 1" >>"$board/bbs.ini"
startnode
mapfile -t steps < <(signupas "Board Able" apw)
caller "$(script "${steps[@]}" "${leave[@]}")" || fail "the peer's account"
mapfile -t steps < <(signupas "Cy Cole" cypw)
caller "$(script "${steps[@]}" "${leave[@]}")" || fail "an account that is no peer"

peer notpeer 3 cypw || fail "a caller who is no peer"
logged "refused network log-in for account 3" || fail "no log line for the refusal"
peer errors 2 apw || fail "the error answers"
for line in "net, error, bogus room number 0" "net, error, bogus room number 200" \
  "net, error, no access to room 3" "net, error, unknown command 'frobnicate'" "net, download 2"; do
  logged "$line" || fail "no log line '$line'"
done
grep -q "net, exit" "$board/log.txt" && fail "the silent exchange was logged as an exit"
peer budget 2 apw || fail "the error budget"
peer errorline 2 apw || fail "an error line from the peer"
logged "net, error command sent by remote" || fail "no log line for the error line"
peer badxmodem 2 apw || fail "a failed transfer"
ls "$board/msg/R1" 2>/dev/null | grep -q . && fail "a failed transfer left a file: $(ls "$board/msg/R1")"

# One message stored, one over the 1K cap and one that began here thrown away.
printf 'Posted at Board Able\r\nBy Al Able\r\n\r\nHello from A\r\n' >"$work/ok.txt"
head -c 3000 /dev/zero | tr '\0' 'x' >"$work/big.txt"
printf 'Posted at Board Bell\r\nBy Bea Bell\r\n\r\nOur own, back again\r\n' >"$work/ours.txt"
peer uploads 2 apw "$work/big.txt" "$work/ok.txt" "$work/ours.txt" || fail "the uploads"
[ "$(ls "$board/msg/R1" | wc -l)" = 1 ] || fail "room 1 holds $(ls "$board/msg/R1")"
grep -q "Hello from A" "$board/msg/R1/R1M1.TXT" || fail "the message is not message 1"
[ "$(grep -c "Posted at" "$board/msg/R1/R1M1.TXT")" = 1 ] || fail "the message got a second Posted at line"
tail -c 2 "$board/msg/R1/R1M1.TXT" | od -An -c | grep -q '\\r  \\n' || fail "the transfer's padding was stored"
logged "net, exit" || fail "no exit logged"
echo "1 passed, 0 failed"
