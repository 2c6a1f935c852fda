#!/usr/bin/env bash
# qarsetup makes a board the board starts on, and leaves an existing one alone.
set -u
bin=$1 src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0 failed=0
check() {  # description, then a command that must succeed
  local what=$1
  shift
  if "$@"; then passed=$((passed + 1)); else echo "FAIL: $what"; failed=$((failed + 1)); fi
}

QAR_SAMPLE="$src/sample" "$bin/qarsetup" "$work/b" >/dev/null 2>&1
check "qarsetup makes a board" test -s "$work/b/sys/SYSINFO.TXT"
for dir in sys text mnu msg gfiles bbsmail node doors; do
  check "directory $dir" test -d "$work/b/$dir"
done
check "message list size" test "$(stat -c %s "$work/b/msg/MSGLIST.DAT")" = 24832
check "user log header size" test "$(stat -c %s "$work/b/sys/USERLOG.DAT")" = 2048
check "the casino's pots are seeded" grep -q "^slotcredits: *20000" "$work/b/sys/BBSINFO.TXT"
check "the open sub-board has its name" grep -q "Open Sub-board" "$work/b/sys/SUBADS.TXT"
# Made from another directory with no hint, qarsetup finds the sample beside itself.
(cd "$work" && env -u QAR_SAMPLE "$bin/qarsetup" elsewhere >/dev/null 2>&1)
check "qarsetup finds its sample from anywhere" test -s "$work/elsewhere/text/TEXT.TXT"
check "the usage text names --sample" sh -c "'$bin/qarsetup' 2>&1 | grep -q -- --sample"
check "fifteen empty callers lines" test "$(cat "$work/b/sys/callers.txt")" = "$(printf '\r\n%.0s' $(seq 15))"
# The board starts and waits for a call on its telnet line; a termination request ends it.
port=$(python3 "$src/tests/e2e/lib/freeport.py")
printf 'ComDevice1: telnet:127.0.0.1:%s\r\n' "$port" >>"$work/b/bbs.ini"
(cd "$work/b" && exec "$bin/qarbbs" /o </dev/null >/dev/null 2>&1) &
pid=$!
listening=no
for i in $(seq 1 100); do
  if python3 -c "import socket,sys; socket.create_connection(('127.0.0.1', $port), 0.2).close()" 2>/dev/null; then
    listening=yes
    break
  fi
  sleep 0.1
done
check "qarbbs /o waits for a call on the new board" test $listening = yes
kill -TERM $pid
wait $pid
check "a termination request ends the waiting board" test $? = 0

cp "$work/b/sys/SYSINFO.TXT" "$work/sysinfo"
out=$("$bin/qarsetup" --sample "$src/sample" "$work/b" 2>&1)
check "an existing board is refused" test $? = 1
check "the refusal says so" grep -q "already holds a board" <<<"$out"
check "the existing board is untouched" cmp -s "$work/sysinfo" "$work/b/sys/SYSINFO.TXT"

rm "$work/b/sys/SYSINFO.TXT"
(cd "$work/b" && "$bin/qarbbs" /o </dev/null >/dev/null 2>&1)
check "qarbbs /o stops without SYSINFO.TXT" test $? = 1

echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
