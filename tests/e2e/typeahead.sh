#!/usr/bin/env bash
# Keys that reach the board in one TCP segment, as pastes, line-mode clients
# and Nagle on the caller's side send them: every key reaches its prompt once
# and in order, across the name, password, sign-up, menu and yes/no prompts.
set -u
source "$(dirname "$0")/lib/session.sh" "$1" "$2"
makeboard
source "$(dirname "$0")/lib/telnetline.sh"
sysopandline
startnode

# One line in one write at the name prompt, then the sign-up with each
# screen's answers sent together.
caller "$(script "expect account number" "burst abcdefghij\r" "expect abcdefghij" \
  "expect account number" "burst new\r" "expect Press C to continue" \
  "burst cPat Price\rpass99\rpass99\rs" "expect hear of this board" \
  "burst telnet\rn\rx" "expect Main:" "burst gy" "expect Log off now" "sleep 0.5")" ||
  fail "a sign-up typed in bursts"
grep -q "new user" "$work/b/log.txt" || fail "the bunched sign-up made no account"

# Name, password and the Enter after the logon screens in one write; then a
# command line and its yes/no answer together.
caller "$(script "expect account number" "burst pat price\rPASS99\r\r" "expect Main:" \
  "burst /g\ry" "expect Log off now" "sleep 0.5")" || fail "a logon typed in one write"
for i in $(seq 1 50); do
  [ "$(grep -c "logoff Pat Price" "$work/b/log.txt")" -ge 2 ] && break
  sleep 0.1
done
[ "$(grep -c "logoff Pat Price" "$work/b/log.txt")" = 2 ] || fail "the bunched calls did not both log off"
echo "1 passed, 0 failed"
