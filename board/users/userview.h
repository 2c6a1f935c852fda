// What the user views print of a record: an information field with its
// label, and the statistics block.
#pragma once

#include "board/users/userrecord.h"

namespace board {
struct Context;
}  // namespace board

namespace board::users {

// "label: value" of information field 1 .. 9.
void printfield(Context& ctx, const UserRecord& user, int field);
// Level, credits, calls, posts and characters posted, date of the last call.
void printstatistics(Context& ctx, const UserRecord& user);

}  // namespace board::users
