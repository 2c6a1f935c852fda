// The rings live under one lock shared by the board and the pump. The pump
// blocks in poll on the backend's descriptors and its own eventfd, so a write,
// a flush or a DTR change from the board wakes it at once and nothing spins.
#include "platform/serial_pumped.h"

#include <fcntl.h>

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

namespace platform {
namespace {

// Adds one to the eventfd's counter, which makes it readable. The result can be ignored: the write
// is refused only when the counter is full, and then the descriptor is readable anyway.
void bump(int fd) {
  std::uint64_t one = 1;
  if (fd >= 0) (void)!::write(fd, &one, sizeof one);
}

// One read takes the whole count back to zero, so several bumps collapse into one wake-up. With
// the counter already at zero the non-blocking read returns at once.
void settle(int fd) {
  std::uint64_t count = 0;
  if (fd >= 0) (void)!::read(fd, &count, sizeof count);
}

}  // namespace

// A capacity of 0 is raised to 1, since a ring without room would leave write waiting for ever.
// The pump is not started here because it calls virtual methods the backend has not constructed
// yet.
PumpedPort::PumpedPort(std::size_t tx_capacity)
    : tx_capacity_(std::clamp<std::size_t>(tx_capacity, 1, kTransmitRing)),
      boardfd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)),
      pumpfd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

PumpedPort::~PumpedPort() {
  stoppump();
}

std::int64_t PumpedPort::steadyms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void PumpedPort::startpump() {
  pump_ = std::thread([this] { pumploop(); });
}

// The flags change under lock_ so that waiting writers, drains and flushes see them when notified;
// the bump then gets the pump out of poll. The join runs without lock_, which the pump needs to
// read stopping_. Calling this again is harmless, but never from the pump thread, which cannot
// join itself.
void PumpedPort::stoppump() {
  {
    std::lock_guard guard(lock_);
    stopping_ = true;
    closed_ = true;
    updatesignal();
    changed_.notify_all();
  }
  bump(pumpfd_.get());
  if (pump_.joinable()) pump_.join();
}

// Both rings keep their contents across the stop, so updatesignal raises the board's descriptor
// again if received bytes are still waiting.
void PumpedPort::restartpump() {
  if (pump_.joinable()) return;
  {
    std::lock_guard guard(lock_);
    stopping_ = false;
    closed_ = false;
    updatesignal();
  }
  startpump();
}

void PumpedPort::setblocking(int fd, bool blocking) {
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0) return;
  ::fcntl(fd, F_SETFL, blocking ? flags & ~O_NONBLOCK : flags | O_NONBLOCK);
}

void PumpedPort::pumploop() {
  std::vector<pollfd> polls;
  for (;;) {
    {
      std::lock_guard guard(lock_);
      if (stopping_) return;
    }
    polls.clear();
    polls.push_back(pollfd{pumpfd_.get(), POLLIN, 0});
    std::int64_t timeout = -1;
    {
      std::lock_guard line(line_);
      pollset(polls, timeout);
    }
    // A long timeout is cut to a minute and pollset is then asked again: 90000 ms waits 60000
    // first, and the backend recomputes what is left.
    const int wait = timeout < 0 ? -1 : static_cast<int>(std::min<std::int64_t>(timeout, 60'000));
    const int n = ::poll(polls.data(), polls.size(), wait);
    if (n < 0 && errno != EINTR) polls.resize(1);  // a bad descriptor: let the backend see nothing
    if (polls[0].revents & POLLIN) settle(pumpfd_.get());
    bool flush = false;
    {
      // The flag is read after the wake-up was settled. A flush requested later bumps pumpfd_
      // again, so the next poll returns at once and the request is not lost.
      std::lock_guard guard(lock_);
      if (stopping_) return;
      flush = flushrequested_;
    }
    std::lock_guard line(line_);
    pumpstep(std::span<const pollfd>(polls).subspan(1));
    // The flush comes after pumpstep, so bytes that step delivered are thrown away too.
    if (flush) {
      discardhostinput();
      std::lock_guard guard(lock_);
      rx_.clear();
      flushrequested_ = false;
      updatesignal();
      changed_.notify_all();
    }
  }
}

// Keeps boardfd_ readable exactly while there is something to look at, touching it only on a
// change: the first 3 bytes bump it, 10 more do nothing, and the read that empties the ring
// settles it. Closing settles it as well but leaves attention_ true.
void PumpedPort::updatesignal() {
  const bool want = !closed_ && (!rx_.empty() || statechanged_);
  attention_.store(want || closed_, std::memory_order_relaxed);
  if (want == signalled_) return;
  if (want)
    bump(boardfd_.get());
  else
    settle(boardfd_.get());
  signalled_ = want;
}

std::size_t PumpedPort::read(std::span<std::uint8_t> out) {
  std::lock_guard guard(lock_);
  const std::size_t n = std::min(out.size(), rx_.size());
  std::copy_n(rx_.begin(), n, out.begin());
  rx_.erase(rx_.begin(), rx_.begin() + static_cast<std::ptrdiff_t>(n));
  updatesignal();
  if (n > 0) bump(pumpfd_.get());  // room again: the pump may read the host once more
  return n;
}

std::size_t PumpedPort::peek(std::span<std::uint8_t> out) {
  std::lock_guard guard(lock_);
  const std::size_t n = std::min(out.size(), rx_.size());
  std::copy_n(rx_.begin(), n, out.begin());
  return n;
}

std::size_t PumpedPort::rxwaiting() {
  std::lock_guard guard(lock_);
  return rx_.size();
}

// Blocks until every byte is in the ring or with the host. On false, part of the bytes may already
// have gone.
bool PumpedPort::write(std::span<const std::uint8_t> bytes) {
  std::unique_lock guard(lock_);
  std::size_t done = 0;
  while (done < bytes.size()) {
    if (closed_ || !lineusable()) return false;
    // Bytes may bypass the ring only when nothing older is waiting, or they would overtake it.
    // lock_ is dropped for the call because line_ must be taken first.
    if (tx_.empty() && hostpending_ == 0) {
      const std::size_t most = std::min(bytes.size() - done, kTransmitRing);
      guard.unlock();
      const std::size_t took = passthrough(bytes.subspan(done, most));
      guard.lock();
      done += took;
      if (took > 0) continue;
    }
    // With a capacity of 16 and 40 bytes the host will not take directly, 16 go into the ring and
    // are offered through handover. If that made room the loop goes round again; otherwise the
    // writer sleeps.
    const std::size_t room = tx_capacity_ > tx_.size() ? tx_capacity_ - tx_.size() : 0;
    const std::size_t n = std::min(room, bytes.size() - done);
    tx_.insert(tx_.end(), bytes.begin() + static_cast<std::ptrdiff_t>(done),
               bytes.begin() + static_cast<std::ptrdiff_t>(done + n));
    done += n;
    if (n > 0) {
      guard.unlock();
      handover();
      guard.lock();
    }
    if (done == bytes.size()) break;
    if (n > 0 && tx_.size() < tx_capacity_) continue;  // the host took some: fill again
    // Counted before the wait releases lock_, so consumetx, which notifies only when someone is
    // counted, cannot miss this writer.
    ++writerswaiting_;
    changed_.wait(guard, [&] { return closed_ || !lineusable() || tx_.size() < tx_capacity_; });
    --writerswaiting_;
  }
  return true;
}

void PumpedPort::handover() {
  bool settled = false;
  {
    std::lock_guard line(line_);
    settled = sendwaiting();
  }
  if (!settled) bump(pumpfd_.get());
}

std::size_t PumpedPort::passthrough(std::span<const std::uint8_t> bytes) {
  bool settled = true;
  std::size_t took = 0;
  {
    std::lock_guard line(line_);
    took = sendthrough(bytes, settled);
  }
  if (!settled) bump(pumpfd_.get());
  return took;
}

std::size_t PumpedPort::txwaiting() {
  std::lock_guard guard(lock_);
  return tx_.size() + hostpending_;
}

std::size_t PumpedPort::txroom() {
  std::lock_guard guard(lock_);
  return tx_capacity_ > tx_.size() ? tx_capacity_ - tx_.size() : 0;
}

// A negative timeout waits without limit. The result is checked afresh after the wait, so a line
// that closed with bytes left gives false.
bool PumpedPort::drain(std::int64_t timeout_ms) {
  std::unique_lock guard(lock_);
  auto done = [&] { return (tx_.empty() && hostpending_ == 0) || closed_ || !lineusable(); };
  ++drainwaiting_;
  if (timeout_ms < 0)
    changed_.wait(guard, done);
  else
    changed_.wait_for(guard, std::chrono::milliseconds(timeout_ms), done);
  --drainwaiting_;
  return tx_.empty() && hostpending_ == 0;
}

// The pump owns the host descriptor, so it does the host half of the flush and
// the board waits for it; a pump already stopped has nothing left to discard.
void PumpedPort::flushrx() {
  std::unique_lock guard(lock_);
  rx_.clear();
  updatesignal();
  if (closed_) return;
  flushrequested_ = true;
  bump(pumpfd_.get());
  changed_.wait(guard, [&] { return !flushrequested_ || closed_; });
}

// Empties only the ring; bytes counted in hostpending_ are already with the backend and still go
// out.
void PumpedPort::flushtx() {
  std::lock_guard guard(lock_);
  tx_.clear();
  changed_.notify_all();
}

int PumpedPort::waitfd() {
  std::lock_guard guard(lock_);
  return closed_ ? -1 : boardfd_.get();
}

void PumpedPort::close() {
  stoppump();
}

std::size_t PumpedPort::rxroom() {
  std::lock_guard guard(lock_);
  // deliver may overfill the ring, and the test keeps the unsigned subtraction from wrapping: 300
  // bytes held gives 0 room.
  return rx_.size() < kReceiveRing ? kReceiveRing - rx_.size() : 0;
}

void PumpedPort::deliver(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return;
  std::lock_guard guard(lock_);
  rx_.insert(rx_.end(), bytes.begin(), bytes.end());
  updatesignal();
}

std::size_t PumpedPort::peektx(std::span<std::uint8_t> out) {
  std::lock_guard guard(lock_);
  const std::size_t n = std::min(out.size(), tx_.size());
  std::copy_n(tx_.begin(), n, out.begin());
  return n;
}

void PumpedPort::consumetx(std::size_t count) {
  std::lock_guard guard(lock_);
  // flushtx can empty the ring between peektx and this call, so the count is held to what is still
  // there.
  count = std::min(count, tx_.size());
  tx_.erase(tx_.begin(), tx_.begin() + static_cast<std::ptrdiff_t>(count));
  if (writerswaiting_ > 0 || drainwaiting_ > 0) changed_.notify_all();
}

void PumpedPort::sethostpending(std::size_t count) {
  std::lock_guard guard(lock_);
  if (count == hostpending_) return;
  hostpending_ = count;
  changed_.notify_all();
}

bool PumpedPort::txpending() {
  std::lock_guard guard(lock_);
  return !tx_.empty();
}

void PumpedPort::linechanged() {
  std::lock_guard guard(lock_);
  statechanged_ = true;
  updatesignal();
  changed_.notify_all();
}

TerminalType PumpedPort::terminaltype() const {
  std::lock_guard guard(terminallock_);
  return terminal_;
}

// An unchanged type returns early, so repeated reports do not keep waking the board. terminallock_
// is released before linechanged takes lock_, so the two are not nested.
void PumpedPort::noteterminal(const TerminalType& type) {
  {
    std::lock_guard guard(terminallock_);
    if (terminal_ == type) return;
    terminal_ = type;
  }
  linechanged();
}

// The descriptor stays readable if received bytes are still waiting; only the state change is
// cleared.
void PumpedPort::lookedatstate() {
  std::lock_guard guard(lock_);
  statechanged_ = false;
  updatesignal();
}

void PumpedPort::wakepump() {
  bump(pumpfd_.get());
}

}  // namespace platform
