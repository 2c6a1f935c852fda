// Record 0 of USERLOG.DAT as a new board starts it.
#pragma once

#include <array>
#include <cstdint>

namespace qarsetup {

inline constexpr std::size_t kUserLogHeaderBytes = 2048;

// NOTE: stands in for the user subsystem's own header record until that
// lands; the bytes are the same.
std::array<std::uint8_t, kUserLogHeaderBytes> userlogheader();

}  // namespace qarsetup
