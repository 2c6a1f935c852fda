// One interface for every kind of line a COM port can stand for: a serial
// device, the telnet line with its built-in modem, an inherited descriptor, and
// an in-memory pair for tests. The board's line driver works only through it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "platform/result.h"

namespace platform {

// A connection handed to a child program: the descriptor it inherits and
// whether it carries telnet framing. fd is -1 when there is nothing to lend.
struct LentLine {
  int fd = -1;
  bool telnet = false;
};

// The caller's terminal size as the far end reported it; 0 when never said.
struct WindowSize {
  int columns = 0;
  int rows = 0;
  bool operator==(const WindowSize&) const = default;
};

// The terminal type the caller's client named (telnet's terminal type). While
// the client may still answer the board's question, settled is false; a line
// that cannot tell (a serial device, a client that refused) is settled with no name.
struct TerminalType {
  std::string name;
  bool settled = true;
  bool operator==(const TerminalType&) const = default;
};

class Port {
 public:
  virtual ~Port() = default;

  // Takes up to out.size() received bytes without waiting; returns how many.
  virtual std::size_t read(std::span<std::uint8_t> out) = 0;
  // Bytes received and not yet read.
  virtual std::size_t rxwaiting() = 0;
  // Copies up to out.size() received bytes without taking them; returns how many.
  virtual std::size_t peek(std::span<std::uint8_t> out) = 0;
  // Queues bytes for sending; waits (blocking, never spinning) while the transmit
  // ring is full. Returns false when the line is gone (nothing more can be sent).
  virtual bool write(std::span<const std::uint8_t> bytes) = 0;
  // Bytes queued and not yet handed to the host.
  virtual std::size_t txwaiting() = 0;
  // Free room in the transmit ring.
  virtual std::size_t txroom() = 0;
  // Waits until the transmit ring is empty or timeout_ms passes; false on time-out.
  virtual bool drain(std::int64_t timeout_ms) = 0;
  // Throws away waiting bytes (and what the host holds for them).
  virtual void flushrx() = 0;
  virtual void flushtx() = 0;

  virtual bool carrier() = 0;
  virtual bool ring() = 0;
  virtual void setdtr(bool on) = 0;
  virtual void setspeed(std::int64_t bps) = 0;
  // Becomes readable when received bytes are waiting or the line changed state.
  virtual int waitfd() = 0;
  // A cheap look, without locks or system calls, whether received bytes or a
  // change of the line may be waiting; false means read() and carrier() would
  // tell nothing new. Writers of long texts ask it between characters.
  virtual bool attention() { return true; }
  // The modem is this program's own (the telnet line): a connect is whole when
  // CONNECT is reported, with no carrier to settle after it.
  virtual bool builtinmodem() const { return false; }
  // The window size the caller's telnet client sent (window size option).
  virtual WindowSize windowsize() const { return {}; }
  virtual TerminalType terminaltype() const { return {}; }
  virtual void close() = 0;
  // Closing for a child program: stops moving bytes (drain first) and lends the
  // connection, which stays up; nothing is read or sent until takeback(). The
  // descriptor stays this port's own.
  virtual LentLine lend() { return {}; }
  // Opening again after the child: the same call carries on where it was.
  virtual void takeback() {}
  // The program is ready to act on a ring at once (or no longer is). A line
  // shared with other nodes takes callers only while it is; one that is not
  // keeps a caller it already holds until it is.
  virtual void setanswering(bool /*on*/) {}
  // Closing just before the program starts itself again: a line that is the
  // only one of its address still listening keeps its listener and the
  // callers it holds open for the new program, which answers them once ready.
  virtual void closeforrestart() { close(); }
};

// How a telnet line treats its callers.
struct LineOptions {
  // An answered caller who has sent nothing at all by then is hung up on; 0 = never.
  std::int64_t silencelimitms = 0;
  // Connections at once from one address on this port, the rest hear the busy line; 0 = any.
  int peraddresscap = 0;
  std::string busytext = "All lines are busy. Please call again in a few minutes.";
  // Whether the line takes callers before the first setanswering(true).
  bool answeratopen = true;
  // The SSH line's host key file, made there on first use.
  std::string sshhostkey;
};

// The far end of an in-memory pair: what a test uses to play the caller.
class MemoryPeer {
 public:
  virtual ~MemoryPeer() = default;
  // Bytes the port side wrote, taken out.
  virtual std::string take() = 0;
  // Takes bytes as the port writes them until count were taken or timeout_ms
  // passes (negative: no limit); returns what it took. For a peer in its own thread.
  virtual std::string takewait(std::size_t count, std::int64_t timeout_ms) = 0;
  // Bytes for the port side to read.
  virtual void send(std::string_view bytes) = 0;
  virtual void setcarrier(bool up) = 0;
  virtual void setring(bool on) = 0;
  // What the peer's client says of its terminal (a telnet terminal type).
  virtual void setterminaltype(const TerminalType& type) = 0;
  // The window size the peer's client reports (telnet's NAWS), at any time.
  virtual void setwindowsize(WindowSize size) = 0;
  virtual bool dtr() = 0;
  virtual std::int64_t speed() = 0;
};

// An in-memory line: the port and the peer that drives it. tx_capacity bounds
// the port's transmit ring (writes beyond it wait until the peer takes bytes;
// 0 = unbounded, which single-threaded tests want).
std::pair<std::unique_ptr<Port>, std::unique_ptr<MemoryPeer>> makememorypair(
    std::size_t tx_capacity = 0);

inline constexpr std::size_t kDefaultTransmitBuffer = 128;

// COM1 to COM4 are the classic ports; a board of many nodes names more.
inline constexpr int kLastComPort = 99;

// Opens the line COM<comnumber> stands for: "telnet:HOST:PORT" (the telnet line
// with its modem), "ssh:HOST:PORT" (the same modem answering SSH clients),
// "fd:N" or "fd:N:telnet" (an inherited connection), otherwise
// a serial device path. QAR_COM<comnumber> in the environment ("N" or
// "N:telnet") wins over device, so a child finds the line its parent handed on.
// transmitbuffer bounds the transmit ring (16..1024). Fails with a reason.
using PortResult = Result<std::unique_ptr<Port>>;
PortResult openport(std::string_view device, int comnumber,
                    std::size_t transmitbuffer = kDefaultTransmitBuffer,
                    const LineOptions& options = {});

}  // namespace platform
