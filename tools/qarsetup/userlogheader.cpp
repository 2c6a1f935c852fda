/*
 * Builds the fixed header block by filling it with 0x1A and then laying the other fields over
 * that, so the general fill must stay first.
 */
#include "tools/qarsetup/userlogheader.h"

#include <algorithm>
#include <string_view>

namespace qarsetup {

namespace {
// Ends are exclusive: form feeds fill offsets 146 to 156, eleven bytes.
constexpr std::size_t kFormat = 0, kReserved = 2, kTitle = 4, kTitleEnd = 24, kFillStart = 27,
                      kFormFeedStart = 146, kFormFeedEnd = 157;
constexpr std::string_view kTitleText = "QarBBS Version 3.0  ";
}  // namespace

std::array<std::uint8_t, kUserLogHeaderBytes> userlogheader() {
  std::array<std::uint8_t, kUserLogHeaderBytes> bytes{};
  bytes.fill(0x1A);
  bytes[kFormat] = 3;
  bytes[kFormat + 1] = 0;
  bytes[kReserved] = 0;
  bytes[kReserved + 1] = 0;
  // The text is 20 characters and starts at 4, so it ends right at kTitleEnd, 24; a longer one
  // would be overwritten there.
  std::copy(kTitleText.begin(), kTitleText.end(), bytes.begin() + kTitle);
  bytes[kTitleEnd] = 0x0A;
  bytes[kTitleEnd + 1] = 0x1A;
  bytes[kTitleEnd + 2] = 0x00;
  std::fill(bytes.begin() + kFillStart, bytes.begin() + kFormFeedStart, 0x1A);
  std::fill(bytes.begin() + kFormFeedStart, bytes.begin() + kFormFeedEnd, 0x0C);
  return bytes;
}

}  // namespace qarsetup
