// Helpers for the line tests: a caller on loopback TCP, and reading what a
// port received until a text shows up. Every wait blocks with a generous limit.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/serial.h"

namespace platform::testing_support {

inline constexpr int kPatienceMs = 5000;

inline std::int64_t nowms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// A loopback port held for one test: bound (never listening) with SO_REUSEPORT,
// so the line under test may listen on it too while no other program running
// in parallel is given the same port.
class PortReservation {
 public:
  PortReservation() : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    const int on = 1;
    ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    ::setsockopt(fd_, SOL_SOCKET, SO_REUSEPORT, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size);
    port = ntohs(address.sin_port);
  }
  ~PortReservation() { ::close(fd_); }
  PortReservation(const PortReservation&) = delete;
  PortReservation& operator=(const PortReservation&) = delete;

  int port = 0;

 private:
  int fd_;
};

inline void writeall(Port& port, std::string_view text) {
  port.write({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

// Reads from the port until got ends with want (or holds it, when anywhere is
// set) or the limit passes; returns everything read.
inline std::string readuntil(Port& port, std::string_view want, bool anywhere = true,
                             int limit_ms = kPatienceMs) {
  std::string got;
  const std::int64_t end = nowms() + limit_ms;
  for (;;) {
    std::vector<std::uint8_t> buffer(port.rxwaiting());
    port.read(buffer);
    got.append(buffer.begin(), buffer.end());
    const bool found = anywhere ? got.find(want) != std::string::npos
                                : got.size() >= want.size() &&
                                      got.compare(got.size() - want.size(), want.size(), want) == 0;
    if (found || nowms() >= end) return got;
    pollfd p{port.waitfd(), POLLIN, 0};
    ::poll(&p, 1, static_cast<int>(std::max<std::int64_t>(end - nowms(), 0)));
  }
}

// Waits until the port's carrier reads as wanted.
inline bool waitcarrier(Port& port, bool want, int limit_ms = kPatienceMs) {
  const std::int64_t end = nowms() + limit_ms;
  while (port.carrier() != want) {
    if (nowms() >= end) return false;
    pollfd p{port.waitfd(), POLLIN, 0};
    ::poll(&p, 1, 50);
    std::vector<std::uint8_t> sink(port.rxwaiting());  // results must not keep the fd readable
    port.read(sink);
  }
  return true;
}

// A caller: one TCP connection to a loopback port.
class Caller {
 public:
  explicit Caller(int port) : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    error_ = connected_ ? 0 : errno;
  }
  ~Caller() { hangup(); }
  Caller(const Caller&) = delete;
  Caller& operator=(const Caller&) = delete;

  bool connected() const { return connected_; }
  int error() const { return error_; }
  void send(std::string_view bytes) { ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
  void hangup() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  // Reads until got holds want or the limit passes.
  std::string readuntil(std::string_view want, int limit_ms = kPatienceMs) {
    const std::int64_t end = nowms() + limit_ms;
    while (received_.find(want) == std::string::npos && nowms() < end) {
      if (!readsome(end)) break;
    }
    return received_;
  }
  // Whether the far end closed the connection within the limit.
  bool waitclosed(int limit_ms = kPatienceMs) {
    const std::int64_t end = nowms() + limit_ms;
    while (nowms() < end)
      if (!readsome(end)) return eof_;
    return false;
  }
  std::string& received() { return received_; }

 private:
  bool readsome(std::int64_t end) {
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(std::max<std::int64_t>(end - nowms(), 0))) <= 0) return true;
    char buffer[4096];
    const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
    if (n <= 0) {
      eof_ = true;
      return false;
    }
    received_.append(buffer, static_cast<std::size_t>(n));
    return true;
  }

  int fd_;
  bool connected_ = false;
  int error_ = 0;
  bool eof_ = false;
  std::string received_;
};

}  // namespace platform::testing_support
