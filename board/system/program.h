// qarbbs from start to the end of one call.
#pragma once

namespace board {

int runprogram(int argc, char** argv);

}  // namespace board
