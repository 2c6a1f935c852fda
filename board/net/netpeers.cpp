/*
 * Turns the configured peer lines into NetPeer records and checks accounts against them. A line is
 * split at its commas, then its numbers and room lists are checked in turn, and the first wrong
 * one rejects the whole line with a reason. The pieces are views into the line; the text a record
 * keeps is copied.
 */
#include "board/net/netpeers.h"

#include <charconv>
#include <optional>

#include "board/messages/roomaccess.h"
#include "board/users/userfile.h"
#include "platform/asciitext.h"

namespace board::net {
namespace {

// The whole text must be the number: " 12 " gives 12, while "12x", "+5" and an empty text give
// nothing.
std::optional<int> wholenumber(std::string_view text, int min, int max) {
  text = platform::trimblanks(text);
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value < min || value > max) return std::nullopt;
  return value;
}

// Empty fields are kept, so "7,,3" gives three, and even an empty line gives one, which lets
// parsenetpeer read parts[0] unchecked.
std::vector<std::string_view> fields(std::string_view text) {
  std::vector<std::string_view> out;
  for (;;) {
    const std::size_t comma = text.find(',');
    out.push_back(platform::trimblanks(text.substr(0, comma)));
    if (comma == std::string_view::npos) return out;
    text.remove_prefix(comma + 1);
  }
}

// "3 5:12" pairs room 3 with 3 and room 5 with 12. An empty text is an empty list, not a failure;
// "5:" fails.
std::optional<std::vector<RoomPair>> roompairs(std::string_view text) {
  std::vector<RoomPair> pairs;
  while (!(text = platform::trimblanks(text)).empty()) {
    const std::size_t blank = text.find_first_of(" \t");
    const std::string_view word = text.substr(0, blank);
    text.remove_prefix(blank == std::string_view::npos ? text.size() : blank);
    const std::size_t colon = word.find(':');
    auto local = wholenumber(word.substr(0, colon), 1, kLastReachableRoom);
    auto remote = colon == std::string_view::npos
                      ? local
                      : wholenumber(word.substr(colon + 1), 1, kLastReachableRoom);
    if (!local || !remote) return std::nullopt;
    pairs.push_back({RoomNumber{*local}, *remote});
  }
  return pairs;
}

}  // namespace

platform::Result<NetPeer> parsenetpeer(std::string_view text) {
  const std::vector<std::string_view> parts = fields(text);
  NetPeer peer;
  auto account = wholenumber(parts[0], 1, kMaxUsers);
  if (!account) return platform::Failure{"the peer's account number is missing or out of range"};
  peer.account = *account;
  if (parts.size() == 1) return peer;
  // An account alone is complete, but an address has to come with account and password, so lines
  // of two or three fields fail.
  if (parts.size() < 4 || parts[1].empty())
    return platform::Failure{"an address to call needs our account there and its password"};
  peer.address = std::string(parts[1]);
  auto remote = wholenumber(parts[2], 1, kMaxUsers);
  if (!remote) return platform::Failure{"our account number on the peer is out of range"};
  peer.remoteaccount = *remote;
  peer.password = std::string(parts[3]);
  if (parts.size() > 6) return platform::Failure{"too many fields"};
  for (std::size_t i = 4; i < parts.size(); ++i) {
    auto rooms = roompairs(parts[i]);
    if (!rooms) return platform::Failure{"a room is not a number from 1 to 189"};
    (i == 4 ? peer.send : peer.fetch) = *rooms;
  }
  return peer;
}

bool ispeeraccount(const Config& config, int account) {
  for (const std::string& line : config.netpeer) {
    if (line.empty()) continue;
    // A line that does not parse lists nobody: a mistake in its rooms also shuts out its account.
    if (auto peer = parsenetpeer(line); peer && peer->account == account) return true;
  }
  return false;
}

}  // namespace board::net
