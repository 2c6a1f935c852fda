// A user's password: a salted hash in the record's tail, compared on its first
// ten characters without regard to case. Older records hold the clear text;
// they are checked as before and hashed at their next good logon.
#pragma once

#include <string_view>

#include "board/users/userrecord.h"

namespace board {

inline constexpr std::size_t kPasswordSignificant = 10;

// Stores the hash of clear and blanks the clear field. False, and the record
// unchanged, when the host cannot hash.
bool setpassword(UserRecord& user, std::string_view clear);

// True when typed is the user's password. A right password of an older clear
// record hashes it in memory and sets rehashed (the caller saves the record).
bool checkpassword(UserRecord& user, std::string_view typed, bool& rehashed);

}  // namespace board
