# Shared by the offline-mail scripts (after lib/telnetboard.sh): the reader's
# side of a packet, and the callers' way off the board.
qwk() { python3 "$src/tests/e2e/lib/qwkpacket.py" "$@"; }
leave=("key g" "expect Log off now" "key y" "sleep 0.5")

# Ann and Bob sign up; Bob posts "hello lobby" and writes Ann a letter, which
# her packet must hold.
annandbob() {
  mapfile -t steps < <(signupas "Ann Able" annpw)
  caller "$(script "${steps[@]}" "${leave[@]}")" || fail "Ann's sign-up"
  mapfile -t steps < <(signupas "Bob Baker" bobpw)
  caller "$(script "${steps[@]}" "key m" "expect Msg:" "key p" "expect editor's commands." \
    "send TEXT: hello lobby" "send /s" "expect Msg:" "key q" "expect Main:" \
    "key e" "expect Mail: " "key s" "expect Name or account number:" "send ann" \
    "expect editor's commands." "send TEXT: a letter for Ann" "send /s" "expect Mail: " \
    "key q" "expect Main:" "${leave[@]}")" || fail "Bob's call"
}
