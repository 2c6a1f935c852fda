// The 128-byte blocks of a QWK MESSAGES.DAT and of a reply file, and the
// index numbers in Microsoft Binary Format.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace board::offline {

inline constexpr std::size_t kBlockSize = 128;
using Block = std::array<std::uint8_t, kBlockSize>;

// A positive number as the four bytes of an MSBIN single.
std::array<std::uint8_t, 4> msbin(std::uint32_t n);

struct QwkHeader {
  char status = ' ';
  std::int32_t number = 0;
  std::string to, from, subject;
  std::int64_t blocks = 0;  // header included
  int conference = 0;
  int logical = 0;
};

Block headerblock(const QwkHeader& header);
// Message file bytes in packet form: LF 227, CR blank, Ctrl-Z 0.
void toqwktext(std::span<std::uint8_t> bytes);
// Blocks of a file of this length, header included.
std::int64_t blocksforlength(std::int64_t length);

struct ReplyHeader {
  bool privatemark = false;  // "*" or "+"
  std::string to;            // first 24 characters, trailing blanks removed
  std::int64_t blocks = 0;   // as written, not yet checked
  int conference = 0;
};
ReplyHeader readreplyheader(const Block& block);
// One reply text block as file text: 227 a line end (CR LF), 0 a blank.
std::string replytext(const Block& block);

}  // namespace board::offline
