// The answering side of an exchange: after the network log-in the calling
// board asks for rooms ("download"), sends messages ("upload") and leaves
// ("exit"). Runs with the network account logged on.
#pragma once

#include <cstdint>

#include "board/net/netline.h"
#include "board/systemfiles/recordnumbers.h"

namespace board {
struct Context;
struct MessageList;
}  // namespace board

namespace board::net {

enum class ServeEnd { Exit, Silence, LostCarrier, Failed };

struct ServeResult {
  ServeEnd end = ServeEnd::Failed;
  // The message list's top when the exchange began: the account's next
  // newscan mark once it ended with "exit".
  std::int32_t seentop = 0;
};

ServeResult netserve(Context& ctx, NetLine& line);
// After a network log-in: the exchange on the call's line; the account's
// newscan mark moves on only when the peer ended it with "exit".
void serveexchange(Context& ctx);

// The room number after a command word, saturating; 0 when there is none.
int roomargument(std::string_view command, std::size_t wordlength);
// Whether an exchange may use the room: 1 to 189 and in use.
bool exchangeroom(const Context& ctx, RoomNumber room);
// The slot a newscan mark stands for, within the list as it is now.
std::int32_t markslot(const MessageList& list, std::int16_t mark);
// The room's newest number stored before the slot top; none when none.
MessageNumber lastbefore(const MessageList& list, RoomNumber room, std::int32_t from,
                         std::int32_t top);

}  // namespace board::net
