// Finding users by number or by name, and whether a name is taken.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "board/users/userfile.h"
#include "line/terminal.h"

namespace board {

// Asked before each user of a scan: true when the caller wants it stopped.
using StopCheck = std::function<bool()>;

// A space, "A", "a" or Ctrl-A waiting at the terminal stops a listing.
StopCheck listingstopkey(line::Terminal& term);

// The value of a text that counts as a number: a nonzero leading number, or
// any text beginning with "0". A value too large for int is returned as
// INT_MAX, out of every range.
std::optional<int> numbertext(std::string_view text);

// True, after text item 490 with the number, when a user other than the
// current one has this name (without regard to case); deleted users count.
bool nametaken(UserStore& store, line::Terminal& term, std::string_view name);

enum class FindMode {
  Name = 0,      // a number, or a part of the name
  AnyField = 1,  // a part of the name, field 1, field 2 or the last-call date; or level or calls
};

// More than one user matched a search.
inline constexpr UserNumber kSeveralUsers{-1};

// The user found, kNoUser for none, kSeveralUsers for several. field1label is
// printed (item 557) before the first match of an AnyField search.
UserNumber finduser(UserStore& store, line::Terminal& term, std::string_view text, FindMode mode,
                    const StopCheck& stop, std::string_view field1label = {});

// The first word of text, or what the caller types at item 555 when there is
// none or it found nobody; repeats until one user is found. kNoUser for an
// empty answer.
UserNumber askforuser(UserStore& store, line::Terminal& term, std::string_view text,
                      const StopCheck& stop);

}  // namespace board
