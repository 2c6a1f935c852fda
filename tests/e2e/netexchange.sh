#!/usr/bin/env bash
# Two boards on one machine trade public messages: board A calls board B over
# its telnet line's modem (ATD 127.0.0.1:PORT), sends its lobby and fetches
# B's General room. Every message arrives once with one "Posted at" line,
# nothing comes back to the board it came from, and a second exchange sends
# only what is new.
set -u
source "$(dirname "$0")/lib/session.sh" "$1" "$2"
makeboard
source "$(dirname "$0")/lib/telnetline.sh"
source "$(dirname "$0")/lib/netboards.sh"

twoboards

# A writer on each board: two in A's lobby, two in B's General room.
mapfile -t steps < <(signupas "Al Able" alpw)
calla "$(script "${steps[@]}" "key m" "expect Msg:" \
  "key p" "expect editor's commands." "send Lobby one from Al" "send /s" "expect Msg:" \
  "key p" "expect editor's commands." "send Lobby two from Al" "send /s" "expect Msg:" \
  "${leave[@]}")" || fail "Al's call"
mapfile -t steps < <(signupas "Bea Bell" beapw)
callb "$(script "${steps[@]}" "key m" "expect Msg:" "key +" "expect General" "expect Msg:" \
  "key p" "expect editor's commands." "send General one from Bea" "send /s" "expect Msg:" \
  "key p" "expect editor's commands." "send General two from Bea" "send /s" "expect Msg:" \
  "${leave[@]}")" || fail "Bea's call"

exchange || fail "the first exchange did not end cleanly: $(tail -3 "$a/log.txt")"

roomfiles() { ls "$1"/msg/R"$2"/ 2>/dev/null | grep -ci '^R[0-9]*M[0-9]*\.TXT$'; }
has() { grep -l "$3" "$1"/msg/R"$2"/*.TXT 2>/dev/null | wc -l; }
postedlines() { cat "$1"/msg/R"$2"/*.TXT | grep -c "^Posted at"; }

[ "$(roomfiles "$b" 1)" = 2 ] || fail "B's lobby holds $(roomfiles "$b" 1) messages, not A's two"
[ "$(has "$b" 1 'Lobby one from Al')" = 1 ] || fail "Al's first message is not in B's lobby once"
[ "$(has "$b" 1 'Posted at Board Able')" = 2 ] || fail "A's messages lack their Posted at line"
[ "$(postedlines "$b" 1)" = 2 ] || fail "a message in B's lobby has more than one Posted at line"
[ "$(roomfiles "$a" 2)" = 2 ] || fail "A's General room holds $(roomfiles "$a" 2) messages, not B's two"
[ "$(has "$a" 2 'Posted at Board Bell')" = 2 ] || fail "B's messages lack their Posted at line"
[ "$(postedlines "$a" 2)" = 2 ] || fail "a message in A's General room has more than one Posted at line"
[ "$(roomfiles "$a" 1)" = 2 ] || fail "something came back to A's lobby"
[ "$(roomfiles "$b" 2)" = 2 ] || fail "something came back to B's General room"
# B writes its log as its end of the call ends, a moment after A hung up.
logged() {
  local i
  for i in $(seq 1 100); do grep -qF "$1" "$b/log.txt" 2>/dev/null && return 0; sleep 0.1; done
  return 1
}
logged "net, upload 1" || fail "B logged no upload"
logged "net, download 2" || fail "B logged no download"
logged "net, exit" || fail "B logged no exit"
grep -q "apw" "$b/log.txt" "$a/log.txt" && fail "a password reached a log"

# One more message on each side: the second exchange carries only those.
calla "$(script "${logona[@]}" "key m" "expect Msg:" \
  "key p" "expect editor's commands." "send Lobby three from Al" "send /s" "expect Msg:" \
  "${leave[@]}")" || fail "Al's second call"
callb "$(script "${logonb[@]}" "key m" "expect Msg:" "key +" "expect General" "expect Msg:" \
  "key p" "expect editor's commands." "send General three from Bea" "send /s" "expect Msg:" \
  "${leave[@]}")" || fail "Bea's second call"

exchange || fail "the second exchange did not end cleanly: $(tail -3 "$a/log.txt")"
[ "$(roomfiles "$b" 1)" = 3 ] || fail "B's lobby holds $(roomfiles "$b" 1) messages after the second exchange"
[ "$(has "$b" 1 'Lobby three from Al')" = 1 ] || fail "Al's new message did not reach B once"
[ "$(roomfiles "$a" 2)" = 3 ] || fail "A's General room holds $(roomfiles "$a" 2) messages after the second exchange"
[ "$(has "$a" 2 'General three from Bea')" = 1 ] || fail "Bea's new message did not reach A once"
[ "$(roomfiles "$a" 1)" = 3 ] || fail "something came back to A's lobby the second time"
[ "$(roomfiles "$b" 2)" = 3 ] || fail "something came back to B's General room the second time"

# The sysop starts the third exchange from A's console menu; nothing is new.
# B's name prompt is the sample's again, which the dial's fallback gets past.
calla "$(script "${logona[@]}" "key m" "expect Msg:" \
  "key p" "expect editor's commands." "send Lobby four from Al" "send /s" "expect Msg:" \
  "${leave[@]}")" || fail "Al's third call"
stopnodes
sampleprompt "$b"
startnodeat "$b"
tmux new-session -d -s "$session" -x 80 -y 25 "cd '$a' && '$bin/qarbbs'; sleep 5"
wait_for "[F8] Logon locally" || fail "no wait screen on A"
type F8
wait_for "account number" || fail "F8 did not log on locally"
type Sysop Enter
wait_for "Password:" && type secret Enter
wait_for "Enter for the main menu" && type Enter
wait_for "Main:" || fail "no main menu at A's console"
type '!'
wait_for "Sysop" || fail "no sysop menu"
type P
wait_for "Exchange with peer 1 done: 1 sent, 0 received" 90 || fail "the menu's exchange"
[ "$(has "$b" 1 'Lobby four from Al')" = 1 ] || fail "the menu's exchange did not carry Al's message"
[ "$(roomfiles "$a" 2)" = 3 ] || fail "the menu's exchange fetched what A had already"
echo "1 passed, 0 failed"
