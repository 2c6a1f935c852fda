#!/usr/bin/env bash
# The file areas over the telnet line with lrzsz at the caller's end, as a
# new caller finds them in the sample's menus: a ZMODEM upload and download
# of bytes telnet and terminals treat specially, the listing and credits
# they leave, a download refused for want of credits, and hostile names and
# options that must reach nothing outside the area.
set -u
source "$(dirname "$0")/lib/telnetboard.sh" "$1" "$2"
sysopandline
printf 'DownloadCreditsPerMin: 1\r\nUploadCreditsPerK: 3\r\n' >>"$board/bbs.ini"
leave=("key g" "expect Log off now" "key y" "sleep 0.5")
mkdir -p "$work/caller" "$work/got"
# Every byte value, then runs of 0xFF and CR, then telnet's and ZMODEM's own.
python3 - "$work/caller/UP.BIN" "$board/files/general/DATA.BIN" <<'PY'
import random, sys
random.seed(16)
body = bytes(range(256)) * 8 + b"\xff" * 5000 + b"\r" * 3000 + b"\r\n\r\x00\xff\xfa\xf0\x18\x11\x13" * 500
body += bytes(random.randrange(256) for _ in range(20000))
open(sys.argv[1], "wb").write(body)
open(sys.argv[2], "wb").write(body[::-1])
PY
printf 'DATA.BIN       35k  Test data full of FF and CR bytes\r\n' >>"$board/files/general/files.txt"
startnode

# A new caller uploads with ZMODEM from the sample's menus.
mapfile -t steps < <(signupas "Ann Able" annpw)
caller "$(script "${steps[@]}" "key f" "expect Xferarea" "key 1" "expect General files" \
  "key u" "expect Name of the file to upload" "send up.bin" "expect up to 58 characters" \
  "send Ann's test upload" "expect Ul" "key z" "protocol $work/caller sz -b -- UP.BIN" \
  "expect for 35 K" "expect General files" "${leave[@]}")" || fail "ZMODEM upload"
cmp "$work/caller/UP.BIN" "$board/files/uploads/up.bin" || fail "the upload arrived changed"
grep -q "^UP.BIN          35k  Ann's test upload" "$board/files/uploads/files.txt" ||
  fail "upload not listed: $(cat "$board/files/uploads/files.txt")"

credits() {  # account number: the credits field of its record
  python3 -c "import struct,sys; d=open(sys.argv[1],'rb').read(); print(struct.unpack_from('<i', d, int(sys.argv[2])*2048+16)[0])" \
    "$board/sys/USERLOG.DAT" "$1"
}
setcredits() {  # account number, credits
  python3 -c "import struct,sys; f=open(sys.argv[1],'r+b'); f.seek(int(sys.argv[2])*2048+16); f.write(struct.pack('<i', int(sys.argv[3])))" \
    "$board/sys/USERLOG.DAT" "$1" "$2"
}
logonas() { printf '%s\n' "expect account number" "send $1" "expect Password:" "send $2" \
  "expect Enter for the main menu" "send" "expect Main:"; }
toarea=("key f" "expect Xferarea" "key 1" "expect X-Fer:")

# She finds the file by two words of its description and takes it by ZMODEM;
# a transfer of less than a minute costs no credits.
before=$(credits 2)
mapfile -t steps < <(logonas ann annpw)
caller "$(script "${steps[@]}" "${toarea[@]}" "key d" "expect Search for:" "send ff and CR bytes" \
  "expect DATA.BIN" "expect Dl" "key z" "expect This download costs" \
  "protocol $work/got rz -b" "expect X-Fer:" "${leave[@]}")" || fail "ZMODEM download"
cmp "$board/files/general/DATA.BIN" "$work/got/DATA.BIN" || fail "the download arrived changed"
[ "$(credits 2)" = "$before" ] || fail "credits $before became $(credits 2)"

# A caller without credits is refused before anything is sent.
setcredits 2 0
rm -f "$work/got/DATA.BIN"
caller "$(script "${steps[@]}" "${toarea[@]}" "key d" "expect Search for:" "send data.bin" \
  "expect Dl" "key z" "expect enough credits" "expect The download did not finish" \
  "expect X-Fer:" "${leave[@]}")" || fail "download without credits"
[ -e "$work/got/DATA.BIN" ] && fail "a caller without credits got the file"
setcredits 2 1000

# Hostile names: refused at the upload prompt, and listed names that lead
# out of the area are never sent.
printf '..\\sys\\userlog.dat  <1k  evil one\r\n/etc/passwd  <1k  evil two\r\nC:\\x  <1k  evil three\r\n' \
  >>"$board/files/general/files.txt"
hostile=("${steps[@]}" "${toarea[@]}")
for name in '..\sys\userlog.dat' /etc/passwd 'C:\x' files.txt -C .profile; do
  hostile+=("key u" "expect Name of the file to upload" "send $name" "expect cannot be used" "expect X-Fer:")
done
for word in one two three; do
  hostile+=("key d" "expect Search for:" "send evil $word" "expect no file name of this area" "expect X-Fer:")
done
# Words typed after a protocol's key never reach its command line.
hostile+=("key d" "expect Search for:" "send data.bin" "expect Dl" "burst z -C touch${work}/pwned\r" \
  "expect This download costs" "protocoltry $work/got rz -b" "expect X-Fer:" "${leave[@]}")
caller "$(script "${hostile[@]}")" || fail "hostile names"
[ -e "$work/pwned" ] && fail "a typed option ran a command"
cmp "$board/files/general/DATA.BIN" "$work/got/DATA.BIN" || fail "the plain download went wrong"
ls "$board/files/uploads" | grep -qiv '^\(files.txt\|up.bin\)$' && fail "a hostile upload left a file"
ls "$board"/XFERTMP/*/* >/dev/null 2>&1 && fail "received files left behind"

echo "1 passed, 0 failed"
