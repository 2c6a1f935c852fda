#!/usr/bin/env bash
# A clear screen seen by a VT100-style terminal: Debian's telnet client in tmux
# shows the text that follows a clear in the top-left corner.
set -u
source "$(dirname "$0")/lib/session.sh" "$1" "$2"
makeboard
source "$(dirname "$0")/lib/telnetline.sh"
printf 'ComDevice1: telnet:127.0.0.1:%s\r\nDelayBetweenModemInit: 20\r\nDelayAfterConnect: 0\r\n' \
  "$port" >>"$work/b/bbs.ini"
startnode
term="qar-cls-$$"
trap 'stopnodes; tmux -L "$term" kill-server 2>/dev/null; cleanup' EXIT
screen() { tmux -L "$term" capture-pane -p -t caller 2>/dev/null; }
seen() {  # text [seconds]
  local i
  for i in $(seq 1 $((${2:-10} * 10))); do
    screen | grep -qF "$1" && return 0
    sleep 0.1
  done
  return 1
}
bad() {
  echo "FAIL: $*"
  screen | sed 's/^/  | /'
  echo "0 passed, 1 failed"
  exit 1
}

# A node still starting drops the first connection: call again.
for attempt in 1 2 3 4 5; do
  tmux -L "$term" kill-server 2>/dev/null
  tmux -L "$term" -f /dev/null new-session -d -s caller -x 80 -y 24 \
    "TERM=vt100 telnet 127.0.0.1 $port; sleep 30"
  seen "account number" 5 && break
done
seen "account number" 1 || bad "the telnet client got no name prompt"
# The name prompt sits below the logon screen, far from the top.
tmux -L "$term" send-keys -t caller new Enter
seen "Press C to continue" || bad "no new-user screen after a clear"
first=$(screen | head -n 1)
case "$first" in
  "The QARBBS Sample Board welcomes new callers."*) ;;
  *) bad "the text after the clear is not in the top-left corner (row 1: '$first')" ;;
esac
echo "1 passed, 0 failed"
