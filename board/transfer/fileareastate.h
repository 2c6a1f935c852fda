// What the file-area commands keep between the upload prompt and the
// transfer that follows it.
#pragma once

#include <string>

namespace board {

struct FileAreaState {
  std::string uploaddescription;  // the listing line's description, at most 58 characters
  bool uploadreplace = false;     // a sysop agreed to replace the file of the upload name
  std::string uploadpath;         // the path the upload prompt built from the caller's name
};

}  // namespace board
