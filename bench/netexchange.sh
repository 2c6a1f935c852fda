#!/usr/bin/env bash
# The inter-board exchange: board A calls board B over the telnet line's
# modem, sends COUNT messages of its lobby and fetches COUNT messages of B's
# General room. Prints the time of the whole call and per message.
# Usage: bench/netexchange.sh BINDIR SRCDIR [COUNT]
set -u
count=${3:-1000}
source "$2/tests/e2e/lib/session.sh" "$1" "$2"
makeboard
source "$src/tests/e2e/lib/telnetline.sh"
source "$src/tests/e2e/lib/netboards.sh"
twoboards >/dev/null
stopnodes
python3 "$src/bench/netfill.py" "$a" 1 "$count" 1 "Sysop of A"
python3 "$src/bench/netfill.py" "$b" 2 "$count" 1 "Sysop of B"
printf '%s\r\n' "NetExchangeMaxK: 65536" "msgspace: 100000000" >>"$a/bbs.ini"
printf '%s\r\n' "NetExchangeMaxK: 65536" "msgspace: 100000000" >>"$b/bbs.ini"
startnodeat "$b"
exchangelimit=7200
start=$(date +%s.%N)
exchange || fail "the exchange did not end cleanly"
end=$(date +%s.%N)
got_b=$(ls "$b/msg/R1" | wc -l)
got_a=$(ls "$a/msg/R2" | wc -l)
[ "$got_b" = "$count" ] && [ "$got_a" = "$count" ] || fail "only $got_b and $got_a messages arrived"
python3 - "$start" "$end" "$count" <<'PY'
import sys
start, end, count = float(sys.argv[1]), float(sys.argv[2]), int(sys.argv[3])
total = end - start
print(f"net exchange: {count} messages each way in {total:.1f} s, "
      f"{total / (2 * count) * 1000:.0f} ms a message (dial and log-in included)")
PY
