// What the XMODEM routines need from the line, the clock and the local
// console. The board's link is PortLink; tests put their own lines behind it.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace board {

class XmodemLink {
 public:
  virtual ~XmodemLink() = default;

  // The next received byte, or -1 when none arrived within timeout_ms. A byte
  // already waiting is taken at once; otherwise the wait blocks.
  virtual int readbyte(std::int64_t timeout_ms) = 0;
  // Sends the bytes; false when the line is gone.
  virtual bool write(std::span<const std::uint8_t> bytes) = 0;
  // Throws away every waiting byte, the host's buffer included.
  virtual void flushinput() = 0;
  virtual bool carrier() = 0;
  // The local keyboard as DOS gave it: an extended key reads as 0, then its scan.
  virtual bool localkeywaiting() = 0;
  virtual int localgetkey() = 0;
  // Text for the local screen only.
  virtual void showlocal(std::string_view text) = 0;
  // Milliseconds since program start, and a pause of ms.
  virtual std::int64_t millis() = 0;
  virtual void delay(std::int64_t ms) = 0;
};

}  // namespace board
