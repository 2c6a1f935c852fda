// The offline packets' work directory and the checks on packet paths.
#pragma once

#include <string>
#include <string_view>

namespace board {
struct Context;
}  // namespace board

namespace board::offline {

// QWKTMP under the current directory, one subdirectory per board process, so
// that two nodes sharing a directory never mix their packets.
std::string workdirectory();
// A packet path from a menu line: relative, no drive, no "..".
bool safepacketpath(std::string_view path);
// Makes the directories a packet path names where they are missing, so a
// packet of the caller's own can live in a directory of its own.
void makepacketdirectories(std::string_view packetpath);
// Runs a pkzip or pkunzip line through the command interpreter; its exit
// code, or -1 when it could not be run.
int runarchiver(Context& ctx, const std::string& line);

}  // namespace board::offline
