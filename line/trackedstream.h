// A stream opened by trackedopen, with one owner: the tracked close happens
// when the owner goes (or earlier, by close()), on every path out.
#pragma once

#include <cstdio>
#include <memory>

#include "platform/uniquefile.h"

namespace line {

class TrackedFiles;

class TrackedStream {
 public:
  TrackedStream() = default;
  TrackedStream(TrackedStream&&) noexcept = default;
  TrackedStream& operator=(TrackedStream&& other) noexcept;
  ~TrackedStream() { close(); }

  // None when the open failed or the stream was closed. An evicted stream is
  // still here but reaches no file: writes fail, reads see end of file.
  std::FILE* get() const { return state_ ? state_->stream.get() : nullptr; }
  // Reads as its stream wherever a FILE* is wanted, but only from a named
  // handle: the stream of a temporary would be closed before its first use.
  operator std::FILE*() const& { return get(); }
  operator std::FILE*() const&& = delete;

  // Closed by the table to make room for a newer stream.
  bool evicted() const { return state_ && state_->evicted; }
  // The tracked close: true when an open stream's data reached its file.
  // Closing an evicted stream is reported as closing a handle the table does
  // not know. Nothing happens on a handle that holds no stream.
  bool close();

 private:
  friend class TrackedFiles;
  // Kept apart from the handle so that the table's record stays put while
  // the handle moves.
  struct State {
    TrackedFiles* files = nullptr;  // null once the table has gone
    platform::UniqueFile stream;
    bool evicted = false;
  };
  explicit TrackedStream(std::unique_ptr<State> state) : state_(std::move(state)) {}

  std::unique_ptr<State> state_;
};

}  // namespace line
