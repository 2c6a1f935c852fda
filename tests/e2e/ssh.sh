#!/usr/bin/env bash
# The SSH line: OpenSSH's client, trusting only the board's own host key, signs
# up, runs a menu, downloads a binary file by XMODEM through lrzsz's rx and logs
# off; a second channel over the same connection, an exec, a subsystem and
# forwardings get nothing; the node answers again with the same host key.
set -u
source "$(dirname "$0")/lib/telnetboard.sh" "$1" "$2"
sysopandline
sshport=$(python3 "$src/tests/e2e/lib/freeport.py")
printf 'ComDevice2: ssh:127.0.0.1:%s\r\nDownloadCreditsPerMin: 0\r\n' "$sshport" >>"$board/bbs.ini"
printf 'X,           xmodemsend %%gfilesdir%%\\binary.dat,  0, Test download;\r\n' >>"$board/mnu/main.mnu"
# Every byte value, telnet's IAC doubled and alone, CR LF and CR NUL, the escape.
python3 -c '
import sys
sys.stdout.buffer.write(bytes(range(256)) * 3 + b"\xff\xff\xff\r\n\r\x00+++\x1b[2J" + bytes(range(255, -1, -1)))' \
  >"$board/gfiles/binary.dat"

(cd "$board" && exec "$bin/qarbbs" COM2 </dev/null >/dev/null 2>&1) &
nodes+=($!)
key=$board/sys/sshhost.key
for _ in $(seq 100); do [ -s "$key" ] && break; sleep 0.1; done
[ -s "$key" ] || fail "no host key was made"
[ "$(stat -c %a "$key")" = 600 ] || fail "the host key file is mode $(stat -c %a "$key")"
keysum=$(sha256sum <"$key")
knownhosts=$work/known_hosts
echo "[127.0.0.1]:$sshport $(ssh-keygen -y -f "$key")" >"$knownhosts"
sshopts=(-F /dev/null -p "$sshport" -o "UserKnownHostsFile=$knownhosts"
  -o GlobalKnownHostsFile=/dev/null -o StrictHostKeyChecking=yes -o BatchMode=yes
  -o LogLevel=ERROR -o ConnectTimeout=10)
sshcaller() {  # script, then ssh options
  local file=$1
  shift
  python3 "$src/tests/e2e/lib/sshcaller.py" "$sshport" "$knownhosts" "$file" "$@"
}

mapfile -t steps < <(signupas "Sid Shell" sidpw)
sshcaller "$(script "${steps[@]}" "mark $work/on" "waitfile $work/tried" \
  "key x" "xmodemrecv $work/got.dat" "expect Main:" \
  "key g" "expect Log off now" "key y" "ends")" \
  -o ControlMaster=yes -o "ControlPath=$work/mux" &
first=$!
waitmark "$work/on" 30 || { wait $first; fail "the SSH caller never reached the main menu"; }
# A second session over the same connection: the board opens no channel but the first.
if out=$(timeout 20 ssh "${sshopts[@]}" -o "ControlPath=$work/mux" caller@127.0.0.1 echo hi 2>&1); then
  fail "a second channel was opened: $out"
fi
case $out in *hi* | *Welcome*) fail "the second channel got something: $out" ;; esac
touch "$work/tried"
wait $first || fail "the SSH caller's call"
size=$(stat -c %s "$board/gfiles/binary.dat")
cmp -s -n "$size" "$work/got.dat" "$board/gfiles/binary.dat" || fail "the download came out changed"
[ $(($(stat -c %s "$work/got.dat") - size)) -lt 128 ] || fail "the download grew past its last block"

# Asking for anything but a shell gets nothing at all.
refused() {  # what, then ssh arguments
  local what=$1 out
  shift
  if out=$(timeout 20 ssh "${sshopts[@]}" "$@" 2>&1 </dev/null); then
    fail "$what was let through: $out"
  fi
  case $out in *Welcome* | *account* | *hi*) fail "$what got something from the board: $out" ;; esac
}
refused "an exec" caller@127.0.0.1 echo hi
refused "a subsystem" -s caller@127.0.0.1 sftp
refused "a stdio forward" -W "127.0.0.1:$sshport" caller@127.0.0.1
refused "a remote forward" -N -o ExitOnForwardFailure=yes -R 0:127.0.0.1:22 caller@127.0.0.1

# The node answers again, with the key it made at the first start.
sshcaller "$(script "expect account number" "send Sid Shell" "expect Password:" "send sidpw" \
  "expect Enter for the main menu" "send" "expect Main:" "key g" "expect Log off now" "key y" "ends")" ||
  fail "the call after the refusals"
[ "$(sha256sum <"$key")" = "$keysum" ] || fail "the host key changed"
echo "1 passed, 0 failed"
