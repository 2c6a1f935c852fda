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
#include "tests/support/forwardingport.h"

namespace testsupport {

class KeysDuringOutput : public ForwardingPort {
 public:
  KeysDuringOutput(std::unique_ptr<platform::Port> line, platform::MemoryPeer& peer)
      : ForwardingPort(std::move(line)), peer_(peer) {}

  // Once shown has gone out (counted from now), the caller types keys.
  void typewhen(std::string_view shown, std::string_view keys) {
    triggers_.push_back({std::string(shown), std::string(keys)});
    if (triggers_.size() == 1) sent_.clear();
  }

  bool write(std::span<const std::uint8_t> bytes) override {
    const bool ok = inner().write(bytes);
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

 private:
  struct Trigger {
    std::string shown;
    std::string keys;
  };
  platform::MemoryPeer& peer_;
  std::deque<Trigger> triggers_;
  std::string sent_;
};

}  // namespace testsupport
