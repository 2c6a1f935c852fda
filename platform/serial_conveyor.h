// Moves bytes between one host descriptor and a pumped port, raw or through
// telnet framing. Used only on the pump thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/serial.h"
#include "platform/telnetcodec.h"
#include "platform/uniquefd.h"

namespace platform {

class Conveyor {
 public:
  using Sink = std::function<void(std::span<const std::uint8_t>)>;
  // Framing is absent for a raw line.
  Conveyor(UniqueFd fd, std::optional<TelnetRole> framing, Sink ondata);
  ~Conveyor();
  Conveyor(const Conveyor&) = delete;
  Conveyor& operator=(const Conveyor&) = delete;

  int fd() const { return fd_.get(); }
  bool ended() const { return ended_ || writefailed_; }  // end of file or a hard error
  // Only sending failed: what the far end sent before it went can still be read.
  bool writefailed() const { return writefailed_ && !ended_; }
  std::size_t unsent() const { return out_.size(); }
  // The far end has sent at least one byte (data or telnet negotiation).
  bool heard() const { return heard_; }
  TelnetCodec* telnet() { return codec_.get(); }
  // The window size the far end's telnet client reported (0 when it did not).
  WindowSize windowsize() const {
    return codec_ ? WindowSize{codec_->columns(), codec_->rows()} : WindowSize{};
  }

  // What the far end's telnet client said of its terminal.
  TerminalType terminaltype() const {
    if (!codec_) return {};
    return TerminalType{codec_->terminaltype(), codec_->terminalsettled()};
  }

  // Reads at most limit raw bytes that are waiting; hands the data on.
  void readsome(std::size_t limit);
  // Reads and drops everything the host holds right now.
  void discardwaiting();
  // Frames bytes for sending; they leave with flushout().
  void queue(std::span<const std::uint8_t> data);
  void flushout();
  // Gives up the descriptor without closing it (for a caller handed on).
  UniqueFd release();

 private:
  UniqueFd fd_;
  bool socket_;
  bool ended_ = false;  // the read side is done
  bool writefailed_ = false;
  bool heard_ = false;
  std::unique_ptr<TelnetCodec> codec_;
  Sink ondata_;
  std::vector<std::uint8_t> out_;
};

}  // namespace platform
