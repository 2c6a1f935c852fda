/*
 * Gives the program's name and version as compile-time text constants.
 */
#pragma once

namespace board {

inline constexpr const char* kProgramName = "QARBBS";
inline constexpr const char* kVersion = "0.1";

}  // namespace board
