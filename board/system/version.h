#pragma once

namespace board {

inline constexpr const char* kProgramName = "QARBBS";
// The one version string: the wait screen, the version command and the name prompt.
inline constexpr const char* kVersion = "3.0a";

}  // namespace board
