// Starting an exchange from this board: one peer or every peer with an
// address, from the sysop's menu or from the command line.
#pragma once

#include "board/menu/menucommand.h"

namespace board {
struct Context;
}  // namespace board

namespace board::net {

// Calls NetPeer<index> on the open line and exchanges its rooms. True when
// the exchange ended cleanly; the peer account's mark moves on only then.
bool callpeer(Context& ctx, int index);
// Every peer with an address to call when index is 0. True when all went well.
bool callpeers(Context& ctx, int index);

// netcall [peer]: the sysop starts an exchange from the local console.
void netcallcommand(Context& ctx, const menu::CommandCall& call);

}  // namespace board::net
