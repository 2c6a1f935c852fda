#!/usr/bin/env bash
# Offline mail on two nodes: Ann and Bob pack their QWK packets at the same
# moment and each takes home only their own letter; Ann's uploaded reply
# packet waits for her own Import (Bob's Import finds nothing of his), and a
# second upload of hers replaces the first she left unimported.
set -u
source "$(dirname "$0")/lib/telnetboard.sh" "$1" "$2"
source "$(dirname "$0")/lib/qwkboard.sh"
quiet=("never File not found" "never Unable to create" "never could not" "never Error")

sysopandline
secondline
startnode

# Ann is account 2, Bob account 3; each has one letter from the other.
letter() {  # to text
  printf '%s\n' "key e" "expect Mail: " "key s" "expect Name or account number:" "send $1" \
    "expect editor's commands." "send $2" "send /s" "expect Mail: " "key q" "expect Main:"
}
mapfile -t steps < <(signupas "Ann Able" annpw)
caller "$(script "${steps[@]}" "${leave[@]}")" || fail "Ann's sign-up"
mapfile -t steps < <(signupas "Bob Baker" bobpw)
mapfile -t toann < <(letter ann "TEXT: for Ann from Bob")
caller "$(script "${steps[@]}" "${toann[@]}" "${leave[@]}")" || fail "Bob's sign-up"
mapfile -t steps < <(logonas ann annpw)
mapfile -t tobob < <(letter bob "TEXT: for Bob from Ann")
caller "$(script "${steps[@]}" "${tobob[@]}" "${leave[@]}")" || fail "Ann's letter"

(cd "$board" && exec "$bin/qarbbs" COM2 </dev/null >/dev/null 2>&1) &
nodes+=($!)
waitlistening 2 || fail "the second node does not wait for calls"

qwk rep "$work/first.rep" QAR "1: :ALL:TEXT: first try"
qwk rep "$work/second.rep" QAR "1: :ALL:TEXT: second try"
mkdir -p "$work/ann" "$work/bob"
cp "$work/first.rep" "$work/second.rep" "$work/ann/"
# Both callers wait in the Offline menu until the other is there, then pack.
pack() {  # who ready other
  printf '%s\n' "key o" "expect Offline: " "mark $work/$2" "waitfile $work/$3" "key d" \
    "expect Packing QWK file" "expect Qwkdl: " "key z" "protocol $work/$1 rz -b" \
    "expect Offline: "
}
mapfile -t steps < <(logonas ann annpw)
mapfile -t annpack < <(pack ann annready bobready)
caller "$(script "${steps[@]}" "${annpack[@]}" \
  "key u" "expect Qwkul: " "key z" "protocol $work/ann sz -b -- first.rep" \
  "expect The upload arrived" "expect Offline: " "mark $work/annuploaded" \
  "waitfile $work/bobimported" \
  "key u" "expect Qwkul: " "key z" "protocol $work/ann sz -b -- second.rep" \
  "expect The upload arrived" "expect Offline: " "key i" "expect Offline: " \
  "key q" "expect Main:" "${quiet[@]}" "${leave[@]}")" >"$work/ann.out" 2>&1 &
ann=$!
mapfile -t steps < <(logonas bob bobpw)
mapfile -t bobpack < <(pack bob bobready annready)
caller "$(script "${steps[@]}" "${bobpack[@]}" "waitfile $work/annuploaded" \
  "key i" "expect No reply packet has been uploaded yet." "expect Offline: " \
  "mark $work/bobimported" "key q" "expect Main:" "never Error" "never File not found" \
  "${leave[@]}")" || fail "Bob's call"
wait $ann || fail "Ann's call: $(cat "$work/ann.out")"

for who in ann:2:Ann:Bob bob:3:Bob:Ann; do
  IFS=: read -r dir number name from <<<"$who"
  cmp -s "$work/$dir/QARBBS.QWK" "$board/qwk/$number/QARBBS.QWK" ||
    fail "$name's download is not the packet of $name's own directory"
  listing=$(qwk read "$work/$dir/QARBBS.QWK") || fail "$name's packet: $listing"
  [ "$listing" = "0 1 * YOU|E-Mail|TEXT: for $name from $from" ] ||
    fail "$name's packet holds: $listing"
done
grep -q "TEXT: second try" "$board/msg/R1/R1M1.TXT" || fail "Ann's second reply not posted"
grep -q "Ann Able" "$board/msg/R1/R1M1.TXT" || fail "the reply is not by Ann"
grep -rq "TEXT: first try" "$board/msg" && fail "the replaced reply was posted"
[ -e "$board/msg/R1/R1M2.TXT" ] && fail "a reply was posted twice"
[ -e "$board/qwk/2.REP" ] && fail "Ann's reply packet was kept after her Import"
echo "1 passed, 0 failed"
