// Arbitrary text one caller wrote, filtered for another: no ESC ever reaches
// a caller with ANSI off or where escape characters are not allowed, and
// every ESC that does reach one starts a whole colour sequence. No control
// byte passes but line ends and tabs, and a CR only before a line feed.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "line/foreigntext.h"

namespace {

void check(std::string_view out, bool colour) {
  for (std::size_t i = 0; i < out.size(); ++i) {
    const auto byte = static_cast<unsigned char>(out[i]);
    if (byte == 0x1B) {
      if (!colour || i + 1 >= out.size() || out[i + 1] != '[') __builtin_trap();
      std::size_t j = i + 2;
      while (j < out.size() && ((out[j] >= '0' && out[j] <= '9') || out[j] == ';')) ++j;
      if (j >= out.size() || out[j] != 'm') __builtin_trap();
      i = j;
      continue;
    }
    if (byte == '\r' && (i + 1 >= out.size() || out[i + 1] != '\n')) __builtin_trap();
    if ((byte < 0x20 || byte == 0x7F) && byte != '\n' && byte != '\t' && byte != '\r')
      __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const bool ansi : {false, true}) {
    for (const bool allow : {false, true}) {
      const std::string out = line::foreigntext(text, line::ForeignRules{ansi, allow});
      check(out, ansi && allow);
      if (out.size() > text.size()) __builtin_trap();
      const std::string field = line::foreignline(text, line::ForeignRules{ansi, allow});
      if (field.find_first_of("\r\n") != std::string::npos) __builtin_trap();
    }
  }
  if (line::holdscontrol(line::escapecontrol(text, line::LineEnds::Escape))) __builtin_trap();
  return 0;
}
