// The first two lines of a letter, where its kind and its sender show: the
// "From" line, a check line before it, or a letter bomb's mark.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "board/systemfiles/recordnumbers.h"
#include "line/trackedfiles.h"

namespace board::mail {

inline constexpr std::size_t kLetterTopLine = 80;  // characters read of each line

struct LetterTop {
  std::string first;
  std::string second;
};

// None when the letter cannot be opened.
std::optional<LetterTop> readlettertop(line::TrackedFiles& files, std::string_view path);

// The user number after the last blank of the first "From" line; 0 when unknown.
UserNumber lettersender(const LetterTop& top);

// Whether the first line starts with the first 20 characters of the bomb mark.
bool isletterbomb(const LetterTop& top, std::string_view bombmark);

// The credits of an uncashed check, when the first line announces one.
std::optional<std::int32_t> checkamount(const LetterTop& top);

// Overwrites the check line in place with the note that the check was cashed,
// never past the line's own end. False when the letter could not be changed.
bool markcheckcashed(line::TrackedFiles& files, std::string_view path, std::int32_t amount);

}  // namespace board::mail
