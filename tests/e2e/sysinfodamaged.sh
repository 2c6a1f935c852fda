#!/usr/bin/env bash
# A damaged SYSINFO.TXT stops the node with a word: which file and how, on
# stderr (no screen to show it on) and in the log.
set -u
source "$(dirname "$0")/lib/session.sh" "$1" "$2"
makeboard
board=$work/b

check() {  # contents, expected words
  printf '%b' "$1" >"$board/sys/SYSINFO.TXT"
  rm -f "$board/log.txt"
  (cd "$board" && timeout 20 "$bin/qarbbs" </dev/null >"$work/out" 2>"$work/err")
  local rc=$?
  [ "$rc" = 1 ] || fail "exit code $rc for '$1'"
  grep -q "SYSINFO.TXT is damaged: $2" "$work/err" || { cat "$work/err"; fail "no word on stderr for '$1'"; }
  grep -q "SYSINFO.TXT is damaged: $2" "$board/log.txt" || fail "no log line for '$1'"
}
check '' 'it is empty'
check 'nextuser: lots\r\ncallnumber: 5\r\n' 'the value of nextuser is missing or not a number'
check 'nextuser: 0\r\ncallnumber: 5\r\nboardnewscallnumber: 0\r\nautomsgcallnumber: 0\r\nmidnighteventday: 0\r\n' 'nextuser is 0, below 1'
echo "1 passed, 0 failed"
