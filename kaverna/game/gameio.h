#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kaverna {

// What the cave game needs from the door runtime: text out, lines in. The
// game never touches the line, the clock or the keyboard itself, so it can be
// played headless in tests.
class GameIO {
 public:
  virtual ~GameIO() = default;
  // To the caller and the local screen; "\n" is a line end.
  virtual void print(std::string_view text) = 0;
  // One typed line without its end, at most max characters.
  virtual std::string readline(std::size_t max) = 0;
  // The runtime is ending the session (time limit, carrier, operator): the
  // game stops asking and returns from the turn it is in.
  virtual bool ending() const = 0;
};

}  // namespace kaverna
