#!/usr/bin/env bash
# Offline mail by XMODEM: Ann takes her QWK packet home with lrzsz's rx
# through the board's own XMODEM (X) and through XMODEM-1K (K, sx on the
# board's side), and sends her reply packet up with sx through X. Each file
# arrives as it was sent, padded with Ctrl-Z to its last block, and still
# reads: the packet with unzip and an independent reader, the reply packet
# in the board's Import.
set -u
source "$(dirname "$0")/lib/telnetboard.sh" "$1" "$2"
source "$(dirname "$0")/lib/qwkboard.sh"
# The received file is the sent one and then at most a block of Ctrl-Z.
padded() {  # sent received block
  python3 - "$@" <<'EOF'
import sys
sent, got, block = open(sys.argv[1], "rb").read(), open(sys.argv[2], "rb").read(), int(sys.argv[3])
pad = got[len(sent):]
if not got.startswith(sent) or pad.strip(b"\x1a") or len(pad) >= block or len(got) % 128:
    sys.exit("%d bytes sent, %d received" % (len(sent), len(got)))
EOF
}
# The packet opens with unzip and holds Bob's letter and lobby message.
readable() {  # packet what
  unzip -tq "$1" >/dev/null 2>&1 || fail "unzip refuses the $2 packet"
  listing=$(qwk read "$1") || fail "$2 packet: $listing"
  [ "$listing" = "0 1 * YOU|E-Mail|TEXT: a letter for Ann
1 1   ||TEXT: hello lobby" ] || fail "$2 packet holds: $listing"
}

sysopandline
startnode
annandbob

# A reply packet whose length is no multiple of 128, so the padding shows.
mkdir -p "$work/x" "$work/k"
qwk rep "$work/x/QAR.REP" QAR "1: :ALL:TEXT: reply by xmodem" "0:*:Bob Baker:TEXT: xmodem letter"
[ $(($(stat -c %s "$work/x/QAR.REP") % 128)) != 0 ] || fail "the reply packet fills its last block"

# X down, X up; the upload is left for a later Import.
mapfile -t steps < <(logonas ann annpw)
caller "$(script "${steps[@]}" "key o" "expect Offline: " "key d" "expect Qwkdl: " "key x" \
  "protocol $work/x rx -c -b ANN.QWK" "expect Offline: " \
  "key u" "expect Qwkul: " "key x" "protocol $work/x sx -b QAR.REP" \
  "expect The upload arrived" "expect Offline: " "key q" "expect Main:" \
  "never That key does nothing" "${leave[@]}")" || fail "Ann's XMODEM call"
padded "$board/qwk/2/QARBBS.QWK" "$work/x/ANN.QWK" 128 || fail "the XMODEM download"
readable "$work/x/ANN.QWK" XMODEM
padded "$work/x/QAR.REP" "$board/qwk/2.REP" 128 || fail "the XMODEM upload"

# K down, then the padded reply packet imported.
mapfile -t steps < <(logonas ann annpw)
caller "$(script "${steps[@]}" "key o" "expect Offline: " "key d" "expect Qwkdl: " "key k" \
  "protocol $work/k rx -c -b ANN.QWK" "expect Offline: " "key i" "expect Offline: " \
  "key q" "expect Main:" "never could not" "never Error" "never That key does nothing" \
  "${leave[@]}")" || fail "Ann's XMODEM-1K call"
padded "$board/qwk/2/QARBBS.QWK" "$work/k/ANN.QWK" 1024 || fail "the XMODEM-1K download"
readable "$work/k/ANN.QWK" XMODEM-1K
grep -q "TEXT: reply by xmodem" "$board/msg/R1/R1M2.TXT" || fail "the public reply was not posted"
grep -q "TEXT: xmodem letter" "$board/bbsmail/3M1.eml" || fail "the letter was not delivered"
[ -e "$board/qwk/2.REP" ] && fail "the reply packet was kept"
echo "1 passed, 0 failed"
