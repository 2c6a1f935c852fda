// The door's own shared files (USERS.DAT, HISCORE.DAT, the save files): several
// nodes may play in one directory, so an open that another node's lock refuses
// is tried again for a moment before it counts as failed.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/dosfile.h"
#include "platform/uniquefile.h"

namespace kaverna {

inline constexpr std::int64_t kShareRetryMs = 10;
inline constexpr std::int64_t kShareBudgetMs = 1000;

// Null when the file is missing or still held by another node after the budget.
platform::UniqueFile openshared(platform::Clock& clock, std::string_view path,
                                std::string_view mode, platform::ShareMode share);

// Replaces the content of a file opened for appending ("a+b") and held
// exclusively: cut to nothing, then written whole.
bool rewritewhole(std::FILE* stream, std::string_view path, std::string_view bytes);

}  // namespace kaverna
