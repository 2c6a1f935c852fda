// The system files a new board starts with: a first room set, counters that
// let the board start, an empty message list, the user log's header and an
// empty last-callers list.
#pragma once

#include "board/system/config.h"
#include "line/trackedfiles.h"

namespace qarsetup {

// False (after naming the file on stderr) when a file could not be written.
bool writefirstfiles(line::TrackedFiles& files, const board::Config& config);

}  // namespace qarsetup
