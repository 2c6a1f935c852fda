// The caller's line around a child program: the port is drained and closed
// with the connection kept, the child inherits it, and afterwards the port is
// opened again on the same call.
#pragma once

#include <string>
#include <vector>

#include "board/systemfiles/recordnumbers.h"
#include "platform/directoryguard.h"
#include "platform/serial.h"

namespace board {

struct Context;

// What closing the port for a child left: the lent connection (none in a
// local session or without a line) and where the board stood.
struct ChildLine {
  platform::LentLine lent;
  platform::DirectoryGuard directory;  // the current directory, to come back to
};

ChildLine closeforchild(Context& ctx);
// Opens the port again, repaints the local screen and the status bar and
// returns to the directory the board was in.
void reopenafterchild(Context& ctx, ChildLine& held);

// The environment entry that tells the child's line driver which descriptor
// COM<n> is: QAR_COM<n>=fd or fd:telnet. None without a lent line.
std::vector<std::string> childlineenvironment(NodeNumber node, const platform::LentLine& lent);

}  // namespace board
