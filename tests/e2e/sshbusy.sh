#!/usr/bin/env bash
# A busy SSH line: two nodes answer one SSH address. With both in calls, two
# more callers are told the line is busy in their own terminal and let go;
# the two callers on the nodes hang up and call again at once, and are
# answered (or told the line is busy and answered on calling again); at the
# end both nodes take callers side by side again.
set -u
source "$(dirname "$0")/lib/telnetboard.sh" "$1" "$2"
sshport=$(python3 "$src/tests/e2e/lib/freeport.py")
printf 'ComDevice1: ssh:127.0.0.1:%s\r\nComDevice2: ssh:127.0.0.1:%s\r\n' "$sshport" "$sshport" \
  >>"$board/bbs.ini"
printf 'DelayBetweenModemInit: 20\r\nDelayAfterConnect: 0\r\n' >>"$board/bbs.ini"
for com in COM1 COM2; do
  (cd "$board" && exec "$bin/qarbbs" $com </dev/null >/dev/null 2>&1) &
  nodes+=($!)
done
key=$board/sys/sshhost.key
for _ in $(seq 100); do [ -s "$key" ] && break; sleep 0.1; done
[ -s "$key" ] || fail "no host key was made"
knownhosts=$work/known_hosts
echo "[127.0.0.1]:$sshport $(ssh-keygen -y -f "$key")" >"$knownhosts"
sshcaller() { python3 "$src/tests/e2e/lib/sshcaller.py" "$sshport" "$knownhosts" "$1"; }
busytext="All lines are busy. Please call again in a few minutes."

holders=()
for n in 1 2; do
  sshcaller "$(script "expect account number" "mark $work/on$n" "waitfile $work/redial" \
    "redial" "expect account number" "mark $work/back$n" "waitfile $work/done")" &
  holders+=($!)
done
for n in 1 2; do
  waitmark "$work/on$n" 30 || fail "caller $n was never answered"
done

# Both nodes are in calls: the next two callers hear the busy line.
sshcaller "$(script "busy $busytext")" &
first=$!
sshcaller "$(script "busy $busytext")" || fail "the second caller of the busy line"
wait $first || fail "the first caller of the busy line"

touch "$work/redial"
for n in 1 2; do
  waitmark "$work/back$n" 40 || fail "caller $n was not answered after calling again"
done
touch "$work/done"
for pid in "${holders[@]}"; do wait "$pid" || fail "a caller who called again"; done

# No node was left hanging: both take callers side by side.
for n in 1 2; do
  sshcaller "$(script "expect account number" "mark $work/last$n" "waitfile $work/end")" &
  holders+=($!)
done
for n in 1 2; do
  waitmark "$work/last$n" 30 || fail "a node did not answer at the end"
done
touch "$work/end"
for pid in "${holders[@]:2}"; do wait "$pid" || fail "a caller at the end"; done
echo "1 passed, 0 failed"
