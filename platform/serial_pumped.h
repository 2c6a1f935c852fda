// The shared half of every host-backed port: the receive and transmit rings,
// the board's wait descriptor, and the pump thread that stands in for the UART
// interrupt. A backend says which descriptors the pump watches and what it
// does with them; everything it shares with the board goes through this class.
//
// A backend's own state is guarded by the line lock: the pump holds it while it
// looks at the line, and a writer holds it while it hands the transmit ring to
// the host itself. Waking the pump for every ring's worth of bytes costs far
// more than the bytes, so output moves on the writer's thread whenever the
// host takes it; the pump sends only what the host held back.
#pragma once

#include <poll.h>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include "platform/serial.h"
#include "platform/uniquefd.h"

namespace platform {

inline constexpr std::size_t kReceiveRing = 256;
inline constexpr std::size_t kTransmitRing = 1024;

class PumpedPort : public Port {
 public:
  explicit PumpedPort(std::size_t tx_capacity);
  ~PumpedPort() override;

  std::size_t read(std::span<std::uint8_t> out) override;
  bool attention() override { return attention_.load(std::memory_order_relaxed); }
  std::size_t rxwaiting() override;
  std::size_t peek(std::span<std::uint8_t> out) override;
  bool write(std::span<const std::uint8_t> bytes) override;
  std::size_t txwaiting() override;
  std::size_t txroom() override;
  bool drain(std::int64_t timeout_ms) override;
  void flushrx() override;
  void flushtx() override;
  int waitfd() override;
  void close() override;
  TerminalType terminaltype() const override;
  WindowSize windowsize() const override {
    return {windowcolumns_.load(std::memory_order_relaxed),
            windowrows_.load(std::memory_order_relaxed)};
  }

 protected:
  // Starts the pump; a backend calls it last in its constructor.
  void startpump();
  // Stops and joins the pump; a backend calls it first in its destructor and close().
  void stoppump();
  // Starts a pump that stoppump() stopped (a line taken back from a child).
  void restartpump();
  // A lent descriptor is blocking, as a child program expects its line; the
  // pump wants it non-blocking again when it takes it back.
  static void setblocking(int fd, bool blocking);

  // Pump side. Adds the backend's descriptors; may lower timeout_ms (-1: none).
  virtual void pollset(std::vector<pollfd>& polls, std::int64_t& timeout_ms) = 0;
  // Called after every wake-up with the descriptors pollset added (same order).
  virtual void pumpstep(std::span<const pollfd> polls) = 0;
  // Moves what the transmit ring holds towards the host as far as the host
  // takes it now. Runs with the line lock held, on the pump or on a writer.
  // False when the pump must look again: bytes the host refused, a timer
  // started, the line's state moved.
  virtual bool sendwaiting() = 0;
  // With the transmit ring empty, hands bytes straight to the host when the line
  // can take them as data now; returns how many it took (0: they go through the
  // ring). Runs with the line lock held, on a writer; settled as sendwaiting's result.
  virtual std::size_t sendthrough(std::span<const std::uint8_t> bytes, bool& settled) = 0;
  // Reads and throws away what the host holds for the receive side right now.
  virtual void discardhostinput() = 0;
  // Whether the line can still carry bytes; writers give up when it cannot.
  virtual bool lineusable() = 0;

  // Pump-side access to the rings.
  std::size_t rxroom();
  void deliver(std::span<const std::uint8_t> bytes);  // never drops: may exceed the ring
  std::size_t peektx(std::span<std::uint8_t> out);
  void consumetx(std::size_t count);
  // Bytes taken from the ring but not yet accepted by the host; drain waits for them.
  void sethostpending(std::size_t count);
  bool txpending();
  void linechanged();  // carrier or ring moved: wake the board
  // Pump side: the caller's window size as the line last reported it.
  void notewindow(WindowSize size) {
    windowcolumns_.store(size.columns, std::memory_order_relaxed);
    windowrows_.store(size.rows, std::memory_order_relaxed);
  }
  // Pump side: what the line has learnt of the caller's terminal; the board
  // is woken when it changes.
  void noteterminal(const TerminalType& type);
  // Board side: carrier or ring was read, so the change stops signalling.
  void lookedatstate();
  // Board side: make the pump look again (DTR moved, a setting changed).
  void wakepump();
  static std::int64_t steadyms();

 private:
  void pumploop();
  void handover();  // a writer's turn at sendwaiting, without lock_ held
  std::size_t passthrough(std::span<const std::uint8_t> bytes);  // and at sendthrough
  void updatesignal();                                           // with lock_ held
  void clearpumpwake();

  std::mutex line_;  // the backend's state; taken before lock_, never after
  std::mutex lock_;
  std::condition_variable changed_;
  std::deque<std::uint8_t> rx_;
  std::deque<std::uint8_t> tx_;
  std::size_t tx_capacity_;
  std::size_t hostpending_ = 0;
  bool statechanged_ = false;
  bool signalled_ = false;
  std::atomic<bool> attention_{true};
  std::atomic<int> windowcolumns_{0};
  std::atomic<int> windowrows_{0};
  mutable std::mutex terminallock_;
  TerminalType terminal_;   // under terminallock_
  int writerswaiting_ = 0;  // board threads waiting for room in the transmit ring
  int drainwaiting_ = 0;    // and for it to empty
  bool flushrequested_ = false;
  bool stopping_ = false;
  bool closed_ = false;
  UniqueFd boardfd_;  // eventfd the board waits on
  UniqueFd pumpfd_;   // eventfd that wakes the pump
  std::thread pump_;
};

}  // namespace platform
