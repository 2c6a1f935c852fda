// A line whose caller types while the board's output runs: once the board has
// sent a given text, the caller's keys arrive at once, before the next byte of
// output. Everything else passes to the in-memory line underneath.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/serial.h"

namespace testsupport {

class KeysDuringOutput : public platform::Port {
 public:
  KeysDuringOutput(std::unique_ptr<platform::Port> line, platform::MemoryPeer& peer)
      : line_(std::move(line)), peer_(peer) {}

  // Once shown has gone out (counted from now), the caller types keys.
  void typewhen(std::string_view shown, std::string_view keys) {
    triggers_.push_back({std::string(shown), std::string(keys)});
    if (triggers_.size() == 1) sent_.clear();
  }

  bool write(std::span<const std::uint8_t> bytes) override {
    const bool ok = line_->write(bytes);
    if (triggers_.empty()) return ok;
    sent_.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    while (!triggers_.empty()) {
      const std::size_t at = sent_.find(triggers_.front().shown);
      if (at == std::string::npos) break;
      peer_.send(triggers_.front().keys);
      sent_.erase(0, at + triggers_.front().shown.size());
      triggers_.pop_front();
    }
    return ok;
  }

  std::size_t read(std::span<std::uint8_t> out) override { return line_->read(out); }
  std::size_t rxwaiting() override { return line_->rxwaiting(); }
  std::size_t peek(std::span<std::uint8_t> out) override { return line_->peek(out); }
  std::size_t txwaiting() override { return line_->txwaiting(); }
  std::size_t txroom() override { return line_->txroom(); }
  bool drain(std::int64_t timeout_ms) override { return line_->drain(timeout_ms); }
  void flushrx() override { line_->flushrx(); }
  void flushtx() override { line_->flushtx(); }
  bool carrier() override { return line_->carrier(); }
  bool ring() override { return line_->ring(); }
  void setdtr(bool on) override { line_->setdtr(on); }
  void setspeed(std::int64_t bps) override { line_->setspeed(bps); }
  int waitfd() override { return line_->waitfd(); }
  platform::TerminalType terminaltype() const override { return line_->terminaltype(); }
  void close() override { line_->close(); }

 private:
  struct Trigger {
    std::string shown;
    std::string keys;
  };
  std::unique_ptr<platform::Port> line_;
  platform::MemoryPeer& peer_;
  std::deque<Trigger> triggers_;
  std::string sent_;
};

}  // namespace testsupport
