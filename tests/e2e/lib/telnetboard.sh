# The opening of a telnet-line script: the session helpers, a fresh board in
# $board and the telnet line's helpers (run sysopandline next).
# Usage: source lib/telnetboard.sh BINDIR SRCDIR
source "$(dirname "${BASH_SOURCE[0]}")/session.sh" "$1" "$2"
makeboard
board=$work/b
source "$(dirname "${BASH_SOURCE[0]}")/telnetline.sh"
