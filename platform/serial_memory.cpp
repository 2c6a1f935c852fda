// The in-memory line: a port and a peer sharing two byte queues under one lock.
// The peer may run in another thread; the port's wait descriptor is an eventfd
// kept readable exactly while the port has something to look at.
//
// A new pair is a call in progress: carrier up, DTR up, no ring, speed 0 until
// the port sets one. As on a modem without carrier, bytes written while carrier
// is down are dropped (the write still succeeds); a writer waiting for room when
// carrier drops or the port closes gets false.
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "platform/serial.h"
#include "platform/uniquefd.h"

namespace platform {
namespace {

struct MemoryLine {
  std::mutex lock;
  std::condition_variable changed;  // tx moved, carrier, close: wakes writers, drain, takewait
  std::string rx;                   // peer to port
  std::string tx;                   // port to peer
  std::size_t tx_capacity = 0;      // 0 = unbounded
  bool carrier = true;
  bool ring = false;
  bool dtr = true;
  std::int64_t speed = 0;
  bool closed = false;
  TerminalType terminal;      // what the peer's client named
  WindowSize window;          // what the peer's client reported of its window
  bool statechanged = false;  // carrier or ring moved since the port last looked
  UniqueFd eventfd;
  bool signalled = false;  // the eventfd counter is non-zero

  MemoryLine() : eventfd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}
  void closefd() { eventfd.reset(); }

  // Called with the lock held after anything that changes what the port would see.
  void updatesignal() {
    const bool want = !closed && (!rx.empty() || statechanged);
    if (want == signalled || !eventfd) return;
    std::uint64_t count = 1;
    if (want) {
      if (::write(eventfd.get(), &count, sizeof count) != sizeof count) return;
    } else {
      if (::read(eventfd.get(), &count, sizeof count) != sizeof count) return;
    }
    signalled = want;
  }

  std::size_t room() const {
    if (tx_capacity == 0) return SIZE_MAX - tx.size();
    return tx.size() < tx_capacity ? tx_capacity - tx.size() : 0;
  }
};

class MemoryPort : public Port {
 public:
  explicit MemoryPort(std::shared_ptr<MemoryLine> line) : line_(std::move(line)) {}
  ~MemoryPort() override { close(); }

  std::size_t read(std::span<std::uint8_t> out) override {
    std::lock_guard guard(line_->lock);
    const std::size_t n = std::min(out.size(), line_->rx.size());
    for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::uint8_t>(line_->rx[i]);
    line_->rx.erase(0, n);
    line_->updatesignal();
    return n;
  }

  std::size_t rxwaiting() override {
    std::lock_guard guard(line_->lock);
    return line_->rx.size();
  }

  std::size_t peek(std::span<std::uint8_t> out) override {
    std::lock_guard guard(line_->lock);
    const std::size_t n = std::min(out.size(), line_->rx.size());
    for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::uint8_t>(line_->rx[i]);
    return n;
  }

  bool write(std::span<const std::uint8_t> bytes) override {
    std::unique_lock guard(line_->lock);
    if (line_->closed) return false;
    if (!line_->carrier) return true;  // nobody on the line: the bytes go nowhere
    std::size_t done = 0;
    while (done < bytes.size()) {
      const std::size_t n = std::min(line_->room(), bytes.size() - done);
      line_->tx.append(reinterpret_cast<const char*>(bytes.data() + done), n);
      done += n;
      if (n > 0) line_->changed.notify_all();
      if (done == bytes.size()) break;
      line_->changed.wait(guard,
                          [&] { return line_->closed || !line_->carrier || line_->room() > 0; });
      if (line_->closed || !line_->carrier) return false;
    }
    return true;
  }

  std::size_t txwaiting() override {
    std::lock_guard guard(line_->lock);
    return line_->tx.size();
  }

  std::size_t txroom() override {
    std::lock_guard guard(line_->lock);
    return line_->room();
  }

  // A negative timeout waits without limit, as the clock's waits do.
  bool drain(std::int64_t timeout_ms) override {
    std::unique_lock guard(line_->lock);
    auto done = [&] { return line_->tx.empty() || line_->closed; };
    if (timeout_ms < 0)
      line_->changed.wait(guard, done);
    else
      line_->changed.wait_for(guard, std::chrono::milliseconds(timeout_ms), done);
    return line_->tx.empty();
  }

  void flushrx() override {
    std::lock_guard guard(line_->lock);
    line_->rx.clear();
    line_->updatesignal();
  }

  void flushtx() override {
    std::lock_guard guard(line_->lock);
    line_->tx.clear();
    line_->changed.notify_all();
  }

  bool carrier() override {
    std::lock_guard guard(line_->lock);
    lookedatstate();
    return line_->carrier && !line_->closed;
  }

  bool ring() override {
    std::lock_guard guard(line_->lock);
    lookedatstate();
    return line_->ring && !line_->closed;
  }

  void setdtr(bool on) override {
    std::lock_guard guard(line_->lock);
    line_->dtr = on;
  }

  void setspeed(std::int64_t bps) override {
    std::lock_guard guard(line_->lock);
    line_->speed = bps;
  }

  int waitfd() override {
    std::lock_guard guard(line_->lock);
    return line_->closed ? -1 : line_->eventfd.get();
  }

  TerminalType terminaltype() const override {
    std::lock_guard guard(line_->lock);
    return line_->terminal;
  }

  WindowSize windowsize() const override {
    std::lock_guard guard(line_->lock);
    return line_->window;
  }

  void close() override {
    std::lock_guard guard(line_->lock);
    if (line_->closed) return;
    line_->closed = true;
    line_->closefd();
    line_->changed.notify_all();
  }

 private:
  // A state change stays signalled until the port has read carrier or ring.
  void lookedatstate() {
    line_->statechanged = false;
    line_->updatesignal();
  }

  std::shared_ptr<MemoryLine> line_;
};

class MemoryPeerEnd : public MemoryPeer {
 public:
  explicit MemoryPeerEnd(std::shared_ptr<MemoryLine> line) : line_(std::move(line)) {}
  // The caller going away is a hang-up: a writer waiting for us must not wait forever.
  ~MemoryPeerEnd() override { setcarrier(false); }

  std::string take() override {
    std::lock_guard guard(line_->lock);
    std::string out;
    out.swap(line_->tx);
    line_->changed.notify_all();
    return out;
  }

  std::string takewait(std::size_t count, std::int64_t timeout_ms) override {
    std::unique_lock guard(line_->lock);
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(std::max<std::int64_t>(timeout_ms, 0));
    std::string out;
    for (;;) {
      const std::size_t n = std::min(count - out.size(), line_->tx.size());
      out.append(line_->tx, 0, n);
      line_->tx.erase(0, n);
      if (n > 0) line_->changed.notify_all();
      if (out.size() == count || line_->closed) return out;
      auto more = [&] { return !line_->tx.empty() || line_->closed; };
      if (timeout_ms < 0)
        line_->changed.wait(guard, more);
      else if (!line_->changed.wait_until(guard, deadline, more))
        return out;
    }
  }

  void send(std::string_view bytes) override {
    std::lock_guard guard(line_->lock);
    if (line_->closed) return;
    line_->rx.append(bytes);
    line_->updatesignal();
  }

  void setcarrier(bool up) override {
    std::lock_guard guard(line_->lock);
    if (line_->carrier == up) return;
    line_->carrier = up;
    line_->statechanged = true;
    line_->updatesignal();
    line_->changed.notify_all();
  }

  void setring(bool on) override {
    std::lock_guard guard(line_->lock);
    if (line_->ring == on) return;
    line_->ring = on;
    line_->statechanged = true;
    line_->updatesignal();
  }

  void setterminaltype(const TerminalType& type) override {
    std::lock_guard guard(line_->lock);
    line_->terminal = type;
    line_->statechanged = true;
    line_->updatesignal();
  }

  void setwindowsize(WindowSize size) override {
    std::lock_guard guard(line_->lock);
    line_->window = size;
  }

  bool dtr() override {
    std::lock_guard guard(line_->lock);
    return line_->dtr;
  }

  std::int64_t speed() override {
    std::lock_guard guard(line_->lock);
    return line_->speed;
  }

 private:
  std::shared_ptr<MemoryLine> line_;
};

}  // namespace

std::pair<std::unique_ptr<Port>, std::unique_ptr<MemoryPeer>> makememorypair(
    std::size_t tx_capacity) {
  auto line = std::make_shared<MemoryLine>();
  line->tx_capacity = tx_capacity;
  return {std::make_unique<MemoryPort>(line), std::make_unique<MemoryPeerEnd>(line)};
}

}  // namespace platform
