// The boards this one exchanges messages with, as BBS.INI's NetPeer lines
// list them: "account[,address,remote account,password[,send rooms[,fetch rooms]]]".
// Rooms are blank-separated, each "N" or "local:remote".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "board/system/config.h"
#include "board/systemfiles/recordnumbers.h"
#include "platform/result.h"

namespace board::net {

// A room here and the number the peer gives the same room.
struct RoomPair {
  RoomNumber local;
  int remote = 0;
};

struct NetPeer {
  int account = 0;              // the peer's account on this board
  std::string address;          // what the modem dials; empty for a peer that only calls us
  int remoteaccount = 0;        // this board's account on the peer
  std::string password;         // of that account; sent only in the log-in line
  std::vector<RoomPair> send;   // rooms sent to the peer
  std::vector<RoomPair> fetch;  // rooms fetched from it
};

// The peer of one NetPeer line; fails with the reason when the line is wrong.
platform::Result<NetPeer> parsenetpeer(std::string_view text);
// Whether account is listed as a peer's account (only those may log on for an exchange).
bool ispeeraccount(const Config& config, int account);

}  // namespace board::net
