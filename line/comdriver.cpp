/*
 * Puts a port that may be absent behind calls that work either way. port_ is null until comopen
 * succeeds and again after comclose, and the line operations test it first. Timed reads go round
 * between the receive ring, the carrier and the clock, blocking in idleslice; paced writes drain a
 * full transmit ring first. XmodemLink carries a transfer's abort flag and byte count from call to
 * call.
 */
#include "line/comdriver.h"

#include <algorithm>
#include <array>
#include <vector>

namespace line {
namespace {

constexpr int kFirstPort = 1;

std::span<const std::uint8_t> asbytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

// Rounds a modem speed up to a port speed: 14400 gives 19200, 33600 gives 38400. Speeds up to 9600
// pass unchanged.
std::int64_t portspeedfor(std::int64_t modemspeed) {
  if (modemspeed > 57600) return 115200;
  if (modemspeed >= 38401) return 57600;
  if (modemspeed >= 19201) return 38400;
  if (modemspeed >= 9601) return 19200;
  return modemspeed;
}

ComDriver::ComDriver(PortFactory factory, platform::Clock& clock, ComSettings settings)
    : factory_(std::move(factory)), clock_(clock), settings_(std::move(settings)) {}

ComOpen ComDriver::comopen(int port) {
  if (port_) return ComOpen::AlreadyOpen;
  if (port < kFirstPort || port > platform::kLastComPort) return ComOpen::BadPort;
  openerror_.clear();
  if (factory_) {
    platform::PortResult opened = factory_(port);
    if (opened)
      port_ = std::move(opened).value();
    else
      openerror_ = opened.failure().describe();
  }
  if (!port_) return ComOpen::NoDevice;
  // Both directions are emptied, so bytes from before the open are not taken for this session's.
  port_->flushrx();
  port_->flushtx();
  return ComOpen::Ok;
}

void ComDriver::comclose() {
  if (!port_) return;
  port_->close();
  port_.reset();
}

void ComDriver::comsetspeed(std::int64_t speed) {
  modemspeed_ = speed;
  portspeed_ = portspeedfor(speed);
  // A closed port only has the speed recorded, and comopen does not pass it on, so set the speed
  // after opening. The port is given at least 2, even when portspeed_ is 0.
  if (port_) port_->setspeed(std::max<std::int64_t>(portspeed_, 2));
}

void ComDriver::comwrite(std::uint8_t byte) {
  if (port_) port_->write(std::span<const std::uint8_t>(&byte, 1));
}

void ComDriver::comwritestring(std::string_view text) {
  if (port_) port_->write(asbytes(text));
}

std::uint8_t ComDriver::comread() {
  std::uint8_t byte = 0;
  if (port_) port_->read(std::span<std::uint8_t>(&byte, 1));
  return byte;
}

bool ComDriver::comrxempty() {
  return !port_ || port_->rxwaiting() == 0;
}
bool ComDriver::comtxempty() {
  return !port_ || port_->txwaiting() == 0;
}
bool ComDriver::comtxroom() {
  // A closed port reports room, so a caller waiting for space does not wait forever.
  return !port_ || port_->txroom() > 0;
}
bool ComDriver::comcarrier() {
  return port_ && port_->carrier();
}
bool ComDriver::comring() {
  return port_ && port_->ring();
}

void ComDriver::comdtr(bool on) {
  if (port_) port_->setdtr(on);
}

bool ComDriver::comdrain() {
  if (!port_ || port_->txwaiting() == 0) return true;
  if (port_->drain(settings_.draintimeout_ms)) return true;
  if (settings_.console) settings_.console("Modem write failed!\n");
  return false;
}

void ComDriver::comflushrx() {
  if (port_) port_->flushrx();
}

void ComDriver::comflushtx() {
  if (port_) port_->flushtx();
}

void ComDriver::delayms(std::int64_t ms) {
  clock_.sleep(ms);
}

platform::WaitResult ComDriver::idleslice(std::int64_t deadline, std::span<const int> extra) {
  std::vector<int> fds(extra.begin(), extra.end());
  if (port_) {
    // Bytes already received are reported before any blocking, whatever the descriptors would
    // show.
    if (port_->rxwaiting() > 0) return platform::WaitResult::Ready;
    fds.push_back(port_->waitfd());
  }
  // A deadline already past gives a timeout of 0, not a negative one, which would mean no limit.
  const std::int64_t timeout =
      deadline < 0 ? -1 : std::max<std::int64_t>(deadline - clock_.millis(), 0);
  return clock_.waitreadable(fds, timeout);
}

// Waits in blocking slices up to the deadline; a byte ends it at once.
int ComDriver::timedread(XmodemLink& link, int seconds) {
  const std::int64_t deadline = clock_.millis() + std::int64_t{seconds} * 1000;
  for (;;) {
    // Data is tested before carrier, so bytes that arrived before a hang-up are still delivered.
    // It also comes before the deadline, so 0 seconds still takes a waiting byte.
    if (!comrxempty()) {
      ++link.bytesreceived;
      return comread();
    }
    if (!comcarrier()) {
      if (link.error) link.error("Carrier loss");
      link.abort = true;
      return kComTimedOut;
    }
    if (clock_.millis() >= deadline) return kComTimedOut;
    idleslice(deadline);
  }
}

void ComDriver::pacedwrite(XmodemLink& link, std::uint8_t byte) {
  if (!link.outputallowed) return;
  if (!comtxroom()) comdrain();
  comwrite(byte);
  if (link.bytedelay_ms > 0) delayms(link.bytedelay_ms);
}

void ComDriver::localabortcheck(XmodemLink& link, const std::function<bool()>& localkey) {
  if (localkey && localkey()) link.abort = true;
}

std::uint16_t crc16update(std::uint16_t crc, std::uint8_t byte) {
  // The byte enters at the top and is shifted out high bit first. From crc 0, byte 1 gives 0x0100;
  // seven shifts make 0x8000, and the eighth drops that bit and leaves 0x1021.
  crc = static_cast<std::uint16_t>(crc ^ (std::uint16_t{byte} << 8));
  for (int bit = 0; bit < 8; ++bit)
    crc = static_cast<std::uint16_t>((crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1);
  return crc;
}

std::uint16_t crc16(std::span<const std::uint8_t> bytes) {
  std::uint16_t crc = 0;
  for (std::uint8_t byte : bytes) crc = crc16update(crc, byte);
  return crc;
}

std::uint8_t checksum8(std::span<const std::uint8_t> bytes) {
  std::uint8_t sum = 0;
  // The cast keeps the sum modulo 256: 200 + 100 gives 44.
  for (std::uint8_t byte : bytes) sum = static_cast<std::uint8_t>(sum + byte);
  return sum;
}

std::size_t padxmodemblock(std::span<std::uint8_t, kXmodemBlock> block, std::size_t got) {
  // Keeps the fill's start inside the block. A got of 100 pads bytes 100 to 127, 0 pads the whole
  // block, and 128 or more changes nothing.
  got = std::min(got, kXmodemBlock);
  std::fill(block.begin() + static_cast<std::ptrdiff_t>(got), block.end(), kXmodemPad);
  return kXmodemBlock;
}

}  // namespace line
