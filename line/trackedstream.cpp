/*
 * Closes a handle's stream through its table, or directly once the files pointer is null.
 */
#include "line/trackedstream.h"

#include "line/trackedfiles.h"

namespace line {

TrackedStream& TrackedStream::operator=(TrackedStream&& other) noexcept {
  if (this != &other) {
    close();
    state_ = std::move(other.state_);
  }
  return *this;
}

bool TrackedStream::close() {
  if (!state_ || !state_->stream) return false;
  // Moved out first, so the handle ends up empty whatever the close returns.
  std::unique_ptr<State> state = std::move(state_);
  if (state->files) return state->files->close(*state);
  return state->stream.close();
}

}  // namespace line
