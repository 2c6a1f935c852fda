#!/usr/bin/env bash
# The sample's other ways of transfer over the telnet line, as a caller with
# lrzsz meets them in the menus: YMODEM and XMODEM-1K both ways, the board's
# own XMODEM receiver and the listing it leaves, a text typed in and one
# shown, the sysop listing files put in by hand, and upload time given back
# (the node's clock jumps while an upload runs).
set -u
source "$(dirname "$0")/lib/telnetboard.sh" "$1" "$2"
preload=$(ls /usr/lib/*/faketime/libfaketimeMT.so.1 2>/dev/null | head -1)
[ -n "$preload" ] || fail "libfaketime is not installed (apt-get install faketime)"
sysopandline
printf 'UploadCreditsPerK: 3\r\n' >>"$board/bbs.ini"
mkdir -p "$work/caller" "$work/got"
# Bytes telnet and terminals treat specially; XMODEM's files fill whole blocks.
python3 - "$work/caller" "$board/files/general" <<'PY'
import random, sys
random.seed(16)
def body(size):
    b = (b"\xff" * 700 + b"\r" * 300 + b"\r\n\r\x00\xff\xfa\xf0\x18\x11\x13\x1a" * 50
         + bytes(range(256)) + bytes(random.randrange(256) for _ in range(size)))
    return b[:size]
for where, name, size in [(0, "YUP.BIN", 20001), (0, "KUP.BIN", 9 * 1024), (0, "XUP.BIN", 40 * 128),
                          (0, "LATE.BIN", 3000), (1, "YDL.BIN", 30001), (1, "KDL.BIN", 12 * 1024)]:
    open(sys.argv[1 + where] + "/" + name, "wb").write(body(size)[::-1 if where else 1])
PY
printf 'YDL.BIN         30k  For YMODEM\r\nKDL.BIN         12k  For XMODEM-1K\r\n' \
  >>"$board/files/general/files.txt"
head -c 2500 /dev/zero | tr '\0' x >"$board/files/general/NEW.TXT"  # put in by the sysop, not listed
# The node's clock moves when the caller writes an offset into this file.
clock=$work/clock
echo "+0" >"$clock"
(cd "$board" && exec env ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
  LD_PRELOAD="$preload" FAKETIME_TIMESTAMP_FILE="$clock" FAKETIME_NO_CACHE=1 \
  "$bin/qarbbs" </dev/null >/dev/null 2>&1) &
nodes+=($!)

leave=("key g" "expect Log off now" "key y" "sleep 0.5")
toarea=("key f" "expect Xferarea" "key 1" "expect X-Fer:")
upload() {  # name description: from the area's prompt to the protocol menu
  printf '%s\n' "key u" "expect up to 12 characters): " "send $1" "expect plain description." \
    "send $2" "expect Ul"
}
logonas() { printf '%s\n' "expect account number" "send $1" "expect Password:" "send $2" \
  "expect Enter for the main menu" "send" "expect Main:"; }
download() {  # name: from the area's prompt to the protocol menu
  printf '%s\n' "key d" "expect Search for:" "send $1" "expect Dl"
}
listed() {  # directory name K description: the listing holds that line
  grep -qxF "$(printf '%-13s%5sk  %s\r' "$2" "$3" "$4")" "$board/files/$1/files.txt" ||
    fail "$2 not listed as $3 K '$4': $(cat -A "$board/files/$1/files.txt")"
}

# A new caller uploads with YMODEM, XMODEM-1K and plain XMODEM, then takes
# two files with YMODEM and XMODEM-1K.
mapfile -t steps < <(signupas "Bea Bright" beapw)
steps+=("${toarea[@]}")
mapfile -t -O ${#steps[@]} steps < <(upload ymodem.bin "By YMODEM")
steps+=("key y" "protocol $work/caller sb YUP.BIN" "expect for 20 K" "expect X-Fer:")
mapfile -t -O ${#steps[@]} steps < <(upload onek.bin "By XMODEM-1K")
steps+=("key r" "protocol $work/caller sx -k KUP.BIN" "expect for 9 K" "expect X-Fer:")
mapfile -t -O ${#steps[@]} steps < <(upload xmodem.bin "By the board's XMODEM")
steps+=("key x" "protocol $work/caller sx XUP.BIN" "expect for 5 K" "expect X-Fer:")
mapfile -t -O ${#steps[@]} steps < <(download ydl.bin)
steps+=("key y" "protocol $work/got rb" "expect X-Fer:")
mapfile -t -O ${#steps[@]} steps < <(download kdl.bin)
steps+=("key k" "protocol $work/got rx -c KDL.BIN" "expect X-Fer:")
# A text typed in (Enter, then Ctrl-Z ends it), one ended at once, one shown.
mapfile -t -O ${#steps[@]} steps < <(upload typed.txt "Typed in")
steps+=("key a" "expect ctrl-z to finish" "burst First line\rSecond line"$'\x1a' "expect X-Fer:")
mapfile -t -O ${#steps[@]} steps < <(upload empty.txt "Nothing")
steps+=("key a" "expect ctrl-z to finish" "key "$'\x1a' "expect Nothing arrived" "expect X-Fer:")
mapfile -t -O ${#steps[@]} steps < <(download readme.txt)
steps+=("key a" "expect capture now" "expect general file area of the QARBBS" "expect X-Fer:"
  "${leave[@]}")
caller "$(script "${steps[@]}")" || fail "YMODEM, XMODEM and text transfers"
up=$board/files/uploads
cmp "$work/caller/YUP.BIN" "$up/ymodem.bin" || fail "the YMODEM upload arrived changed"
cmp "$work/caller/KUP.BIN" "$up/onek.bin" || fail "the XMODEM-1K upload arrived changed"
cmp "$work/caller/XUP.BIN" "$up/xmodem.bin" || fail "the XMODEM upload arrived changed"
cmp "$board/files/general/YDL.BIN" "$work/got/YDL.BIN" || fail "the YMODEM download arrived changed"
cmp "$board/files/general/KDL.BIN" "$work/got/KDL.BIN" || fail "the XMODEM-1K download arrived changed"
listed uploads YMODEM.BIN 20 "By YMODEM"
listed uploads ONEK.BIN 9 "By XMODEM-1K"
listed uploads XMODEM.BIN 5 "By the board's XMODEM"
printf 'Uploaded by Bea Bright (#2)\r\nFirst line\r\nSecond line' | cmp - "$up/typed.txt" ||
  fail "the typed text was stored as: $(cat -A "$up/typed.txt")"
grep -qxF "$(printf '%-13s   <1k  %s\r' TYPED.TXT "Typed in")" "$up/files.txt" ||
  fail "typed text not listed: $(cat -A "$up/files.txt")"
ls "$up" | grep -qi empty && fail "an empty typed upload left a file"
ls "$board"/XFERTMP/*/* >/dev/null 2>&1 && fail "received files left behind"

# The sysop lists the file put in by hand, and is paid for it as for an upload.
mapfile -t steps < <(logonas sysop secret)
steps+=("${toarea[@]}" "key a" "expect Not listed: NEW.TXT      2500 bytes" "expect List it?" "key y"
  "expect plain description." "send Listed by hand" "expect 6 credits for 2 K" "expect X-Fer:"
  "key a" "expect Every file of this area is listed" "expect X-Fer:" "${leave[@]}")
caller "$(script "${steps[@]}")" || fail "addunlistedfiles"
listed general NEW.TXT 2 "Listed by hand"

# Upload time is given back: ten minutes pass on the node's clock while an
# upload runs, three more at the menu afterwards.
minutes=("send /time" "expect minutes left today" "send")
mapfile -t steps < <(logonas "bea bright" beapw)
steps+=("${toarea[@]}" "${minutes[@]}")
mapfile -t -O ${#steps[@]} steps < <(upload late.bin "Late upload")
steps+=("key z" "expecthex 2a2a1842" "write $clock +10m" "protocol $work/caller sz -b -- LATE.BIN"
  "expect X-Fer:" "${minutes[@]}" "write $clock +13m" "${minutes[@]}" "transcript $work/said"
  "${leave[@]}")
caller "$(script "${steps[@]}")" || fail "the refunded upload"
cmp "$work/caller/LATE.BIN" "$up/late.bin" || fail "the late upload arrived changed"
mapfile -t left < <(sed -n 's/.*You have \([0-9]*\) minutes left today.*/\1/p' "$work/said")
[ ${#left[@]} = 3 ] || fail "minutes left shown ${#left[@]} times: ${left[*]}"
[ $((left[0] - left[1])) -le 1 ] || fail "an upload took minutes: ${left[*]}"
[ $((left[1] - left[2])) -ge 3 ] || fail "the clock did not move: ${left[*]}"

echo "1 passed, 0 failed"
