/*
 * Joins what failed with the host's error text, left out when error is 0.
 */
#include "platform/result.h"

#include <cstring>

namespace platform {

std::string Failure::describe() const {
  std::string text = what;
  if (error != 0) {
    text += ": ";
    text += std::strerror(error);
  }
  return text;
}

}  // namespace platform
