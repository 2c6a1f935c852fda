// Identifying the caller: the name prompt with its special words, the
// password, the one-node-per-account rule, the daily limits and the call's
// counters. Creating accounts is newuser; ending calls is in logoff.h.
#pragma once

#include <cstdint>
#include <string_view>

#include "board/systemfiles/recordnumbers.h"

namespace board {

struct Context;
struct Config;
struct UserRecord;

enum class DayOutcome { Welcome, CallsUsedUp, MinutesUsedUp, NoMinutes };
struct DayVerdict {
  DayOutcome outcome = DayOutcome::Welcome;
  std::int32_t limit = 0;
};

// The daily rules at logon, against today's long date string: the first call
// of a day moves the delayed credits on and is never refused; later calls
// meet the calls and minutes limits of the caller's level.
DayVerdict dayrule(UserRecord& user, const Config& config, std::string_view today);

// Returns 1 when this call created a new account, else 0. Refusals end the call.
int logon(Context& ctx);

// Creates an account; returns its number (the call ends when none can be made).
UserNumber newuser(Context& ctx);

// The values a sysop checks from afar, typed at the name prompt.
void maintenanceinfo(Context& ctx);

// The key-help lines of the status area during a call.
extern const char* const kRemoteKeyHelp;
extern const char* const kLocalKeyHelp;

}  // namespace board
