#!/usr/bin/env bash
# E-mail over the telnet line: Ann writes a letter to Bob; Bob logs on, is
# told of it, reads it and replies; Ann's next call tells her of the reply,
# which she reads.
set -u
source "$(dirname "$0")/lib/telnetboard.sh" "$1" "$2"
# The first menu tells a caller with new letters about them before its prompt.
logonwithmail() { printf '%s\n' "expect account number" "send $1" "expect Password:" "send $2" \
  "expect You have 1 new letters waiting." "expect Enter for the main menu"; }
leave=("key g" "expect Log off now" "key y" "sleep 0.5")
readprompt="[R]eply [D]elete [Q]uit: "

sysopandline
startnode

# Bob signs up (account 2), then Ann (account 3) writes to him from the mail menu.
mapfile -t steps < <(signupas "Bob Baker" bobpw)
caller "$(script "${steps[@]}" "${leave[@]}")" || fail "Bob's sign-up"
mapfile -t steps < <(signupas "Ann Able" annpw)
caller "$(script "${steps[@]}" "key e" "expect Mail: " "key s" \
  "expect Name or account number:" "send bob" "expect Bob Baker has no letters waiting." \
  "expect editor's commands." "send Lunch on Friday?" "send /s" "expect Mail: " \
  "key q" "expect Main:" "${leave[@]}")" || fail "Ann's letter"
grep -q "^From Ann Able  3" "$board/bbsmail/2M1.eml" || fail "no letter from Ann in Bob's mailbox"
grep -q "Lunch on Friday?" "$board/bbsmail/2M1.eml" || fail "the letter lost its text"

# Bob is told of the letter, reads it and replies.
mapfile -t steps < <(logonwithmail bob bobpw)
caller "$(script "${steps[@]}" "key e" "expect Letter 1" "expect From Ann Able  3" \
  "expect Lunch on Friday?" "expect $readprompt" "key r" "expect Ann Able has no letters waiting." \
  "expect editor's commands." "send Friday suits me." "send /s" "expect $readprompt" "key q" \
  "expect Enter for the main menu" "send" "expect Main:" "${leave[@]}")" || fail "Bob's reply"
grep -q "Friday suits me." "$board/bbsmail/3M1.eml" || fail "the reply is not in Ann's mailbox"

# Ann reads the reply; her letter waits for Bob no more than his reply waits for her.
mapfile -t steps < <(logonwithmail ann annpw)
caller "$(script "${steps[@]}" "key e" "expect From Bob Baker  2" "expect Friday suits me." \
  "expect $readprompt" "key d" "expect Delete" "expect Enter for the main menu" "send" \
  "expect Main:" "${leave[@]}")" || fail "Ann reading the reply"
[ -e "$board/bbsmail/3M1.eml" ] && fail "the deleted letter is still there"
echo "1 passed, 0 failed"
