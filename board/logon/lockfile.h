// The lock file of a logged-on account: one line naming the account, its name
// and the line it called on. It guards an account against logging on at two
// nodes at once, and the who's-online list reads it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "board/systemfiles/recordnumbers.h"

namespace board {

struct Context;

// "%s\\lock%d.txt" in the node directory, or in sysdir without one.
std::string lockfilepath(const Context& ctx, UserNumber user);

// The line written at logon.
std::string lockfileline(UserNumber user, std::string_view name, int comport, std::int64_t speed);

// The port part a lock file left by this node starts with ("LOCAL," or "COM%d,").
std::string lockportmark(int comport);

// The fields of a lock file's line: the account (its field is as wide as its
// digits, at least three) and what follows the 22 characters of the name.
struct LockLine {
  UserNumber account;
  std::string port;  // "COM1, 38400 BAUD ...", "LOCAL ..."
};
LockLine parselockline(std::string_view line);

// NOTE: the node that wrote a lock file holds it locked (a lock of its own,
// apart from the sharing modes) for the whole call, so a lock file nobody
// holds was left by a node that died and counts for nothing.
bool lockfileheld(const std::string& dospath);
// Removes every lock file nobody holds (a node starting up).
void clearstalelocks(Context& ctx);

// True when the account may log on here: single-line boards, no lock file, a
// stale one, or one this node left behind.
bool lockallowslogon(Context& ctx, UserNumber user);

// Creates the lock file and holds it for the call; false when it cannot be
// made or a live node holds it.
bool writelockfile(Context& ctx);
// Lets go of the lock file the call held (its file is removed by the caller).
void releaselockfile(Context& ctx);

// The lock line with what the caller is doing, the location starting in the
// same column whatever the line and its speed.
std::string locationline(UserNumber user, std::string_view name, int comport, std::int64_t speed,
                         std::string_view location);

// Rewrites the caller's lock file with the location (boards with a node directory).
void writelocation(Context& ctx, std::string_view location);

}  // namespace board
