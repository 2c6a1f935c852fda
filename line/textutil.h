// Small text services of the terminal layer: wildcard matching of names and
// the capitalising of names typed all in one case.
#pragma once

#include <string>
#include <string_view>

namespace line {

enum class MatchCase { Ignore, Exact };

// True when pattern matches the whole of text: "*" stands for any run of
// characters, "?" for any one. Letters are compared without regard to case
// unless matchcase is Exact. Time is bounded by text length times pattern
// length, so no pattern a caller types can hold up the node.
bool wildmatch(std::string_view text, std::string_view pattern, MatchCase matchcase);

// A name typed all in lower or all in upper case becomes "First Last": the
// first letter and each letter after a blank or "-" upper case, the rest lower.
// A name in mixed case is the caller's own choice and stays as typed.
void capname(std::string& name);

}  // namespace line
