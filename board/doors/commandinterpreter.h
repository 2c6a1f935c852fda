// The board's command interpreter: qarcmd, installed beside qarbbs. At start
// COMSPEC is set to it, so every command line of the menus, the doors and the
// packers runs through it and never through a host shell.
#pragma once

#include <string>

namespace board {

// Sets COMSPEC to the qarcmd beside the running program; false when there is none
// (COMSPEC is then left as it was).
bool setcommandinterpreter();

// Whether program is the board's own command interpreter (it runs command
// lines only; it is no shell to talk to).
bool iscommandinterpreter(const std::string& program);

}  // namespace board
