// qarcmd: the board's command interpreter. The board runs "qarcmd /C <line>"
// wherever a DOS board ran its command interpreter; the line's words may
// come as one argument or as many.
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/qarcmd/interpreter.h"

int main(int argc, char** argv) {
  if (argc < 2 || (std::strcmp(argv[1], "/C") != 0 && std::strcmp(argv[1], "/c") != 0)) {
    std::fputs("Usage: qarcmd /C command line\r\n", stderr);
    return 1;
  }
  std::string line;
  for (int i = 2; i < argc; ++i) {
    if (i > 2) line += ' ';
    line += argv[i];
  }
  return qarcmd::runcommandline(line);
}
