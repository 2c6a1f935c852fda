/*
 * Gives the packet commands a place to unpack, a check on the packet paths they are handed, and a
 * way to run the archiver. The process number in the directory's name keeps processes apart that
 * run at the same time.
 */
#include "board/offline/qwkwork.h"

#include <unistd.h>

#include "board/doors/runexternal.h"
#include "board/system/context.h"
#include "platform/dosfile.h"

namespace board::offline {

std::string workdirectory() {
  platform::makedirectory("QWKTMP");
  const std::string dir = "QWKTMP\\N" + std::to_string(static_cast<long>(getpid()));
  platform::makedirectory(dir);
  return dir;
}

bool safepacketpath(std::string_view path) {
  if (path.empty() || path.front() == '\\' || path.front() == '/') return false;
  if (path.find(':') != std::string_view::npos) return false;
  std::size_t start = 0;
  // Compares whole path parts, so "A\..\B" is refused while "A\..B" passes. The <= lets a trailing
  // separator end in one empty part.
  while (start <= path.size()) {
    const std::size_t end = path.find_first_of("\\/", start);
    const std::string_view part =
        path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (part == "..") return false;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return true;
}

void makepacketdirectories(std::string_view packetpath) {
  for (std::size_t cut = packetpath.find_first_of("\\/"); cut != std::string_view::npos;
       cut = packetpath.find_first_of("\\/", cut + 1))
    if (cut > 0) platform::makedirectory(packetpath.substr(0, cut));
}

int runarchiver(Context& ctx, const std::string& line) {
  CommandParts parts;
  parts.first = line;
  parts.count = 1;
  // Set beforehand so that an exit code left by an earlier program is not taken for this one's.
  ctx.doors.lastexitcode = -1;
  if (runexternal(ctx, "", parts) != RunResult::Ran) return -1;
  return ctx.doors.lastexitcode;
}

}  // namespace board::offline
