#!/usr/bin/env bash
# Starts the cave game in its own directory, where its texts, player list,
# high scores and saved games live. The board runs doors from its own
# directory, so a drop file named relative to it is made absolute first.
board=$PWD
here=$(cd "$(dirname "$0")" && pwd) || exit 1
args=()
for arg in "$@"; do
  case $arg in
    [/-][iI]* | [/-]\?) ;;               # the program's switches
    /* | [A-Za-z]:*) ;;                  # absolute already
    *) arg="$board/$arg" ;;
  esac
  args+=("$arg")
done
cd "$here" || exit 1
if [ -x ./kaverna ]; then exec ./kaverna "${args[@]}"; fi
if command -v kaverna >/dev/null; then exec kaverna "${args[@]}"; fi
# Not built yet: the caller hears it on the line the board lent, the sysop
# on the local screen.
notice=$'\r\nThe cave game is not installed on this board yet.\r\n\r\n'
for port in QAR_COM1 QAR_COM2 QAR_COM3 QAR_COM4; do
  fd=${!port:-}
  fd=${fd%%:*}
  [[ $fd =~ ^[0-9]+$ ]] && printf '%s' "$notice" >&"$fd"
done
printf '%s' "$notice"
exit 1
