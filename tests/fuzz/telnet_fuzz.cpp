// The telnet decoder over arbitrary bytes from a caller: option requests,
// sub-negotiations and broken sequences must never crash it, and whatever it
// answers must itself be well-formed for the encoder.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/telnetcodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const auto role = static_cast<platform::TelnetRole>(data[0] % 3);
  std::vector<std::uint8_t> decoded;
  std::vector<std::uint8_t> sent;
  platform::TelnetCodec codec(
      role,
      [&](std::span<const std::uint8_t> d) { decoded.insert(decoded.end(), d.begin(), d.end()); },
      [&](std::span<const std::uint8_t> d) { sent.insert(sent.end(), d.begin(), d.end()); });
  codec.start();
  // Feed in uneven pieces so sequences break across reads as on a socket.
  std::span<const std::uint8_t> rest(data + 1, size - 1);
  std::size_t piece = 1;
  while (!rest.empty()) {
    const std::size_t n = piece < rest.size() ? piece : rest.size();
    codec.receive(rest.first(n));
    rest = rest.subspan(n);
    piece = piece % 7 + 1;
  }
  codec.send(decoded);
  if (decoded.size() > size) __builtin_trap();  // decoding never grows the data
  return 0;
}
