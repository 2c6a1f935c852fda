/*
 * Opens files that several nodes share, waiting out another node's lock, and replaces the content
 * of one already held open.
 */
#include "kaverna/runtime/sharedfile.h"

#include <filesystem>
#include <system_error>

#include "platform/dospath.h"

namespace kaverna {

platform::UniqueFile openshared(platform::Clock& clock, std::string_view path,
                                std::string_view mode, platform::ShareMode share) {
  const std::int64_t giveup = clock.millis() + kShareBudgetMs;
  for (;;) {
    platform::OpenResult opened = platform::sharedopen(path, mode, share);
    if (opened.stream) return std::move(opened.stream);
    // Only a sharing violation is retried; other errors end the loop at once. The clock is checked
    // after the attempt, so at least one open is made.
    if (opened.error != platform::OpenError::SharingViolation || clock.millis() >= giveup)
      return {};
    clock.sleep(kShareRetryMs);
  }
}

bool rewritewhole(std::FILE* stream, std::string_view path, std::string_view bytes) {
  // Flushed first, so bytes still buffered cannot land after the cut.
  if (std::fflush(stream) != 0) return false;
  std::error_code error;
  // NOTE: the stream appends, so after the cut every write lands from the start.
  std::filesystem::resize_file(platform::hostpath(path), 0, error);
  if (error || std::fseek(stream, 0, SEEK_END) != 0) return false;
  const bool wrote = std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
  return std::fflush(stream) == 0 && wrote;
}

}  // namespace kaverna
