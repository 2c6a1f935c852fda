// Where the program stood before something that may change the working
// directory (a child program, a shell): going back is one call, and happens
// anyway when the guard goes.
#pragma once

#include "platform/result.h"
#include "platform/uniquefd.h"

namespace platform {

class DirectoryGuard {
 public:
  // Remembers the current directory.
  DirectoryGuard();
  DirectoryGuard(DirectoryGuard&&) noexcept = default;
  DirectoryGuard& operator=(DirectoryGuard&&) noexcept = default;
  ~DirectoryGuard() { (void)restore(); }

  // Goes back once; later calls, and a guard that could not remember where it
  // was, do nothing.
  Status restore();

 private:
  UniqueFd directory_;
};

}  // namespace platform
