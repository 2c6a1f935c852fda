// A port over one already open descriptor: an inherited connection (fd:N,
// optionally telnet-framed) and, through the modem-line hooks, a serial device.
#pragma once

#include <atomic>
#include <memory>
#include <optional>

#include "platform/serial_conveyor.h"
#include "platform/serial_pumped.h"

namespace platform {

class DescriptorPort : public PumpedPort {
 public:
  // A subclass passes PumpStart::Later and starts the pump itself once it is whole.
  enum class PumpStart { Now, Later };
  DescriptorPort(UniqueFd fd, std::optional<TelnetRole> framing, std::size_t tx_capacity,
                 PumpStart start = PumpStart::Now);
  ~DescriptorPort() override;

  bool carrier() override;
  bool ring() override;
  void setdtr(bool on) override;
  void setspeed(std::int64_t bps) override;
  void close() override;
  LentLine lend() override;
  void takeback() override;

 protected:
  // The descriptor, for a device's modem-line calls (thread-safe ioctls).
  int descriptor() const { return fd_; }

  void pollset(std::vector<pollfd>& polls, std::int64_t& timeout_ms) override;
  void pumpstep(std::span<const pollfd> polls) override;
  void discardhostinput() override;
  bool lineusable() override { return !ended_.load(); }
  bool sendwaiting() override;
  std::size_t sendthrough(std::span<const std::uint8_t> bytes, bool& settled) override;

 private:
  bool finishsend();  // what the host takes goes; true when it took everything

  int fd_;  // the conveyor's own, which closes it
  Conveyor conveyor_;
  std::atomic<bool> ended_{false};
  bool hungup_ = false;
  int lentflags_ = -1;  // the descriptor's flags before it was lent  // pump side: the far end hung
                        // up; read what is left
};

}  // namespace platform
