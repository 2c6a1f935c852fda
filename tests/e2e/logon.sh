#!/usr/bin/env bash
# Logon at the console: account 1 is made by the first caller, a second call
# logs on by name and by number, five wrong passwords end the call, and a
# blacklisted name ends a sign-up.
set -u
source "$(dirname "$0")/lib/session.sh" "$1" "$2"
makeboard
board=$work/b

# The first caller makes account 1.
call
signup "Sam Sysop" secret
wait_for "Account 1 is made" || fail "account 1 not made"
type x
wait_for "Press a key for the main menu" && type x
wait_for "Main:" || fail "no main menu after sign-up"
goodbye
[ "$(wait_exit)" = 0 ] || fail "first call exit code"
grep -q "1   new user" "$board/log.txt" || fail "new user not logged"
grep -q "^nextuser: *2" "$board/sys/SYSINFO.TXT" || fail "next user not 2"

# By name, then by number.
for who in sam 1; do
  call
  type "$who" Enter
  wait_for "Password:" || fail "no password prompt for $who"
  type SECRET Enter
  wait_for "Enter for the main menu" || fail "$who did not log on"
  type Enter
  wait_for "Main:" || fail "$who did not reach the main menu"
  goodbye
  [ "$(wait_exit)" = 0 ] || fail "exit code after $who"
done
[ "$(grep -c "logon  Sam Sysop" "$board/log.txt")" = 3 ] || fail "logon lines"

# Five wrong passwords end the call.
call
for i in 1 2 3 4 5; do
  wait_count "account number" "$i" || fail "no name prompt $i"
  type 1 Enter
  wait_count "Password:" "$i" || fail "no password prompt $i"
  type "wrong$i" Enter
  [ "$i" = 5 ] || wait_count "not right" "$i" 10 || fail "no refusal $i"
done
[ "$(wait_exit 20)" = 0 ] || fail "exit code after wrong passwords"
[ "$(grep -c "Badpassword" "$board/log.txt")" = 5 ] || fail "Badpassword lines"
grep -q "Badpassword .*, account 1, LOCAL, 5 in the hour" "$board/log.txt" || fail "no line in the Badpassword lines"
grep -q "^5 [0-9]* 5" "$board/sys/fail1.txt" || fail "failures not counted across calls"

# The owner's next logon shows the sysop the count, which then starts again.
call
type 1 Enter
wait_for "Password:" || fail "no password prompt after the failures"
type secret Enter
wait_for "Enter for the main menu" && type Enter
wait_for "Main:" || fail "no main menu after the failures"
goodbye
[ "$(wait_exit)" = 0 ] || fail "exit code after the failures"
[ ! -e "$board/sys/fail1.txt" ] || fail "the count did not start again"
grep -q "5 failed logons since the last logon" "$board/log.txt" || fail "the count was not logged"

# A blacklisted name ends the sign-up.
printf 'bad*\r\n' >"$board/blacklst.txt"
call
type new Enter
wait_for "Press C to continue" && type c
wait_for "[More" && type Enter
wait_for "name you want" || fail "no name question"
type "Bad Person" Enter
[ "$(wait_exit 10)" = 0 ] || fail "blacklisted name did not end the call"
grep -q "^nextuser: *2" "$board/sys/SYSINFO.TXT" || fail "blacklisted caller took an account"
echo "1 passed, 0 failed"
