// A rename that never replaces, made of a hard link and an unlink, for file
// systems without RENAME_NOREPLACE. When the old name cannot go, the new one
// goes again, so exactly one of the two names is left.
#pragma once

#include <string>

#include "platform/result.h"

namespace platform {

// The system calls the move is made of (a test fails one of them).
struct LinkCalls {
  int (*link)(const char* from, const char* to);
  int (*unlink)(const char* path);
};

// Host paths. Fails with EEXIST when another file holds the target name.
Status movebylink(const std::string& from, const std::string& to);
Status movebylink(const std::string& from, const std::string& to, const LinkCalls& calls);

}  // namespace platform
