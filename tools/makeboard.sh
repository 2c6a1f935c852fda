#!/usr/bin/env bash
# Makes a board directory from the sample board until qarsetup takes this over.
set -eu
src=$1 dest=$2
[ -e "$dest/bbs.ini" ] && { echo "$dest already holds a board; not touched."; exit 1; }
mkdir -p "$dest"
cp -r "$src"/. "$dest"/
mkdir -p "$dest"/{sys,msg,bbsmail,gfiles,node}
# The last-callers list keeps the length it starts with.
[ -e "$dest/sys/callers.txt" ] || for i in $(seq 15); do printf "\r\n"; done >"$dest/sys/callers.txt"
echo "Made a board in $dest"
