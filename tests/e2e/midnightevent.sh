#!/usr/bin/env bash
# The midnight event on the running board, its wall clock moved by libfaketime
# to a few seconds before midnight: a caller whose call spans midnight hangs
# up, the node starts again and runs MidnightEvent once through qarcmd (a DOS
# built-in with a redirection); the stored day is the new one and the next
# call's restart does not run it again. ChatCommand runs the same way when
# the caller pages the sysop.
set -u
source "$(dirname "$0")/lib/telnetboard.sh" "$1" "$2"
preload=$(ls /usr/lib/*/faketime/libfaketimeMT.so.1 2>/dev/null | head -1)
[ -n "$preload" ] || fail "libfaketime is not installed (apt-get install faketime)"

sysopandline
printf 'MidnightEvent: echo midnight>>midnight.txt\r\nChatCommand: echo paged>>paged.txt\r\n' \
  >>"$board/bbs.ini"
# The fake clock stands 10 seconds before the next midnight (UTC) and runs on
# in real time; the offset holds across the node's restarts. Its midnight
# comes at the real time fakemidnight.
read -r offset today tomorrow fakemidnight < <(python3 -c '
import time
now = time.time()
midnight = (int(now) // 86400 + 1) * 86400
offset = int(midnight - 10 - now)
print(offset, time.gmtime(midnight - 1).tm_mday, time.gmtime(midnight).tm_mday, midnight - offset)')
sed -i "s/^midnighteventday: .*/midnighteventday:     $today\r/" "$board/sys/SYSINFO.TXT"
storedday() { sed -n 's/^midnighteventday: *\([0-9]*\).*/\1/p' "$board/sys/SYSINFO.TXT"; }
# A sanitized build must let the preloaded clock library come before its runtime.
(cd "$board" && exec env TZ=UTC ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" LD_PRELOAD="$preload" FAKETIME="+$offset" FAKETIME_DONT_FAKE_MONOTONIC=1 \
  "$bin/qarbbs" </dev/null >/dev/null 2>&1) &
nodes+=($!)

login=("expect account number" "send sysop" "expect Password:" "send secret"
  "expect Enter for the main menu" "send" "expect Main:")
# The caller pages the sysop before midnight and hangs up after it.
caller "$(script "${login[@]}" "key p" "expect Paging the sysop" "expect Main:" \
  "mark $work/paged" "sleepuntil $((fakemidnight + 1))" "drop")" >"$work/call1" &
call=$!
waitmark "$work/paged" || fail "the caller did not reach the main menu: $(cat "$work/call1")"
grep -q '^paged' "$board/paged.txt" 2>/dev/null || fail "the page did not run ChatCommand"
[ -e "$board/midnight.txt" ] && fail "the midnight event ran before midnight"
wait $call || fail "the call across midnight: $(cat "$work/call1")"
for i in $(seq 1 150); do [ -s "$board/midnight.txt" ] && break; sleep 0.1; done
[ -s "$board/midnight.txt" ] || fail "the midnight event did not run after the call"
[ "$(storedday)" = "$tomorrow" ] || fail "the stored day is $(storedday), not $tomorrow"

# The next call's restart finds the day taken.
caller "$(script "${login[@]}" "key g" "expect Log off now" "key y" "sleep 0.5")" ||
  fail "the call after midnight"
caller "$(script "expect account number" "drop")" || fail "the node did not answer after the restart"
[ "$(grep -c midnight "$board/midnight.txt")" = 1 ] ||
  fail "the event ran $(grep -c midnight "$board/midnight.txt") times"
stopnodes
echo "1 passed, 0 failed"
