// File names a caller gives: a download chosen from a listing, an upload's
// new name. Each stands for one file of its area's directory and nothing
// else, so no caller text ever reaches a path outside the area.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace board {

// One plain name: no "\", "/", ":" or "..", no blank or control byte, no DOS
// device name, not starting with "-" or ".", at most 12 characters.
bool plainareaname(std::string_view name);

// A name an upload may take: a plain name that is a DOS name (up to eight
// characters, optionally a dot and up to three more) and not a listing.
bool dosuploadname(std::string_view name);

// The listings the board reads, which no caller may replace.
bool islistingname(std::string_view name);

// The DOS path of name inside the directory when it is a regular file there
// (a symbolic link is not followed); none otherwise.
std::optional<std::string> areafile(std::string_view directory, std::string_view name);

// Whether something of that name (any kind, links included) lies in the directory.
bool areaentryexists(std::string_view directory, std::string_view name);

}  // namespace board
