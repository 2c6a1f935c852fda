// Time as the programs see it: milliseconds since program start, the wall
// clock for dates, and sleeps. Tests swap in a clock they move by hand.
#pragma once

#include <cstdint>
#include <span>

namespace platform {

struct LocalTime {
  int year = 1980;  // four digits
  int month = 1;    // 1..12
  int day = 1;      // 1..31
  int hour = 0;     // 0..23
  int minute = 0;
  int second = 0;
  int weekday = 0;  // 0 = Sunday
};

// Result of waiting on descriptors: which became readable, or none by the deadline.
enum class WaitResult { Ready, TimedOut };

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since the clock was made (program start).
  virtual std::int64_t millis() = 0;
  virtual LocalTime local() = 0;
  // Seconds since the epoch, for seeding and file times.
  virtual std::int64_t epochseconds() = 0;
  virtual void sleep(std::int64_t ms) = 0;
  // Blocks until one of fds is readable or timeout_ms passes (negative = no limit).
  // Descriptors below 0 are ignored. A fake clock advances itself to the deadline.
  virtual WaitResult waitreadable(std::span<const int> fds, std::int64_t timeout_ms) = 0;
};

// The real clock (steady for millis, the host's local time zone for dates).
Clock& systemclock();

// A clock for tests: time moves only by advance(), sleep() and waitreadable() deadlines.
class FakeClock : public Clock {
 public:
  std::int64_t millis() override { return now_ms; }
  LocalTime local() override;
  std::int64_t epochseconds() override { return epoch_base + now_ms / 1000; }
  void sleep(std::int64_t ms) override { now_ms += ms > 0 ? ms : 0; }
  WaitResult waitreadable(std::span<const int> fds, std::int64_t timeout_ms) override;
  void advance(std::int64_t ms) { now_ms += ms; }

  std::int64_t now_ms = 0;
  std::int64_t epoch_base = 1'800'000'000;  // local() breaks this down in UTC
};

}  // namespace platform
