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
#include <vector>

#include "line/trackedstream.h"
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
  // Streams still open belong to their handles, which close them untracked from here on.
  ~TrackedFiles();
  TrackedFiles(const TrackedFiles&) = delete;
  TrackedFiles& operator=(const TrackedFiles&) = delete;

  // Opens a DOS path with an fopen mode; none when it cannot be opened within its budget.
  TrackedStream trackedopen(std::string_view path, std::string_view mode);
  // 0 when the file can be opened for reading now, -1 otherwise.
  static int fileexists(std::string_view path);

  // Retry budget in ms for a path and mode, before the new-system division.
  static std::int64_t budget(std::string_view path, std::string_view mode);

  // Streams recorded now, in opening order (evicted ones are not).
  std::vector<std::FILE*> open() const;
  // The exit handler's close of every stream still open, evicted ones too;
  // false (and stops) when the close of a recorded one fails. Their handles
  // then hold nothing.
  bool closeall();
  bool leakflag() const { return leak_; }

  static constexpr std::size_t kMaxRecorded = 6;

 private:
  friend class TrackedStream;
  using State = TrackedStream::State;

  TrackedStream record(platform::UniqueFile stream);
  // The close of a handle's stream, recorded or evicted.
  bool close(State& state);
  void forget(const State& state);
  void reportunrecorded();

  platform::Clock& clock_;
  Hooks hooks_;
  // Every stream handed out and not yet closed, in opening order; an evicted
  // one stays until its handle closes it.
  std::vector<State*> streams_;
  bool leak_ = false;
};

}  // namespace line
