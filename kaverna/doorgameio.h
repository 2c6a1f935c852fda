// The game's text in and out over the door's line.
#pragma once

#include <span>

#include "kaverna/game/gameio.h"
#include "kaverna/runtime/doorline.h"
#include "line/guardedheap.h"

namespace kaverna {

class DoorGameIO : public GameIO {
 public:
  DoorGameIO(DoorLine& line, line::GuardedHeap& heap) : line_(line), heap_(heap) {}
  void print(std::string_view text) override { line_.print(text); }
  // Each typed line is taken into a block of the guarded heap, as the game's
  // buffers are; every allocation counts towards the heap's check.
  std::string readline(std::size_t max) override {
    const line::GuardedBlock block(heap_, max);
    const std::span<char> buffer(reinterpret_cast<char*>(block.bytes().data()),
                                 block.bytes().size());
    return std::string(buffer.data(), line_.inputline(buffer));
  }
  bool ending() const override { return line_.ended() != DoorEnd::None; }

 private:
  DoorLine& line_;
  line::GuardedHeap& heap_;
};

}  // namespace kaverna
