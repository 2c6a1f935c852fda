// The lock file of a logged-on account: one line naming the account, its name
// and the line it called on. It guards an account against logging on at two
// nodes at once, and the who's-online list reads it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace board {

struct Context;

// "%s\\lock%d.txt" in the node directory, or in sysdir without one.
std::string lockfilepath(const Context& ctx, int usernumber);

// The line written at logon.
std::string lockfileline(int usernumber, std::string_view name, int comport, std::int64_t speed);

// The port part a lock file left by this node starts with ("LOCAL," or "COM%d,").
std::string lockportmark(int comport);

// True when the account may log on here: single-line boards, no lock file, or
// a lock file this node left behind.
bool lockallowslogon(Context& ctx, int usernumber);

// Creates the lock file; false when it cannot be made.
bool writelockfile(Context& ctx);

// The lock line with what the caller is doing, the location starting in the
// same column whatever the line and its speed.
std::string locationline(int usernumber, std::string_view name, int comport, std::int64_t speed,
                         std::string_view location);

// Rewrites the caller's lock file with the location (boards with a node directory).
void writelocation(Context& ctx, std::string_view location);

}  // namespace board
