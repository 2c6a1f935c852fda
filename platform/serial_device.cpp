// A serial device (a real modem on /dev/ttyS0 and the like). Raw 8N1 through
// termios; HUPCL off so closing the port for a door leaves DTR up. CLOCAL on:
// the kernel would hang the descriptor up for good when carrier drops, and the
// board still talks to the modem after a call (the hang-up commands), so carrier
// is read from the modem lines instead. They have no descriptor event, so the
// pump looks at them on a short timer and wakes the board when one moved.
#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <utility>

#include "platform/serial_backends.h"
#include "platform/serial_descriptor.h"

namespace platform {
namespace {

constexpr std::int64_t kModemLineLookMs = 100;

// The host speed for a requested one: the nearest standard speed not above it.
speed_t hostspeed(std::int64_t bps) {
  static constexpr std::array<std::pair<std::int64_t, speed_t>, 10> kSpeeds = {{
      {115200, B115200},
      {57600, B57600},
      {38400, B38400},
      {19200, B19200},
      {9600, B9600},
      {4800, B4800},
      {2400, B2400},
      {1200, B1200},
      {600, B600},
      {300, B300},
  }};
  for (auto [value, code] : kSpeeds)
    if (bps >= value) return code;
  return B300;
}

class DevicePort : public DescriptorPort {
 public:
  DevicePort(UniqueFd fd, std::size_t tx_capacity)
      : DescriptorPort(std::move(fd), std::nullopt, tx_capacity, PumpStart::Later) {
    lines_ = modemlines();
    startpump();
  }
  ~DevicePort() override { stoppump(); }

  bool carrier() override {
    lookedatstate();
    return waitfd() >= 0 && (modemlines() & TIOCM_CAR) != 0;
  }
  bool ring() override {
    lookedatstate();
    return waitfd() >= 0 && (modemlines() & TIOCM_RNG) != 0;
  }
  void setdtr(bool on) override {
    int bits = TIOCM_DTR;
    ::ioctl(descriptor(), on ? TIOCMBIS : TIOCMBIC, &bits);
  }
  void setspeed(std::int64_t bps) override {
    termios settings{};
    if (::tcgetattr(descriptor(), &settings) != 0) return;
    ::cfsetispeed(&settings, hostspeed(bps));
    ::cfsetospeed(&settings, hostspeed(bps));
    ::tcsetattr(descriptor(), TCSANOW, &settings);
  }

 protected:
  void pollset(std::vector<pollfd>& polls, std::int64_t& timeout_ms) override {
    DescriptorPort::pollset(polls, timeout_ms);
    timeout_ms = kModemLineLookMs;
  }
  void pumpstep(std::span<const pollfd> polls) override {
    DescriptorPort::pumpstep(polls);
    const int now = modemlines() & (TIOCM_CAR | TIOCM_RNG);
    if (now != lines_.exchange(now)) linechanged();
  }
  void discardhostinput() override {
    ::tcflush(descriptor(), TCIFLUSH);
    DescriptorPort::discardhostinput();
  }
  // A device line stays usable without carrier: the modem takes commands then.
  bool lineusable() override { return true; }

 private:
  int modemlines() {
    int bits = 0;
    if (::ioctl(descriptor(), TIOCMGET, &bits) != 0) return 0;
    return bits & (TIOCM_CAR | TIOCM_RNG);
  }

  std::atomic<int> lines_{0};
};

}  // namespace

PortResult opendeviceport(const std::string& path, std::size_t tx_capacity) {
  UniqueFd device(::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
  const int fd = device.get();
  if (!device) return Failure::fromerrno(path);
  termios settings{};
  if (::tcgetattr(fd, &settings) != 0) return Failure{path + ": not a serial device"};
  ::cfmakeraw(&settings);
  settings.c_cflag &= ~static_cast<tcflag_t>(PARENB | CSTOPB | CSIZE | HUPCL | CRTSCTS);
  settings.c_cflag |= CS8 | CREAD | CLOCAL;
  settings.c_cc[VMIN] = 1;
  settings.c_cc[VTIME] = 0;
  ::cfsetispeed(&settings, B38400);
  ::cfsetospeed(&settings, B38400);
  if (::tcsetattr(fd, TCSANOW, &settings) != 0) return Failure::fromerrno(path);
  return PortResult(std::make_unique<DevicePort>(std::move(device), tx_capacity));
}

}  // namespace platform
