# Shared by the telnet-line scripts (after lib/session.sh): account 1 made at
# the console, the board's COM1 on a free loopback port, scripted callers.
port=$(python3 "$src/tests/e2e/lib/freeport.py")
caller() { python3 "$src/tests/e2e/lib/caller.py" "$port" "$1"; }
script() {  # each caller gets a file of its own: callers run side by side
  local file
  file=$(mktemp "$work/script.XXXXXX")
  printf '%s\n' "$@" >"$file"
  echo "$file"
}
# Waits for a file a caller's "mark" step makes.
waitmark() {  # path [seconds, 15 unless told]
  for _ in $(seq 1 $((${2:-15} * 10))); do [ -e "$1" ] && return 0; sleep 0.1; done
  return 1
}
# COM2 on the same port, so that a second node shares the board's one address.
secondline() { printf 'ComDevice2: telnet:127.0.0.1:%s\r\n' "$port" >>"$work/b/bbs.ini"; }
# A remote caller's logon as NAME with PASSWORD up to the main menu, one step a
# line (read them with mapfile).
logonas() {
  printf '%s\n' "expect account number" "send $1" "expect Password:" "send $2" \
    "expect Enter for the main menu" "send" "expect Main:"
}
# Account 1 is the sysop's and is made at the console; then COM1 is the telnet line.
sysopandline() {
  startboard LOCAL
  wait_for "account number" || fail "no name prompt at the console"
  signup Sysop secret
  wait_for "Account 1 is made" && type x
  wait_for "Press a key for the main menu" && type x
  wait_for "Main:" || fail "no main menu after the sysop's sign-up"
  goodbye
  [ "$(wait_exit)" = 0 ] || fail "console call did not end"
  tmux kill-session -t "$session"
  printf 'ComDevice1: telnet:127.0.0.1:%s\r\nDelayBetweenModemInit: 20\r\nDelayAfterConnect: 0\r\n' \
    "$port" >>"$work/b/bbs.ini"
}
# The steps of a remote caller's sign-up as NAME with PASSWORD, one a line, up
# to the main menu (read them with mapfile).
signupas() {
  printf '%s\n' "expect account number" "send new" "expect Press C to continue" "key c" \
    "expect name you want" "send $1" "expect Choose a password" "send $2" \
    "expect same password" "send $2" "expect save your settings" "key s" \
    "expect hear of this board" "send telnet" "expect house rules now" "key n" \
    "expect Press Enter" "send" "expect Press a key for the main menu" "key x" "expect Main:"
}
nodes=()
startnode() {
  (cd "$work/b" && exec "$bin/qarbbs" </dev/null >/dev/null 2>&1) &
  nodes+=($!)
}
# Waits until COUNT nodes listen on the line's address: each does once it waits for calls.
waitlistening() {  # count
  local i
  for i in $(seq 1 300); do [ "$(ss -Hltn "sport = :$port" | wc -l)" -ge "$1" ] && return 0; sleep 0.1; done
  return 1
}
stopnodes() {
  for pid in "${nodes[@]}"; do kill -TERM "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done
  nodes=()
}
trap 'stopnodes; cleanup' EXIT
