#!/usr/bin/env bash
# Offline mail over the telnet line: Bob posts in the lobby and writes to Ann;
# Ann packs a QWK packet from the Offline menu and downloads it with lrzsz's
# rz, and an independent reader checks it; her reply packet (made by that
# reader) goes up with sz, posts in the lobby and writes letters; hostile
# reply packets are refused or read safely.
set -u
source "$(dirname "$0")/lib/telnetboard.sh" "$1" "$2"
source "$(dirname "$0")/lib/qwkboard.sh"
# Ann (account 2) imports her reply packet, qwk/2.REP, from the Offline menu.
importrep() {  # what [steps after the import]
  local what=$1
  shift
  mapfile -t steps < <(logonas ann annpw)
  caller "$(script "${steps[@]}" "key o" "expect Offline: " "key i" "$@" \
    "expect Offline: " "key q" "expect Main:" "${leave[@]}")" || fail "import: $what"
  [ -e "$board/qwk/2.REP" ] && fail "the reply packet was kept: $1"
}

sysopandline
startnode

annandbob

# Ann packs her packet and takes it home by ZMODEM, as a new caller finds it
# in the Offline menu: Bob's letter and his lobby message, nothing else. The
# receiver's last words must not come back as keys for the menu.
mkdir -p "$work/ann"
mapfile -t steps < <(logonas ann annpw)
caller "$(script "${steps[@]}" "key o" "expect Offline: " "key d" "expect Packing QWK file" \
  "expect Qwkdl: " "key z" "protocol $work/ann rz -b" "expect Offline: " "key q" \
  "expect Main:" "never That key does nothing" "${leave[@]}")" || fail "Ann's packet call"
cmp -s "$work/ann/QARBBS.QWK" "$board/qwk/2/QARBBS.QWK" || fail "not the packet of Ann's own directory"
listing=$(qwk read "$work/ann/QARBBS.QWK") || fail "packet: $listing"
expected="0 1 * YOU|E-Mail|TEXT: a letter for Ann
1 1   ||TEXT: hello lobby"
[ "$listing" = "$expected" ] || fail "packet holds: $listing"
ls "$board"/QWKTMP/*/* >/dev/null 2>&1 && fail "work files left behind"

# Her replies, sent back by ZMODEM from the Offline menu and posted there:
# one public, two letters to Bob ("*" and "+"), one to nobody.
qwk rep "$work/ann/QAR.REP" QAR "1: :ALL:TEXT: public reply" "0:*:Bob Baker:TEXT: star letter" \
  "1:+:bob baker:TEXT: plus letter" "0: :Nobody Here:TEXT: lost letter"
mapfile -t steps < <(logonas ann annpw)
caller "$(script "${steps[@]}" "key o" "expect Offline: " "key u" "expect Qwkul: " "key z" \
  "protocol $work/ann sz -b -- QAR.REP" "expect The upload arrived" \
  "expect Offline: " "key i" "expect Offline: " "key q" "expect Main:" \
  "never That key does nothing" "${leave[@]}")" ||
  fail "Ann's reply call"
[ -e "$board/qwk/2.REP" ] && fail "the reply packet was kept"
grep -q "TEXT: public reply" "$board/msg/R1/R1M2.TXT" || fail "public reply not in the lobby"
grep -q "Ann Able" "$board/msg/R1/R1M2.TXT" || fail "public reply not by Ann"
grep -q "TEXT: star letter" "$board/bbsmail/3M1.eml" || fail "star letter not delivered"
grep -q "TEXT: plus letter" "$board/bbsmail/3M2.eml" || fail "plus letter not delivered"
grep -q 'address not found: "NOBODY HERE"' "$board/bbsmail/2M2.eml" || fail "no notice"
grep -q "TEXT: lost letter" "$board/bbsmail/2M2.eml" || fail "undeliverable letter lost"

# Hostile packets: a forged block count is read within the file; a lower-case
# member name is still the reply file; a link, a stored path and a huge
# member are refused.
qwk raw "$board/qwk/2.REP" QAR QAR.MSG 999999 "TEXT: forged count"
importrep "forged count"
grep -q "TEXT: forged count" "$board/msg/R1/R1M3.TXT" || fail "forged-count reply not read"
qwk raw "$board/qwk/2.REP" QAR qar.msg 2 "TEXT: lower case"
importrep "lower-case name"
grep -q "TEXT: lower case" "$board/msg/R1/R1M4.TXT" || fail "lower-case member not read"
(cd "$work" && ln -sf /etc/hostname QAR.MSG && zip -q -y "$board/qwk/2.REP" QAR.MSG && rm QAR.MSG)
importrep "symbolic link"
(cd "$work" && mkdir -p sub && qwk raw "$work/x.rep" QAR QAR.MSG 2 "TEXT: stored path" &&
  cd sub && unzip -q ../x.rep && cd .. && zip -q "$board/qwk/2.REP" sub/QAR.MSG && rm -r sub x.rep)
importrep "stored path"
(cd "$work" && truncate -s 100M QAR.MSG && zip -q "$board/qwk/2.REP" QAR.MSG && rm QAR.MSG)
importrep "huge member"
[ -e "$board/msg/R1/R1M5.TXT" ] && fail "a hostile packet posted a message"
[ -e "$board/bbsmail/2M3.eml" ] && fail "a hostile packet wrote a letter"

# A damaged packet (a bad CRC) posts nothing; bytes before an intact one only
# make unzip warn, and its reply is posted without a word of failure.
qwk raw "$work/crc.rep" QAR QAR.MSG 2 "TEXT: damaged"
python3 - "$work/crc.rep" "$board/qwk/2.REP" <<'EOF2'
import io, sys, zipfile
content = zipfile.ZipFile(sys.argv[1]).read("QAR.MSG")
out = io.BytesIO()
with zipfile.ZipFile(out, "w", zipfile.ZIP_STORED) as z:
    z.writestr("QAR.MSG", content)
data = bytearray(out.getvalue())
data[data.index(b"TEXT: damaged")] ^= 0x20  # stored, so the text lies there as it is
open(sys.argv[2], "wb").write(data)
EOF2
importrep "bad CRC" "expect The reply packet could not be unpacked."
[ -e "$board/msg/R1/R1M5.TXT" ] && fail "a damaged packet posted a message"
qwk raw "$work/lead.rep" QAR QAR.MSG 2 "TEXT: after a prefix"
(head -c 100 /dev/zero && cat "$work/lead.rep") >"$board/qwk/2.REP"
importrep "bytes before the archive" "never could not be unpacked" "never Error opening"
grep -q "TEXT: after a prefix" "$board/msg/R1/R1M5.TXT" || fail "the prefixed packet was not read"
echo "1 passed, 0 failed"
