// Tracked opening of shared data files: per-file wait-and-retry budgets while
// another node holds a file, the sharing mode chosen by the open mode, a table
// of the streams open now, and the path shown at the top right of the local
// screen while an open waits.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/clock.h"

namespace line {

class TrackedFiles {
 public:
  struct Hooks {
    // Text for the top-right notice (row 0, ending at column 77); empty blanks it.
    std::function<void(std::string_view notice)> shownotice;
    // A message the caller and the log see ("ERROR: Invalid file handle being closed\n").
    std::function<void(std::string_view message)> report;
    // Set by Ctrl-Break while exiting: stop retrying.
    std::function<bool()> breakflag;
    // The system is new (call number below 2, or account 1 made in this run): budgets / 10.
    std::function<bool()> systemnew;
  };

  TrackedFiles(platform::Clock& clock, Hooks hooks);
  // Closes the streams it closed to make room; recorded ones belong to their users.
  ~TrackedFiles();
  TrackedFiles(const TrackedFiles&) = delete;
  TrackedFiles& operator=(const TrackedFiles&) = delete;

  // Opens a DOS path with an fopen mode; none when it cannot be opened within its budget.
  std::FILE* trackedopen(std::string_view path, std::string_view mode);
  // -1 for a null stream; reports an unrecorded stream and closes it anyway.
  int trackedclose(std::FILE* stream);
  // 0 when the file can be opened for reading now, -1 otherwise.
  static int fileexists(std::string_view path);

  // Retry budget in ms for a path and mode, before the new-system division.
  static std::int64_t budget(std::string_view path, std::string_view mode);

  // Streams still recorded (the exit handler closes them).
  const std::vector<std::FILE*>& open() const { return open_; }
  // Closes every recorded stream; false (and stops) when a close fails.
  bool closeall();
  // Whether a stream handed out earlier is still open (a stream closed to make
  // room is invalid afterwards: its users must not write into it).
  bool isopen(std::FILE* stream) const;
  bool leakflag() const { return leak_; }

  static constexpr std::size_t kMaxRecorded = 6;

 private:
  void record(std::FILE* stream);
  void reportunrecorded();

  platform::Clock& clock_;
  Hooks hooks_;
  std::vector<std::FILE*> open_;           // recorded, in opening order
  std::vector<std::FILE*> evicted_;        // closed to make room: dead, but not yet fclosed
  std::unordered_set<std::FILE*> closed_;  // fclosed here, so never fclosed again
  bool leak_ = false;
};

}  // namespace line
