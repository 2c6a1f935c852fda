// One game from start to end, on a line already opened: the resume question,
// the texts, the turns, the final score, the high scores and the save.
#pragma once

#include "kaverna/runtime/doorline.h"
#include "kaverna/runtime/startup.h"
#include "line/guardedheap.h"

namespace kaverna {

// Returns the exit code. The game's buffers come from heap.
int playsession(DoorLine& line, const StartedDoor& door, platform::Clock& clock,
                line::GuardedHeap& heap);

}  // namespace kaverna
