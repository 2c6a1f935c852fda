// XMODEM links for tests and benchmarks: a descriptor (pty master or socket),
// raw or with minimal telnet framing, whose waits can run faster than real time.
#pragma once

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <deque>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "board/transfer/xmodemlink.h"

namespace xmodemtest {

enum class Framing { Raw, Telnet };

inline constexpr std::uint8_t kIac = 0xFF;

// Undoes telnet framing byte by byte: doubled IAC is data, commands are dropped.
class TelnetDecoder {
 public:
  // Appends the data bytes that byte completes to out.
  void feed(std::uint8_t byte, std::string& out) {
    switch (state_) {
      case State::Data:
        if (byte == kIac)
          state_ = State::Command;
        else
          out.push_back(static_cast<char>(byte));
        return;
      case State::Command:
        if (byte == kIac) {
          out.push_back(static_cast<char>(kIac));
          state_ = State::Data;
        } else {
          // WILL, WONT, DO and DONT carry one option byte.
          state_ = byte >= 251 && byte <= 254 ? State::Option : State::Data;
        }
        return;
      case State::Option:
        state_ = State::Data;
        return;
    }
  }

 private:
  enum class State { Data, Command, Option };
  State state_ = State::Data;
};

inline std::string telnetencode(std::span<const std::uint8_t> bytes) {
  std::string out;
  for (std::uint8_t byte : bytes) {
    out.push_back(static_cast<char>(byte));
    if (byte == kIac) out.push_back(static_cast<char>(kIac));
  }
  return out;
}

inline bool writeall(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

class FdLink : public board::XmodemLink {
 public:
  // scale divides every wait: 1 is real time.
  FdLink(int fd, Framing framing, int scale = 1) : timescale(scale), fd_(fd), framing_(framing) {}

  int readbyte(std::int64_t timeout_ms) override {
    if (!filled(timeout_ms / timescale)) return -1;
    const auto byte = static_cast<std::uint8_t>(pending_[taken_++]);
    if (taken_ == pending_.size()) {
      pending_.clear();
      taken_ = 0;
    }
    return byte;
  }
  bool write(std::span<const std::uint8_t> bytes) override {
    if (framing_ == Framing::Telnet) return writeall(fd_, telnetencode(bytes));
    return writeall(fd_,
                    std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }
  void flushinput() override {
    do {
      pending_.clear();
      taken_ = 0;
    } while (filled(0));
  }
  bool carrier() override { return !hungup_; }
  bool localkeywaiting() override {
    std::lock_guard lock(keylock_);
    return !keys_.empty();
  }
  int localgetkey() override {
    std::lock_guard lock(keylock_);
    if (keys_.empty()) return -1;
    const int key = keys_.front();
    keys_.pop_front();
    return key;
  }
  void showlocal(std::string_view text) override {
    std::lock_guard lock(keylock_);
    screen_ += text;
  }
  std::int64_t millis() override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
  void delay(std::int64_t ms) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms / timescale));
  }

  // A key typed at the local keyboard (any thread).
  void typekey(int key) {
    std::lock_guard lock(keylock_);
    keys_.push_back(key);
  }
  std::string screen() {
    std::lock_guard lock(keylock_);
    return screen_;
  }

  int timescale;  // divides every wait: 1 is real time

 private:
  // Waits up to timeout_ms until a data byte is pending.
  bool filled(std::int64_t timeout_ms) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (pending_.empty() && !hungup_) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                            deadline - std::chrono::steady_clock::now())
                            .count();
      pollfd p{fd_, POLLIN, 0};
      const int ready = ::poll(&p, 1, static_cast<int>(left > 0 ? left : 0));
      if (ready == 0) return false;
      if (ready < 0) continue;
      std::uint8_t chunk[4096];
      const ssize_t n = ::read(fd_, chunk, sizeof chunk);
      if (n <= 0) {
        hungup_ = true;  // the far end is gone: no carrier
        break;
      }
      for (ssize_t i = 0; i < n; ++i) {
        if (framing_ == Framing::Telnet)
          decoder_.feed(chunk[i], pending_);
        else
          pending_.push_back(static_cast<char>(chunk[i]));
      }
    }
    return !pending_.empty();
  }

  int fd_;
  Framing framing_;
  std::string pending_;  // data bytes received, from taken_ on not yet read
  std::size_t taken_ = 0;
  TelnetDecoder decoder_;
  bool hungup_ = false;
  std::mutex keylock_;
  std::deque<int> keys_;
  std::string screen_;
};

}  // namespace xmodemtest
