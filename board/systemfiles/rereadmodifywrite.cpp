/*
 * Runs a caller's change on a shared file's content between one read and one rewrite of the same
 * stream.
 */
#include "board/systemfiles/rereadmodifywrite.h"

#include "board/systemfiles/streamcontent.h"

namespace board {

Cycle rereadmodifywrite(line::TrackedFiles& files, std::string_view path,
                        const std::function<void(std::string& content)>& change) {
  line::TrackedStream stream = files.trackedopen(path, "r+b");
  if (!stream) return Cycle::NotOpened;
  std::string content = readwhole(stream);
  change(content);
  bool written = rewritewhole(stream, content);
  // Closing comes first in the condition, so it happens even after a failed write.
  written = stream.close() && written;
  return written ? Cycle::Written : Cycle::WriteFailed;
}

}  // namespace board
