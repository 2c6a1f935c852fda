#include "board/systemfiles/rereadmodifywrite.h"

#include "board/systemfiles/streamcontent.h"

namespace board {

Cycle rereadmodifywrite(line::TrackedFiles& files, std::string_view path,
                        const std::function<void(std::string& content)>& change) {
  std::FILE* stream = files.trackedopen(path, "r+b");
  if (!stream) return Cycle::NotOpened;
  std::string content = readwhole(stream);
  change(content);
  bool written = rewritewhole(stream, content);
  written = files.trackedclose(stream) == 0 && written;
  return written ? Cycle::Written : Cycle::WriteFailed;
}

}  // namespace board
