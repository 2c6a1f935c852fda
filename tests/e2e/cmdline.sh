#!/usr/bin/env bash
# The command line as a sysop meets it: usage text, messages and exit codes.
set -u
bin=$1
fail=0
usage='Usage: QARBBS [portname] [baudrate] [switches]
Switches:
  /o        = Take one user, don'"'"'t restart after logoff
  /d        = Doorway mode, call is already connected (use with /o)
  /i:#      = Set IRQ (interrupt) number
  /b:<file> = Set a different file to use as BBS.INI
  /q        = Quiet, save CPU time by not displaying locally (alt+q toggles)
  /n[:#]    = Call the peer boards (or NetPeer#) to exchange messages, then exit
Examples:
  QARBBS                   (the normal way of starting the BBS to take calls)
  QARBBS COM2 2400         (use 2400 baud modem on COM2)
  QARBBS COM3 2400 /i:5    (2400 baud, COM3'"'"'s I/O address, and IRQ5)
  QARBBS COM1 2400 /d /o   (run as a door inside another BBS or mail front end)
  QARBBS LOCAL             (start local session)'

check() {  # args: expected-exit expected-output -- command...
  local want_rc=$1 want_out=$2
  shift 3
  out=$("$@" </dev/null 2>&1)
  rc=$?
  if [ "$rc" != "$want_rc" ] || [ "$out" != "$want_out" ]; then
    echo "FAIL: $* -> rc $rc (want $want_rc)"
    diff <(echo "$want_out") <(echo "$out") | head -20
    fail=1
  fi
}

check 1 "$usage" -- "$bin/qarbbs" /?
check 1 "Invalid switch: /i:17
$usage" -- "$bin/qarbbs" COM2 /i:17
check 1 "Invalid parameter: 120
$usage" -- "$bin/qarbbs" 120
[ $fail = 0 ] && echo "1 passed, 0 failed" || echo "0 passed, 1 failed"
exit $fail
