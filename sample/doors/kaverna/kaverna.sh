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
exec kaverna "${args[@]}"
