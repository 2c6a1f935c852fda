/*
 * Swaps the owned pointer out before fclose runs, so that a held stream is closed only once.
 */
#include "platform/uniquefile.h"

namespace platform {

void UniqueFile::reset(std::FILE* stream) {
  std::FILE* old = std::exchange(stream_, stream);
  if (old != nullptr && old != stream) std::fclose(old);
}

bool UniqueFile::close() {
  std::FILE* old = release();
  return old != nullptr && std::fclose(old) == 0;
}

}  // namespace platform
