// A port that passes everything to another one; a test line derives from it
// and overrides only what it changes (a window size, a modem's carrier, keys
// typed while output runs).
#pragma once

#include <memory>
#include <utility>

#include "platform/serial.h"

namespace testsupport {

class ForwardingPort : public platform::Port {
 public:
  // The port is only borrowed: owned_ stays null, and inner must outlive this object.
  explicit ForwardingPort(platform::Port& inner) : inner_(inner) {}
  // The pointer must not be null, as it is dereferenced here. The port is reached through owned_,
  // since the parameter is empty after the move.
  explicit ForwardingPort(std::unique_ptr<platform::Port> owned)
      : owned_(std::move(owned)), inner_(*owned_) {}

  std::size_t read(std::span<std::uint8_t> out) override { return inner_.read(out); }
  std::size_t rxwaiting() override { return inner_.rxwaiting(); }
  std::size_t peek(std::span<std::uint8_t> out) override { return inner_.peek(out); }
  // The inner port's result is handed back unchanged, so a refused write is still seen by the
  // caller.
  bool write(std::span<const std::uint8_t> bytes) override { return inner_.write(bytes); }
  std::size_t txwaiting() override { return inner_.txwaiting(); }
  std::size_t txroom() override { return inner_.txroom(); }
  bool drain(std::int64_t timeout_ms) override { return inner_.drain(timeout_ms); }
  void flushrx() override { inner_.flushrx(); }
  void flushtx() override { inner_.flushtx(); }
  bool carrier() override { return inner_.carrier(); }
  bool ring() override { return inner_.ring(); }
  void setdtr(bool on) override { inner_.setdtr(on); }
  void setspeed(std::int64_t bps) override { inner_.setspeed(bps); }
  int waitfd() override { return inner_.waitfd(); }
  bool attention() override { return inner_.attention(); }
  bool builtinmodem() const override { return inner_.builtinmodem(); }
  platform::WindowSize windowsize() const override { return inner_.windowsize(); }
  platform::TerminalType terminaltype() const override { return inner_.terminaltype(); }
  // Only an explicit call closes the inner port through here; the destructor does not call it, and
  // merely destroys the port when it is owned.
  void close() override { inner_.close(); }

 protected:
  // An override calls the wrapped port through this; calling its own method of the same name would
  // recurse.
  platform::Port& inner() { return inner_; }

 private:
  // Must stay declared before inner_: members are initialised in this order, and inner_ is bound
  // to *owned_.
  std::unique_ptr<platform::Port> owned_;
  platform::Port& inner_;
};

}  // namespace testsupport
