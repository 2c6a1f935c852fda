#!/usr/bin/env bash
# A board as qarsetup makes it, tried by a new caller over the telnet line:
# wrong and refused keys and Enter alone get the sample's texts, S lists the
# sub-boards, the slot machine takes a first bet, a page runs ChatCommand, a
# download the caller cannot pay for is refused, a reply packet sent by
# XMODEM arrives and the caller is back in the offline menu; then the sysop
# writes a whole line to the log. At the name prompt calltimes shows the
# chart and version the program's one version.
set -u
source "$(dirname "$0")/lib/telnetboard.sh" "$1" "$2"
missing="missing from the board's text file"

sysopandline
# The test's own lines: a chat request leaves a mark, downloads cost more
# than a new caller has, and the main menu offers one: tried first, the
# caller stays in the main menu the sign-up's last [do] block led to.
printf '#!/bin/sh\necho paged >"%s/paged"\n' "$work" >"$work/page.sh"
chmod +x "$work/page.sh"
printf 'ChatCommand: %s\r\nDownloadCreditsPerMin: 100000\r\n' "$work/page.sh" >>"$board/bbs.ini"
printf 'X,           xmodemsend %%gfilesdir%%\\rules.txt,  0, Test download;\r\n' >>"$board/mnu/main.mnu"
head -c 300 /dev/urandom >"$work/reply.rep"
startnode

# The name prompt's words: the calling-times chart and the one version.
caller "$(script "expect account number" "send calltimes" "expect Calls by the hour of the day" \
  "expect account number" "send version" "expect QARBBS 3.0a" "expect account number" \
  "never Not available" "never $missing" "drop")" || fail "the name prompt's words"

mapfile -t steps < <(signupas "Nell Newcomer" nellpw)
caller "$(script "${steps[@]}" \
  "key x" "expect This download costs" \
  "expect You do not have enough credits" "expect did not succeed" "expect Main:" \
  "key j" "expect That key does nothing here" "expect Main:" \
  "key !" "expect That command is not open to you" "expect Main:" \
  "key e" "expect Mail:" "send" "expect That key does nothing here" "expect Mail:" "key q" "expect Main:" \
  "key s" "expect Sub-boards open to you" "expect Open Sub-board" "expect Which sub-board" \
  "key 1" "expect Sub:" "key q" "expect Main:" \
  "key c" "expect Casino:" "key s" "expect The jackpot holds 1000 credits" "expect Your bet" \
  "send 200" "expect Enter or Q to leave" "key q" "expect Casino:" "key q" "expect Main:" \
  "key p" "expect Paging the sysop" "expect Main:" \
  "key o" "expect Offline:" "key u" "expect Qwkul:" "key x" "xmodemsend $work/reply.rep" \
  "expect The upload arrived: 384 bytes" "expect Offline:" \
  "key q" "expect Main:" "never $missing" "key g" "expect Log off now" "key y" "sleep 0.5")" ||
  fail "the new caller's call"
[ -s "$work/paged" ] || fail "the page did not run ChatCommand"
cmp -s <(head -c 300 "$board/qwk/2.REP") "$work/reply.rep" || fail "the packet did not arrive whole"

# The sysop's whole line reaches the activity log.
caller "$(script "expect account number" "send sysop" "expect Password:" "send secret" \
  "expect Enter for the main menu" "send" "expect Main:" "key !" "expect Sysop:" \
  "key /" "send log hello from the tour" "expect Sysop:" \
  "key g" "expect Log off now" "key y" "sleep 0.5")" || fail "the sysop's call"
stopnodes
grep -q "hello from the tour" "$board/log.txt" || fail "the log line was cut: $(grep hello "$board/log.txt")"
echo "1 passed, 0 failed"
