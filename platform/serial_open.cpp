/*
 * Turns a device string and a COM number into an open port, or into a Failure with a readable
 * reason. openport settles the transmit buffer size, then lets an inherited descriptor named in
 * the environment win over the device string, whose prefix picks the backend. Both ways of naming
 * a descriptor share one parser and end in opendescriptorport, which takes ownership of the number
 * it is given.
 */
#include <fcntl.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string>

#include "platform/netaddress.h"
#include "platform/serial.h"
#include "platform/serial_backends.h"
#include "platform/serial_descriptor.h"

namespace platform {
namespace {

constexpr std::size_t kMinTransmitBuffer = 16;
constexpr std::size_t kMaxTransmitBuffer = 1024;

// "N" or "N:telnet" after "fd:".
PortResult opendescriptor(std::string_view descriptor, std::size_t txcap) {
  bool telnet = false;
  // "5:telnet" becomes descriptor 5 with telnet framing; a plain "5" has no colon and stays
  // unframed.
  if (const std::size_t colon = descriptor.find(':'); colon != std::string_view::npos) {
    if (descriptor.substr(colon + 1) != "telnet")
      return Failure{"unknown framing: " + std::string(descriptor.substr(colon + 1))};
    telnet = true;
    descriptor = descriptor.substr(0, colon);
  }
  int fd = -1;
  auto [end, problem] =
      std::from_chars(descriptor.data(), descriptor.data() + descriptor.size(), fd);
  // from_chars stops at the first non-digit without an error, so the end check is what refuses
  // "5x"; "-1" parses and falls to the sign check.
  if (descriptor.empty() || problem != std::errc() ||
      end != descriptor.data() + descriptor.size() || fd < 0)
    return Failure{"not a descriptor number: " + std::string(descriptor)};
  return opendescriptorport(fd, telnet, txcap);
}

}  // namespace

PortResult opendescriptorport(int fd, bool telnet, std::size_t tx_capacity) {
  if (::fcntl(fd, F_GETFD) < 0) return Failure{"descriptor " + std::to_string(fd) + " is not open"};
  // The inherited descriptor belongs to this program now; its own children must not get it.
  ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  std::optional<TelnetRole> framing;
  if (telnet) framing = TelnetRole::Inherited;
  return PortResult(std::make_unique<DescriptorPort>(UniqueFd(fd), framing, tx_capacity));
}

PortResult openport(std::string_view device, int comnumber, std::size_t transmitbuffer,
                    const LineOptions& options) {
  const std::size_t txcap = std::clamp(transmitbuffer, kMinTransmitBuffer, kMaxTransmitBuffer);
  const std::string variable = "QAR_COM" + std::to_string(comnumber);
  // An empty variable counts as unset. A malformed one fails the open instead of falling back to
  // device. The value has no "fd:" prefix, as in "5:telnet".
  if (const char* inherited = std::getenv(variable.c_str()); inherited != nullptr && *inherited)
    return opendescriptor(inherited, txcap);
  if (device.starts_with("fd:")) return opendescriptor(device.substr(3), txcap);
  if (device.starts_with("telnet:")) {
    const auto where = parsehostport(device.substr(7));
    if (!where) return Failure{"telnet line needs HOST:PORT: " + std::string(device.substr(7))};
    return opentelnetmodem(where->host, where->port, txcap, options);
  }
  if (device.starts_with("ssh:")) {
    const auto where = parsehostport(device.substr(4));
    if (!where) return Failure{"SSH line needs HOST:PORT: " + std::string(device.substr(4))};
    return opensshmodem(where->host, where->port, txcap, options);
  }
  return opendeviceport(std::string(device), txcap);
}

}  // namespace platform
