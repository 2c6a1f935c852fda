# Shared by the exchange scripts (after lib/session.sh, makeboard and
# lib/telnetline.sh): board B in $work/b answers on $port, board A in $work/a
# on a port of its own; each has the other's account, and A lists B as a peer
# it calls.
a=$work/a b=$work/b
porta=$(python3 "$src/tests/e2e/lib/freeport.py")
calla() { python3 "$src/tests/e2e/lib/caller.py" "$porta" "$1"; }
callb() { python3 "$src/tests/e2e/lib/caller.py" "$port" "$1"; }
leave=("key q" "expect Main:" "key g" "expect Log off now" "key y" "sleep 0.5")
logonas() { printf '%s\n' "expect account number" "send $1" "expect Password:" "send $2" \
  "expect Enter for the main menu" "send" "expect Main:"; }
mapfile -t logona < <(logonas "Al Able" alpw)
mapfile -t logonb < <(logonas "Bea Bell" beapw)
ini() { printf '%s\r\n' "$@" >>"$1/bbs.ini"; }
# The name prompt worded as the exchange's peers expect ("Enter your name"),
# or back to the sample's own words, which the dialler meets with its fallback.
peerprompt() { sed -i 's/^Your name or account number/Enter your name or account number/' "$1/text/TEXT.TXT"; }
sampleprompt() { sed -i 's/^Enter your name or account number/Your name or account number/' "$1/text/TEXT.TXT"; }

startnodeat() {  # directory
  (cd "$1" && exec "$bin/qarbbs" </dev/null >/dev/null 2>&1) &
  nodes+=($!)
}

# Both boards with account 1 made at the console, account 2 the other board's;
# B's name prompt as peers word it.
twoboards() {
  sysopandline
  cp -r "$b" "$a"
  ini "$a" "ComDevice1: telnet:127.0.0.1:$porta" "BBSName: Board Able"
  ini "$b" "BBSName: Board Bell"
  peerprompt "$b"
  startnodeat "$b"
  startnodeat "$a"
  mapfile -t steps < <(signupas "Board Able" apw)
  callb "$(script "${steps[@]}" "${leave[@]}")" || fail "A's account on B"
  mapfile -t steps < <(signupas "Board Bell" bpw)
  calla "$(script "${steps[@]}" "${leave[@]}")" || fail "B's account on A"
  ini "$b" "NetPeer1: 2"
  ini "$a" "NetPeer1: 2, 127.0.0.1:$port, 2, apw, 1, 2"
}

# Board A calls its peer once; true when the exchange ended cleanly.
exchange() {
  (cd "$a" && timeout "${exchangelimit:-180}" "$bin/qarbbs" /n:1 </dev/null >"$work/a.out" 2>&1)
}
