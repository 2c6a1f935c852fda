// The one way a shared file changes: opened for update (which holds every
// other node off), read again, changed in memory, rewritten whole in place
// and closed, all under the one open.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "line/trackedfiles.h"

namespace board {

enum class Cycle { Written, NotOpened, WriteFailed };

// change receives the file's content as it is now and leaves what is to be
// written. The file must exist.
Cycle rereadmodifywrite(line::TrackedFiles& files, std::string_view path,
                        const std::function<void(std::string& content)>& change);

}  // namespace board
