// The game's text in and out over the door's line.
#pragma once

#include "kaverna/game/gameio.h"
#include "kaverna/runtime/doorline.h"

namespace kaverna {

class DoorGameIO : public GameIO {
 public:
  explicit DoorGameIO(DoorLine& line) : line_(line) {}
  void print(std::string_view text) override { line_.print(text); }
  std::string readline(std::size_t max) override { return line_.inputline(max); }
  bool ending() const override { return line_.ended() != DoorEnd::None; }

 private:
  DoorLine& line_;
};

}  // namespace kaverna
