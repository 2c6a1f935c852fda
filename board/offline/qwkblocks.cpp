/*
 * Translates between message data and the fixed 128-byte blocks of QWK files, without touching a
 * file itself. headerblock and toqwktext prepare outgoing messages; readreplyheader and replytext
 * take incoming replies apart.
 */
#include "board/offline/qwkblocks.h"

#include <algorithm>

#include "platform/asciitext.h"

namespace board::offline {

namespace {

// Text longer than the field is cut. Shorter text leaves the rest as it was, so the block must be
// filled with blanks first.
void putfield(Block& block, std::size_t offset, std::size_t width, std::string_view text) {
  const std::size_t n = std::min(width, text.size());
  std::copy_n(text.begin(), n, block.begin() + static_cast<std::ptrdiff_t>(offset));
}

void putle16(Block& block, std::size_t offset, int value) {
  block[offset] = static_cast<std::uint8_t>(value & 0xFF);
  block[offset + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

}  // namespace

// Takes 1 to 0xFFFFFF. The value is shifted until bit 23 is set, lowering the exponent each time:
// 2 needs 22 shifts, giving exponent 130 and the bytes 0, 0, 0, 130. The top mantissa bit is
// implied by the format and masked out.
std::array<std::uint8_t, 4> msbin(std::uint32_t n) {
  std::uint32_t mantissa = n & 0xFFFFFFu;
  int exponent = 152;
  while (mantissa != 0 && (mantissa & 0x800000u) == 0) {
    mantissa <<= 1;
    --exponent;
  }
  return {static_cast<std::uint8_t>(mantissa & 0xFF),
          static_cast<std::uint8_t>((mantissa >> 8) & 0xFF),
          static_cast<std::uint8_t>((mantissa >> 16) & 0x7F), static_cast<std::uint8_t>(exponent)};
}

Block headerblock(const QwkHeader& header) {
  Block block;
  block.fill(' ');
  block[0] = static_cast<std::uint8_t>(header.status);
  putfield(block, 1, 7, std::to_string(header.number));
  putfield(block, 8, 8, "00-00-00");
  putfield(block, 16, 5, "00:00");
  putfield(block, 21, 25, platform::uppercopy(header.to));
  putfield(block, 46, 25, platform::uppercopy(header.from));
  putfield(block, 71, 25, header.subject);
  putfield(block, 108, 8, "0");
  putfield(block, 116, 6, std::to_string(header.blocks));
  block[122] = 225;  // active: what every reader takes as a live message
  putle16(block, 123, header.conference);
  putle16(block, 125, header.logical);
  return block;
}

// One byte replaces one byte, so a block count taken from the length beforehand stays right.
void toqwktext(std::span<std::uint8_t> bytes) {
  for (std::uint8_t& b : bytes) {
    if (b == 10)
      b = 227;
    else if (b == 13)
      b = ' ';
    else if (b == 26)
      b = 0;
  }
}

// One block is the header and one takes the remainder, even an empty one: 300 bytes give 4 blocks,
// 128 give 3, none give 2.
std::int64_t blocksforlength(std::int64_t length) {
  return length / static_cast<std::int64_t>(kBlockSize) + 2;
}

ReplyHeader readreplyheader(const Block& block) {
  ReplyHeader header;
  header.privatemark = block[0] == '*' || block[0] == '+';
  std::string to(reinterpret_cast<const char*>(block.data()) + 21, 24);
  while (!to.empty() && (to.back() == ' ' || to.back() == '\0')) to.pop_back();
  header.to = to;
  std::int64_t count = 0;
  std::size_t i = 116;
  while (i < 122 && block[i] == ' ') ++i;
  // Stops at the first character that is no digit; six digits at most cannot overflow the count.
  for (; i < 122 && platform::isasciidigit(block[i]); ++i) count = count * 10 + (block[i] - '0');
  header.blocks = count;
  // Low byte first, as putle16 writes it: bytes 5 and 1 mean conference 261.
  header.conference = block[123] | (block[124] << 8);
  return header;
}

std::string replytext(const Block& block) {
  std::string text;
  text.reserve(kBlockSize + 16);
  for (std::uint8_t b : block) {
    if (b == 227)
      text += "\r\n";
    else if (b == 0)
      text += ' ';
    else
      text += static_cast<char>(b);
  }
  return text;
}

}  // namespace board::offline
