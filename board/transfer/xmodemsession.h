// The state one XMODEM transfer shares between its steps, and the routines
// both directions use: the timed byte wait, the abort report, console cancel.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "board/transfer/xmodemlink.h"
#include "platform/uniquefile.h"

namespace board::xmodem {

inline constexpr std::uint8_t kSoh = 0x01;
inline constexpr std::uint8_t kEot = 0x04;
inline constexpr std::uint8_t kAck = 0x06;
inline constexpr std::uint8_t kNak = 0x15;
inline constexpr std::uint8_t kCan = 0x18;
inline constexpr std::uint8_t kCrcRequest = 'C';
inline constexpr std::uint8_t kPad = 0x1A;
inline constexpr std::size_t kBlockBytes = 128;
inline constexpr std::int64_t kWaitSeconds = 10;
inline constexpr std::int64_t kBadBlockPauseMs = 1500;

enum class BlockCheck { Crc, Checksum };

// Whether an abort report closes the transfer's file.
enum class CloseFile { No, Yes };

class Session {
 public:
  explicit Session(XmodemLink& link) : link_(link) {}
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // One byte within the 10-second wait; a time-out reads as 0xFF, and with the
  // carrier gone it also aborts the transfer.
  std::uint8_t waitbyte();
  // The error line on the local screen, optionally the file closed, then CAN CAN.
  void abortreport(std::string_view reason, CloseFile close);
  // Reads a pending local key; Ctrl-X aborts the transfer.
  void checkconsole();
  void sendbyte(std::uint8_t byte);
  void show(std::string_view text) { link_.showlocal(text); }
  // The local screen line of a printf format with its numbers.
  void showf(const char* format, long long first, long long second = 0);
  void closefile();

  XmodemLink& link() { return link_; }

  bool aborted = false;  // the abort flag
  int block = 1;         // the block counter (the wire carries its low 8 bits)
  BlockCheck check = BlockCheck::Crc;
  platform::UniqueFile file;
  std::array<std::uint8_t, kBlockBytes> buffer{};
  std::int64_t totalblocks = 0;  // shown by the sender

 private:
  XmodemLink& link_;
};

}  // namespace board::xmodem
