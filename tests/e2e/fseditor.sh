#!/usr/bin/env bash
# The full-screen editor at a real terminal: Debian's telnet client in tmux
# (80x24) calls the board, the sysop switches to ANSI and the full-screen
# editor and writes feedback with a random stream of keys; the terminal then
# shows the text under the ruler, and the letter saved holds that same text.
set -u
source "$(dirname "$0")/lib/telnetboard.sh" "$1" "$2"
sysopandline
startnode

pane="qar-fse-$$"
tm() { tmux -L "$pane" -f /dev/null "$@"; }
trap 'tm kill-server >/dev/null 2>&1; stopnodes; cleanup' EXIT
shown() { tm capture-pane -p -t fse 2>/dev/null; }
waitpane() {  # text [seconds]
  local i
  for i in $(seq 1 $((${2:-10} * 10))); do
    shown | grep -qF "$1" && return 0
    sleep 0.1
  done
  return 1
}
failpane() {
  echo "FAIL: $*"
  shown | sed 's/^/  | /'
  echo "0 passed, 1 failed"
  exit 1
}

for attempt in 1 2 3 4 5; do  # the node may still be setting its modem to answer
  tm kill-server >/dev/null 2>&1
  tm new-session -d -s fse -x 80 -y 24 "telnet 127.0.0.1 $port; sleep 30"
  waitpane "account number" 5 && break
done
waitpane "account number" 1 || failpane "no name prompt"
tm send-keys -t fse -l "sysop"; tm send-keys -t fse Enter
waitpane "Password:" || failpane "no password prompt"
tm send-keys -t fse -l "secret"; tm send-keys -t fse Enter
waitpane "Enter for the main menu" && tm send-keys -t fse Enter
waitpane "Main:" || failpane "no main menu"
# ANSI on and the full-screen editor in the settings screen.
tm send-keys -t fse u
waitpane "User" 5
tm send-keys -t fse p
waitpane "Editor:" || failpane "no settings screen"
tm send-keys -t fse w
tm send-keys -t fse '#'
waitpane "Full Screen Editor" || failpane "the editor flag did not change"
tm send-keys -t fse s
sleep 0.5
tm send-keys -t fse q
waitpane "Main:" || failpane "not back at the main menu"
tm send-keys -t fse e
sleep 0.5
tm send-keys -t fse f
waitpane "[^Q]=Save" || failpane "the full-screen editor did not open"

# A random stream of keys, as a caller types and corrects: letters, blanks,
# a few line ends, backspaces, arrows, Home, End and Delete.
python3 - "$work/keys" <<'PY'
import random, sys
random.seed(20261221)
out, lines = [], 0
for _ in range(400):
    r = random.random()
    if r < 0.70:
        out.append("-l " + "".join(random.choice("abcdefghij   ") for _ in range(random.randint(1, 6))))
    elif r < 0.74 and lines < 10:
        out.append("Enter"); lines += 1
    else:
        out.append(random.choice(["BSpace", "Left", "Right", "Up", "Down", "Home", "End", "DC"]))
open(sys.argv[1], "w").write("\n".join(out) + "\n")
PY
while IFS= read -r key; do
  if [ "${key#-l }" != "$key" ]; then tm send-keys -t fse -l "${key#-l }"; else tm send-keys -t fse "$key"; fi
done <"$work/keys"
# The board has answered every key once the screen stops changing.
shown >"$work/screen"
for i in $(seq 1 40); do
  sleep 0.5
  shown >"$work/screen.next"
  cmp -s "$work/screen" "$work/screen.next" && break
  mv "$work/screen.next" "$work/screen"
done
marker=$work/marker
touch "$marker"
sleep 1
tm send-keys -t fse C-x
waitpane "Saving..." || failpane "no save"
sleep 1
letter=$(find "$board" -type f -newer "$marker" -path '*mail*' | head -1)
[ -n "$letter" ] || failpane "no letter saved"
# The text after the letter's header (its first blank line), line ends made plain.
python3 - "$letter" "$work/screen" <<'PY' || failpane "the screen and the saved letter differ"
import sys
saved = open(sys.argv[1], "rb").read().decode("latin-1").replace("\r\n", "\n").split("\n")
text = saved[saved.index("") + 1:]
while text and text[-1] == "":
    text.pop()
screen = open(sys.argv[2]).read().split("\n")
if not screen[0].startswith("  [^Q]=Save"):
    sys.exit("no ruler on the first row: %r" % screen[0])
# The window is the caller's screen rows less five (a few rows are left below
# it); it shows some run of the text's lines, whichever the cursor needs.
window = [row.rstrip() for row in screen[2:24]]
while window and window[-1] == "":
    window.pop()
def matches(top):
    shown = text[top:top + len(window)]
    return shown + [""] * (len(window) - len(shown)) == window
if not any(matches(top) for top in range(len(text) + 1)):
    print("\n".join(text)); print("----"); print("\n".join(window))
    sys.exit("the window shows no run of the saved lines")
PY
echo "1 passed, 0 failed"
