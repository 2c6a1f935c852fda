#!/usr/bin/env bash
# A caller who signs up and hangs up before the sign-up ends leaves an account
# that still wants its password: at the settings screen, at the question how
# the caller heard of the board, and at the house-rules question.
set -u
source "$(dirname "$0")/lib/telnetboard.sh" "$1" "$2"
sysopandline
startnode

logoffs() { grep -c "logoff $1" "$board/log.txt" 2>/dev/null; }
waitlogoff() {  # name: the node saved the dropped caller and is ready again
  local i
  for i in $(seq 1 100); do
    [ "$(logoffs "$1")" -ge 1 ] && return 0
    sleep 0.1
  done
  return 1
}

n=0
for prompt in "save your settings" "hear of this board" "house rules now"; do
  n=$((n + 1))
  name="Dropped Caller$n"
  steps=("expect account number" "send new" "expect Press C to continue" "key c"
    "expect name you want" "send $name" "expect Choose a password" "send right$n"
    "expect same password" "send right$n" "expect save your settings")
  [ "$n" -ge 2 ] && steps+=("key s" "expect hear of this board")
  [ "$n" -ge 3 ] && steps+=("send telnet" "expect house rules now")
  caller "$(script "${steps[@]}" "drop")" || fail "sign-up up to '$prompt'"
  waitlogoff "$name" || fail "the call dropped at '$prompt' was not ended"
  caller "$(script "expect account number" "send $name" "expect Password:" "send guess$n" \
    "expect That password is not right" "expect account number" "drop")" ||
    fail "a wrong password was taken for the account left at '$prompt'"
  # The owner still gets in with the password typed at the sign-up.
  caller "$(script "expect account number" "send $name" "expect Password:" "send RIGHT$n" \
    "expect Enter for the main menu" "drop")" ||
    fail "the owner of the account left at '$prompt' was refused"
done
[ "$(grep -c "Badpassword" "$board/log.txt")" = 3 ] || fail "Badpassword lines"
echo "1 passed, 0 failed"
