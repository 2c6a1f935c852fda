/*
 * Moves a finished upload to its target and prepares the directory that protocols receive into.
 * placeupload tries a direct move first; if that fails with the source still there, it copies the
 * data beside the target and moves the copy. Whether an existing target may be replaced is decided
 * once and holds for both tries.
 */
#include "board/transfer/uploadplace.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "board/system/context.h"
#include "platform/dosfile.h"
#include "platform/dospath.h"

namespace board {
namespace {

bool mayreplace(const Context& ctx, std::string_view target) {
  return target != ctx.fileareas.uploadpath || ctx.fileareas.uploadreplace;
}

// A file system of its own (a staging directory elsewhere) takes a copy
// beside the target first, which then moves as a rename would.
bool copybeside(std::string_view received, std::string_view target, std::string& copy) {
  copy = platform::temporaryname(target);
  std::error_code error;
  std::filesystem::copy_file(platform::hostpath(received), platform::hostpath(copy), error);
  platform::removefile(received);
  return !error;
}

}  // namespace

Placement placeupload(Context& ctx, std::string_view received, std::string_view target) {
  const bool replace = mayreplace(ctx, target);
  auto move = [&](std::string_view from) {
    if (replace)
      return platform::renamereplace(from, target) ? Placement::Placed : Placement::Failed;
    switch (platform::movenew(from, target)) {
      case platform::MoveResult::Moved:
        return Placement::Placed;
      case platform::MoveResult::TargetExists:
        return Placement::NameTaken;
      case platform::MoveResult::Failed:
        break;
    }
    return Placement::Failed;
  };
  Placement placed = move(received);
  // NameTaken is final and is not retried; only a failed move whose source still exists has
  // something to copy.
  if (placed == Placement::Failed && platform::fileexists(received)) {
    std::string copy;
    if (copybeside(received, target, copy)) placed = move(copy);
    if (placed != Placement::Placed) platform::removefile(copy);
  }
  if (placed != Placement::Placed) platform::removefile(received);
  return placed;
}

std::string stagingdirectory() {
  platform::makedirectory("XFERTMP");
  const std::string dir = "XFERTMP\\N" + std::to_string(static_cast<long>(::getpid()));
  std::error_code error;
  // Leftovers under the same process number must go: received() in protocolrun.cpp rejects a
  // directory where it finds more than one entry.
  std::filesystem::remove_all(platform::hostpath(dir), error);
  platform::makedirectory(dir);
  return dir;
}

}  // namespace board
