#!/usr/bin/env bash
# The casino over the telnet line: a new caller with the new-user credits bets
# 100 on double or nothing, and the slot machine's bet prompt then shows the
# balance the game left (900 after a loss, 1100 after a win collected). The
# caller's record and the game's pot on disk agree with it: what the caller
# lost is in the pot, what the caller won came out of it.
set -u
source "$(dirname "$0")/lib/telnetboard.sh" "$1" "$2"

sysopandline
# A fresh board's pots are filled.
grep -q "doublecredits:      20000" "$board/sys/BBSINFO.TXT" || fail "the pot is not filled"
startnode

mapfile -t steps < <(signupas "Bob Baker" bobpw)
caller "$(script "${steps[@]}" "key c" "expect Casino:" "key d" "expect Double or Nothing" "expect Your bet" "send 50" \
  "expect smallest bet is 100" "expect Your bet" "send 100" \
  "expectany You lose!|Double or nothing again?" "key n" "sleep 0.5" \
  "key s" "expect Slot Machine" "expectany You have 900 credits.|You have 1100 credits." \
  "send 0" "expect Casino:" "key q" "expect Main:" \
  "key g" "expect Log off now" "key y" "sleep 0.5")" || fail "Bob's call"
stopnodes

# Bob is user 2: his credits are the 32-bit field at byte 16 of record 2.
credits=$(python3 -c 'import struct,sys; f=open(sys.argv[1],"rb"); f.seek(2*2048+16);
print(struct.unpack("<i", f.read(4))[0])' "$board/sys/USERLOG.DAT")
pot=$(tr -d '\r' <"$board/sys/BBSINFO.TXT" | awk '$1 == "doublecredits:" {print $2}')
case "$credits" in 900 | 1100) ;; *) fail "Bob has $credits credits after one bet of 100" ;; esac
[ $((credits + pot)) = 21000 ] || fail "credits $credits and pot $pot do not add up to 21000"
echo "1 passed, 0 failed"
