#include "board/program.h"

namespace board {

int runprogram(int, char**) { return 0; }

}  // namespace board
