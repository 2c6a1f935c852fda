// The calling side of an exchange: dial the peer through the modem, log on
// with the network log-in line, send rooms, fetch rooms.
#pragma once

#include <cstdint>
#include <string_view>

#include "board/net/netline.h"
#include "board/net/netmessage.h"
#include "board/systemfiles/recordnumbers.h"

namespace board {
struct Context;
}  // namespace board

namespace board::net {

// True once the peer answered the log-in with "ready".
bool netdial(Context& ctx, NetLine& line, std::string_view number, int account,
             std::string_view password);

// What the calling side knows of the peer for one exchange.
struct CallingPeer {
  std::int16_t account = 0;   // the peer's account here: the author of what it sends
  std::int32_t fromslot = 0;  // the peer account's newscan mark as a list slot
  std::int32_t seentop = 0;   // the list's top when the exchange began
};

// Sends the local room's new messages to the peer's room. False when the
// exchange must end.
bool netsendroom(Context& ctx, NetLine& line, const CallingPeer& peer, RoomNumber localroom,
                 int remoteroom, ExchangeBudget& budget);
// Asks for the peer's room and stores what comes in the local room.
bool netfetchroom(Context& ctx, NetLine& line, const CallingPeer& peer, RoomNumber localroom,
                  int remoteroom, ExchangeBudget& budget);

}  // namespace board::net
