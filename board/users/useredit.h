// Changing a record other than the caller's.
#pragma once

#include <functional>

#include "board/users/userfile.h"

namespace board {

// The caller's record is saved and its buffer lent to user other: while work
// runs, the current user number and record are the other user's, and what
// work leaves in them is saved. Then the caller's own record is loaded again.
// False, and work not run, when the other record cannot be read.
bool borrowrecord(UserStore& store, UserNumber other, const std::function<void()>& work);

// Marks user number deleted (kDeletedLevel); the record and the name stay.
bool deleteuser(UserStore& store, UserNumber number);

}  // namespace board
