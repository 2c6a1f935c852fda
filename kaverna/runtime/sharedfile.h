// The door's own shared files (USERS.DAT, HISCORE.DAT, the save files): several
// nodes may play in one directory, so an open that another node's lock refuses
// is tried again for a moment before it counts as failed.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/dosfile.h"

namespace kaverna {

struct FileCloser {
  void operator()(std::FILE* stream) const {
    if (stream != nullptr) std::fclose(stream);
  }
};
using SharedFile = std::unique_ptr<std::FILE, FileCloser>;

inline constexpr std::int64_t kShareRetryMs = 10;
inline constexpr std::int64_t kShareBudgetMs = 1000;

// Null when the file is missing or still held by another node after the budget.
SharedFile openshared(platform::Clock& clock, std::string_view path, std::string_view mode,
                      platform::ShareMode share);

// Replaces the content of a file opened for appending ("a+b") and held
// exclusively: cut to nothing, then written whole.
bool rewritewhole(std::FILE* stream, std::string_view path, std::string_view bytes);

}  // namespace kaverna
