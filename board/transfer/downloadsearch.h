// The download search: the caller's words against the area's listing, asked
// again until exactly one file matches.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace board {

struct Context;

// The answer in upper case cut at every " AND "; at most 100 terms.
std::vector<std::string> searchterms(std::string_view answer);

// Runs the search; the chosen file's path (also left in xferfilename), or
// none when the caller stopped or the area cannot be searched.
std::optional<std::string> findxferfilename(Context& ctx);

}  // namespace board
