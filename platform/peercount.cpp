/*
 * Counts established TCP connections by reading the kernel's tables line by line. connectionsfrom
 * lays the peer's address out as 32-bit words and picks the IPv4 or IPv6 table; countin then
 * compares state, local port and remote address on each line. The peer's own port plays no part,
 * so several connections from one address add up.
 */
#include "platform/peercount.h"

#include <netinet/in.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "platform/uniquefile.h"

namespace platform {
namespace {

constexpr std::string_view kEstablished = "01";

// The whole text must be hex digits; an empty one fails too.
bool hexword(std::string_view text, std::uint32_t& value) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  return error == std::errc() && end == text.data() + text.size();
}

// "ADDRESS:PORT" as the kernel prints it: the address words in memory order.
bool parseendpoint(std::string_view text, std::array<std::uint32_t, 4>& words, int& count,
                   std::uint32_t& port) {
  const std::size_t colon = text.find(':');
  // A word is eight digits, so the colon stands at 8 for IPv4 and at 32 for IPv6. The upper limit
  // keeps count within the four words.
  if (colon == std::string_view::npos || colon % 8 != 0 || colon == 0 || colon > 32) return false;
  count = static_cast<int>(colon / 8);
  for (int i = 0; i < count; ++i)
    if (!hexword(text.substr(static_cast<std::size_t>(i) * 8, 8),
                 words[static_cast<std::size_t>(i)]))
      return false;
  return hexword(text.substr(colon + 1), port);
}

std::string_view field(std::string_view line, int index) {
  std::size_t at = 0;
  for (int i = 0;; ++i) {
    at = line.find_first_not_of(' ', at);
    if (at == std::string_view::npos) return {};
    // The last field has no space after it; min turns npos into the end of the line.
    const std::size_t end = std::min(line.find(' ', at), line.size());
    if (i == index) return line.substr(at, end - at);
    at = end;
  }
}

int countin(const char* table, const std::array<std::uint32_t, 4>& want, int wantcount,
            int localport) {
  const UniqueFile file(std::fopen(table, "re"));
  if (!file) return -1;
  int found = 0;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, file)) {
    const std::string_view line(buffer, std::strcspn(buffer, "\n"));
    std::array<std::uint32_t, 4> local{}, remote{};
    int localcount = 0, remotecount = 0;
    std::uint32_t lport = 0, rport = 0;
    // The table's heading line drops out here too, as its fourth field is "st".
    if (field(line, 3) != kEstablished) continue;
    if (!parseendpoint(field(line, 1), local, localcount, lport)) continue;
    if (!parseendpoint(field(line, 2), remote, remotecount, rport)) continue;
    if (static_cast<int>(lport) != localport || remotecount != wantcount) continue;
    if (std::equal(want.begin(), want.begin() + wantcount, remote.begin())) ++found;
  }
  return found;
}

}  // namespace

int connectionsfrom(const sockaddr_storage& peer, int localport) {
  std::array<std::uint32_t, 4> words{};
  if (peer.ss_family == AF_INET) {
    const auto& v4 = reinterpret_cast<const sockaddr_in&>(peer);
    std::memcpy(words.data(), &v4.sin_addr, 4);
    return countin("/proc/net/tcp", words, 1, localport);
  }
  // An IPv4 caller on an IPv6 socket has this family as well, with a mapped address that the tcp6
  // table lists.
  if (peer.ss_family == AF_INET6) {
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(peer);
    std::memcpy(words.data(), &v6.sin6_addr, 16);
    return countin("/proc/net/tcp6", words, 4, localport);
  }
  return -1;
}

}  // namespace platform
