#include "kaverna/runtime/doorport.h"

namespace kaverna {
namespace {

constexpr std::int64_t kDrainMs = 8000;

}  // namespace

platform::PortResult opendoorport(const DoorSession& session) {
  if (session.port == 0) return platform::PortResult(nullptr);
  // NOTE: COM1 to COM4 are the host's first four serial devices unless the board lent its line.
  const std::string device = session.linedevice.empty()
                                 ? "/dev/ttyS" + std::to_string(session.port - 1)
                                 : session.linedevice;
  // A descriptor named by the drop file is taken as named: no QAR_COM<n> replaces it.
  const int comnumber = session.linedevice.empty() ? session.port : 0;
  return platform::openport(device, comnumber);
}

DoorPortCloser::~DoorPortCloser() {
  if (port_ == nullptr) return;
  port_->drain(kDrainMs);
  port_->close();
}

}  // namespace kaverna
