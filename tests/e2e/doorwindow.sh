#!/usr/bin/env bash
# The caller's window reaches a door on a terminal of its own: the terminal has
# the size the caller's client reported, follows a resize while the door runs
# (the door hears SIGWINCH), and CHAIN.TXT and CALLINFO.BBS carry the size.
# Over the telnet line (NAWS) and over the SSH line (the pty request and its
# window changes); a client that reports nothing gets 80x24.
set -u
source "$(dirname "$0")/lib/telnetboard.sh" "$1" "$2"
sysopandline
sshport=$(python3 "$src/tests/e2e/lib/freeport.py")
printf 'ComDevice2: ssh:127.0.0.1:%s\r\n' "$sshport" >>"$board/bbs.ini"
cp "$src/tests/e2e/lib/windowdoor.py" "$board/doors/windowdoor.py"
printf 'W,   calldoorstdio python3 doors\\windowdoor.py doors\\node%%com%%,   0, Window door;\r\n' \
  >>"$board/mnu/door.mnu"
startnode
(cd "$board" && exec "$bin/qarbbs" COM2 </dev/null >/dev/null 2>&1) &
nodes+=($!)

logon=("expect account number" "send sysop" "expect Password:" "send secret"
  "expect Enter for the main menu" "send" "expect Main:" "key d" "expect Door")
logoff=("key q" "expect Main:" "key g" "expect Log off now" "key y")

caller "$(script "window 100x40" "${logon[@]}" "key w" "expect Chain 100x40, page 40" \
  "expect Window 100x40" "window 132x50" "expect Window 132x50" "key q" \
  "expect Window door done" "expect Door" "${logoff[@]}" "sleep 0.5")" ||
  fail "the telnet caller's window in the door"
caller "$(script "${logon[@]}" "key w" "expect Chain 80x24, page 24" "expect Window 80x24" \
  "key q" "expect Window door done" "expect Door" "${logoff[@]}" "sleep 0.5")" ||
  fail "a telnet caller who reports no window"

key=$board/sys/sshhost.key
for _ in $(seq 100); do [ -s "$key" ] && break; sleep 0.1; done
[ -s "$key" ] || fail "no host key was made"
knownhosts=$work/known_hosts
echo "[127.0.0.1]:$sshport $(ssh-keygen -y -f "$key")" >"$knownhosts"
python3 "$src/tests/e2e/lib/sshcaller.py" "$sshport" "$knownhosts" \
  "$(script "window 90x30" "${logon[@]}" "key w" "expect Chain 90x30, page 30" \
    "expect Window 90x30" "window 120x45" "expect Window 120x45" "key q" \
    "expect Window door done" "expect Door" "${logoff[@]}" "ends")" ||
  fail "the SSH caller's window in the door"
echo "1 passed, 0 failed"
