/*
 * Writes whole contents in two ways: over an open stream, or into a temporary file that is then
 * renamed to its final path.
 */
#include "board/systemfiles/streamcontent.h"

#include "platform/dosstream.h"

namespace board {

bool rewritewhole(std::FILE* stream, std::string_view content) {
  std::rewind(stream);
  bool written = std::fwrite(content.data(), 1, content.size(), stream) == content.size();
  // The flush runs even after a short write, and its own failure also counts.
  written = std::fflush(stream) == 0 && written;
  // Cut only after a whole write, so a failed one never loses the tail.
  return written && platform::truncatestream(stream, static_cast<std::int64_t>(content.size()));
}

}  // namespace board

#include "line/trackedfiles.h"
#include "platform/dosfile.h"

namespace board {

bool writenewfile(line::TrackedFiles& files, std::string_view path, std::string_view content,
                  Existing existing) {
  const std::string temporary = platform::temporaryname(path);
  line::TrackedStream stream = files.trackedopen(temporary, "wbx");
  // Nothing is removed here, since this call has not created the temporary file.
  if (!stream) return false;
  bool written = std::fwrite(content.data(), 1, content.size(), stream) == content.size();
  written = stream.close() && written;
  bool moved =
      written && (existing == Existing::Replace ? platform::renamereplace(temporary, path)
                                                : platform::renamenoreplace(temporary, path));
  // Covers a failed write as well as a refused rename, so no temporary file is left behind under
  // either outcome.
  if (!moved) platform::removefile(temporary);
  return moved;
}

}  // namespace board
