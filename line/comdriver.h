// The line driver: the operations the board, the door and the transfers use
// on COM1..COM4, on top of a platform port. Every operation is harmless on a
// closed port: reads find nothing, writes are dropped, carrier is absent.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/serial.h"

namespace line {

// comopen results.
enum class ComOpen { Ok = 0, BadPort = 1, NoDevice = 2, AlreadyOpen = 3 };

// Opens the line for COM<n>; fails with a reason when there is none.
using PortFactory = std::function<platform::PortResult(int comnumber)>;

struct ComSettings {
  std::int64_t draintimeout_ms = 8000;
  // Where "Modem write failed!" and the like are shown (the local console).
  std::function<void(std::string_view)> console;
};

inline constexpr int kComTimedOut = -1;  // timed read: nothing came (low byte 255)

// State of one XMODEM transfer as the support routines see it.
struct XmodemLink {
  bool abort = false;
  bool outputallowed = true;
  std::int64_t bytedelay_ms = 0;  // per byte of paced output
  std::int64_t bytesreceived = 0;
  // The transfer's error routine ("Carrier loss").
  std::function<void(std::string_view)> error;
};

class ComDriver {
 public:
  ComDriver(PortFactory factory, platform::Clock& clock, ComSettings settings);

  ComOpen comopen(int port);
  void comclose();
  bool isopen() const { return port_ != nullptr; }
  const std::string& openerror() const { return openerror_; }
  // Sets both speeds (see portspeedfor).
  void comsetspeed(std::int64_t speed);
  std::int64_t modemspeed() const { return modemspeed_; }
  std::int64_t portspeed() const { return portspeed_; }

  void comwrite(std::uint8_t byte);
  void comwritestring(std::string_view text);
  // The next received byte; 0 when none waits. Test comrxempty first: a NUL is data.
  std::uint8_t comread();
  bool comrxempty();
  bool comtxempty();
  bool comtxroom();
  bool comcarrier();
  bool comring();
  void comdtr(bool on);
  // Waits for the transmit ring to empty; false (and the console told) on time-out.
  bool comdrain();
  void setdraintimeout(std::int64_t ms) { settings_.draintimeout_ms = ms; }
  void comflushrx();
  void comflushtx();

  void delayms(std::int64_t ms);
  // Blocks until the line or one of extra has something, or until deadline
  // (milliseconds on the clock; negative: no deadline).
  platform::WaitResult idleslice(std::int64_t deadline, std::span<const int> extra = {});

  // XMODEM support.
  int timedread(XmodemLink& link, int seconds);
  void pacedwrite(XmodemLink& link, std::uint8_t byte);
  // localkey returns whether a key was pressed at the local keyboard (and has
  // taken it, the second code of an extended key included).
  static void localabortcheck(XmodemLink& link, const std::function<bool()>& localkey);

  platform::Port* port() { return port_.get(); }

 private:
  PortFactory factory_;
  platform::Clock& clock_;
  ComSettings settings_;
  std::unique_ptr<platform::Port> port_;
  std::string openerror_;
  std::int64_t modemspeed_ = 0;
  std::int64_t portspeed_ = 0;
};

// The port speed the UART would run at for a modem speed.
std::int64_t portspeedfor(std::int64_t modemspeed);

// Block checks of the XMODEM transfer.
std::uint16_t crc16update(std::uint16_t crc, std::uint8_t byte);
std::uint16_t crc16(std::span<const std::uint8_t> bytes);
std::uint8_t checksum8(std::span<const std::uint8_t> bytes);
inline constexpr std::size_t kXmodemBlock = 128;
inline constexpr std::uint8_t kXmodemPad = 26;
// Pads a short last block with the end byte; returns the block length.
std::size_t padxmodemblock(std::span<std::uint8_t, kXmodemBlock> block, std::size_t got);

}  // namespace line
