// The door's start before the line is opened: the command line, the drop file
// (named or searched for) and the player's number. What goes wrong is printed
// on the local screen with the usage text, and the program ends with code 1.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "kaverna/runtime/session.h"
#include "platform/clock.h"

namespace kaverna {

inline constexpr int kExitPlayed = 0;
inline constexpr int kExitBadStart = 1;
inline constexpr int kExitOutOfMemory = 90;

struct StartedDoor {
  DoorSession session;
  int player = 0;
  std::int64_t startms = 0;  // the clock when the drop file had been read
};

struct StartOutcome {
  std::optional<StartedDoor> door;
  int exitcode = kExitPlayed;  // when there is no door
};

StartOutcome doorstartup(std::span<const std::string_view> args, platform::Clock& clock,
                         const std::function<void(std::string_view)>& printlocal);

}  // namespace kaverna
