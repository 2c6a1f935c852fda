#!/usr/bin/env bash
# A local call through the menus at a real terminal (tmux): a [do]-only first
# menu, a [do] block with a label and an if, single keys and a command line,
# a local-only entry, the default entry, a chain of 17 gotos walked back with
# gotoprev, a [do] block that falls off its end, and fastlogoff ending the call
# through the exit handler.
set -u
source "$(dirname "$0")/lib/session.sh" "$1" "$2"
screen() { tmux capture-pane -p -t "$session" 2>/dev/null; }
lastline() { screen | grep -v '^ *$' | tail -1; }
prompt() {  # what, the prompt the last line must show
  local i
  for i in $(seq 1 100); do
    if [ "$(lastline)" = "$2" ]; then passed=$((passed + 1)); return 0; fi
    sleep 0.1
  done
  echo "FAIL: $1: last line \"$(lastline)\", not \"$2\""
  failed=$((failed + 1))
  return 1
}
keys() { tmux send-keys -t "$session" "$@"; }

makeboard
# Account 1, "Sysop", signs up through the sample menus first.
startboard LOCAL
wait_for "account number" || fail "no name prompt"
signup Sysop secret
wait_for "Account 1 is made" && type x
wait_for "Press a key for the main menu" && type x
wait_for "Main:" || fail "no main menu after sign-up"
goodbye
[ "$(wait_exit)" = 0 ] || fail "sign-up call did not end"
tmux kill-session -t "$session"
rm -f "$work/rc"
# Then the fixture menus, with the account logged on at once.
printf 'AutoLogon: 1\r\n' >>"$work/b/bbs.ini"
rm -rf "$work/b/mnu"
cp -r "$src/tests/board/menu/fixtures/cycle" "$work/b/mnu"
printf '[do]\r\ngoto main.mnu\r\n' >"$work/b/mnu/FIRST.MNU"
printf '!, fastlogoff, 0, ^Goodbye;\r\n' >>"$work/b/mnu/GLOBAL.MNU"
printf '1, goto c1.mnu, 0, ^Chain;\r\n' >>"$work/b/mnu/MAIN.MNU"
for i in $(seq 1 17); do
  printf '[menu]\r\nn, goto c%d.mnu, 0, ^Next;\r\nb, gotoprev, 0, ^Back;\r\nm, goto main.mnu, 0, ^Main;\r\n' \
    $((i + 1)) >"$work/b/mnu/C$i.MNU"
done
startboard LOCAL

check "first menu's [do] block" "Hello Sysop" || finish
check "main prompt" "Main:" || finish
keys x
check "single key shows the description" "Print it"
keys / x Space 5 Enter
check "command line" "/x 5"
check "typed word as the parameter" "5"
keys s
check "local-only entry for the sysop at the console" "Sysop menu"
check "sysop prompt" "Sysop:"
keys m
check "back in main" "Main:"
keys q
check "default entry" "No key"
keys c
check "a command with its parameter" "program output"
keys 1
prompt "chain start" "C1:"
for i in $(seq 2 17); do keys n; prompt "goto $i" "C$i:" || finish; done
for i in $(seq 16 -1 2); do keys b; prompt "gotoprev to $i" "C$i:" || finish; done
keys b
sleep 0.5
prompt "gotoprev past the history changes nothing" "C2:"
keys m
prompt "main again" "Main:"
keys f
check "a [do] block that falls off its end" "Fell off the end of [do] block of falloff.mnu.  A .MNU file without a [menu]"
# The first menu passes the caller on to main again.
prompt "landed in the first menu" "Main:"
keys '!'
for i in $(seq 1 100); do [ -s "$work/rc" ] && break; sleep 0.1; done
if [ "$(cat "$work/rc" 2>/dev/null)" = 0 ]; then passed=$((passed + 1)); else
  echo "FAIL: exit code $(cat "$work/rc" 2>/dev/null)"; failed=$((failed + 1)); fi
if [ -s "$work/b/sys/calltime.txt" ]; then passed=$((passed + 1)); else
  echo "FAIL: calltime.txt not written by the exit handler"; failed=$((failed + 1)); fi
finish
