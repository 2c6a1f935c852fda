// The door's command line: "/i:n" (or "/in", "-i:n", either case), "/?" and
// one drop-file path, in any order.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "kaverna/runtime/dropfile.h"

namespace kaverna {

extern const std::string_view kUsageText;

struct CommandLine {
  bool ok = false;
  // The message printed before the usage text when the line is wrong (may be empty for /?).
  std::string error;
  int irq = 0;  // 0: the standard line of the port
  std::string dropfile;
  DropKind kind = DropKind::None;
};

CommandLine parsecommandline(std::span<const std::string_view> args);

}  // namespace kaverna
