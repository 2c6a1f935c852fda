// One message across the exchange, each way: sendmessage offers it with
// "upload" and sends its file by XMODEM; receivemessage takes such a file and
// stores it in a room through the message list's locked cycle.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "board/net/netline.h"
#include "board/systemfiles/recordnumbers.h"

namespace board {
struct Config;
struct Context;
}  // namespace board

namespace board::net {

// What one exchange may still store, and what it did store.
struct ExchangeBudget {
  std::int64_t messagebytes = 0;  // the most one message may have
  std::int64_t bytesleft = 0;     // what the exchange may still store
  int received = 0;               // messages stored
  int sent = 0;                   // messages sent
};

ExchangeBudget exchangebudget(const Config& config);

// The first line of a message that starts its journey here.
std::string postedatline(const Config& config);

// Sends the message file to the peer's room. False when the exchange must end.
bool sendmessage(Context& ctx, NetLine& line, int remoteroom, const std::string& path);

enum class Received { Stored, Skipped, Failed };

// Receives one file and stores it in room as a message by author. A failed
// transfer stores nothing; a message that is too big, over the exchange's
// budget, or that began on this board is received and thrown away (Skipped).
Received receivemessage(Context& ctx, NetLine& line, RoomNumber room, std::int16_t author,
                        ExchangeBudget& budget);

}  // namespace board::net
