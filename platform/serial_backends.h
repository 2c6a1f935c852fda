// The backends openport chooses from; each fails with a reason.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/serial.h"

namespace platform {

PortResult opendeviceport(const std::string& path, std::size_t tx_capacity);
PortResult opendescriptorport(int fd, bool telnet, std::size_t tx_capacity);
// host may be empty or "*" for every interface.
PortResult opentelnetmodem(const std::string& host, int port, std::size_t tx_capacity,
                           const LineOptions& options = {});
// The modem of the telnet line answering SSH clients; options.sshhostkey is required.
PortResult opensshmodem(const std::string& host, int port, std::size_t tx_capacity,
                        const LineOptions& options);

}  // namespace platform
