// BLACKLST.TXT: name patterns new users may not take, with "not" exceptions.
#pragma once

#include <string_view>

#include "line/trackedfiles.h"

namespace board {

// In the program's working directory.
inline constexpr std::string_view kBlacklistFile = "blacklst.txt";

// True when the first line of the list that matches name refuses it. A name
// no line matches is allowed, and a missing list allows every name.
bool blacklisted(line::TrackedFiles& files, std::string_view listpath, std::string_view name);

}  // namespace board
