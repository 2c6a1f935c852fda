/*
 * Runs the board and returns its result as the exit code.
 */
#include "board/system/program.h"

int main(int argc, char** argv) {
  return board::runprogram(argc, argv);
}
