/*
 * Supplies the real clock and the one tests move by hand. Both turn epoch seconds into dates
 * through breakdown and look at descriptors with poll, but only the real one lets time pass while
 * it waits.
 */
#include "platform/clock.h"

#include <poll.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <thread>
#include <vector>

namespace platform {
namespace {

LocalTime breakdown(std::time_t t, bool utc) {
  std::tm tm{};
  if (utc)
    gmtime_r(&t, &tm);
  else
    localtime_r(&t, &tm);
  // std::tm counts years from 1900 and months from 0, so 126 and 0 become 2026 and 1.
  return LocalTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                   tm.tm_min,         tm.tm_sec,     tm.tm_wday};
}

class SystemClock : public Clock {
 public:
  std::int64_t millis() override {
    auto d = std::chrono::steady_clock::now() - start_;
    return std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
  }
  LocalTime local() override { return breakdown(std::time(nullptr), false); }
  std::int64_t epochseconds() override { return static_cast<std::int64_t>(std::time(nullptr)); }
  void sleep(std::int64_t ms) override {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }
  WaitResult waitreadable(std::span<const int> fds, std::int64_t timeout_ms) override {
    std::vector<pollfd> polls;
    for (int fd : fds)
      if (fd >= 0) polls.push_back(pollfd{fd, POLLIN, 0});
    // A fixed deadline keeps the total wait right when poll is called several times.
    const std::int64_t deadline = timeout_ms < 0 ? -1 : millis() + timeout_ms;
    for (;;) {
      int wait = -1;
      if (deadline >= 0) {
        std::int64_t left = deadline - millis();
        if (left < 0) left = 0;
        // Poll takes an int, so a long wait runs in slices of at most 1000 seconds; the loop goes
        // round until the deadline.
        wait = static_cast<int>(left > 1'000'000 ? 1'000'000 : left);
      }
      int n = ::poll(polls.data(), polls.size(), wait);
      if (n > 0) return WaitResult::Ready;
      if (n < 0 && errno == EINTR) return WaitResult::Ready;  // let the caller look at flags
      if (deadline >= 0 && millis() >= deadline) return WaitResult::TimedOut;
      // Another poll error would only repeat, so the wait ends instead of spinning.
      if (n < 0) return WaitResult::TimedOut;
    }
  }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace

Clock& systemclock() {
  // Made on the first call, which is where millis() starts counting.
  static SystemClock clock;
  return clock;
}

LocalTime FakeClock::local() {
  return breakdown(static_cast<std::time_t>(epochseconds()), true);
}

WaitResult FakeClock::waitreadable(std::span<const int> fds, std::int64_t timeout_ms) {
  std::vector<pollfd> polls;
  for (int fd : fds)
    if (fd >= 0) polls.push_back(pollfd{fd, POLLIN, 0});
  // A zero timeout looks once without blocking.
  if (!polls.empty() && ::poll(polls.data(), polls.size(), 0) > 0) return WaitResult::Ready;
  // The whole wait passes in one jump; an unlimited wait returns TimedOut with the time unchanged.
  if (timeout_ms > 0) now_ms += timeout_ms;
  return WaitResult::TimedOut;
}

}  // namespace platform
