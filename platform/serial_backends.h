// The backends openport chooses from; each returns nullptr with a reason.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/serial.h"

namespace platform {

std::unique_ptr<Port> opendeviceport(const std::string& path, std::size_t tx_capacity,
                                     std::string& error);
std::unique_ptr<Port> opendescriptorport(int fd, bool telnet, std::size_t tx_capacity,
                                         std::string& error);
// host may be empty or "*" for every interface.
std::unique_ptr<Port> opentelnetmodem(const std::string& host, int port, std::size_t tx_capacity,
                                      std::string& error, const LineOptions& options = {});
// The modem of the telnet line answering SSH clients; options.sshhostkey is required.
std::unique_ptr<Port> opensshmodem(const std::string& host, int port, std::size_t tx_capacity,
                                   std::string& error, const LineOptions& options);

}  // namespace platform
