// The board's end of a child program's standard input and output, which the
// bridge joins to the caller's line: a pseudo-terminal's master, or one end
// of a socket pair. Reads and writes never wait.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace platform {

class ChildEnd {
 public:
  virtual ~ChildEnd() = default;
  // Readable when the child wrote something (or its side was closed).
  virtual int waitfd() const = 0;
  // What the child wrote; 0 when nothing is there.
  virtual std::size_t read(std::span<std::uint8_t> out) = 0;
  // Hands bytes to the child; returns how many it took.
  virtual std::size_t write(std::span<const std::uint8_t> bytes) = 0;
};

}  // namespace platform
