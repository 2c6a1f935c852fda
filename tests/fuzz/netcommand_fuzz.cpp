// The exchange's input from a peer board: command lines as the answering
// side reads them, their room numbers, and NetPeer lines from BBS.INI.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "board/net/netline.h"
#include "board/net/netpeers.h"
#include "board/net/netserve.h"
#include "tests/support/xmodemscriptlink.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  xmodemtest::ScriptedLink link;
  link.send(text);
  board::net::NetLine line(link);
  std::string command;
  constexpr std::size_t kMax = 80;
  for (;;) {
    const board::net::LineRead read = line.readline(command, kMax, 20);
    if (command.size() > kMax) __builtin_trap();
    for (char c : command)
      if (c == '\r' || c == '\n' || c == 0 || (static_cast<unsigned char>(c) & 0x80))
        __builtin_trap();
    (void)board::net::roomargument(command, 8);
    if (read == board::net::LineRead::Timeout) break;
  }
  if (!link.written.empty()) __builtin_trap();  // a read never echoes

  if (auto peer = board::net::parsenetpeer(text)) {
    if (peer->account < 1 || peer->account > 32767) __builtin_trap();
    for (const auto& list : {peer->send, peer->fetch})
      for (const board::net::RoomPair& rooms : list)
        if (rooms.local.value() < 1 || rooms.local.value() > 189 || rooms.remote < 1 ||
            rooms.remote > 189)
          __builtin_trap();
  } else if (peer.failure().what.empty()) {
    __builtin_trap();  // a refused line always says why
  }
  return 0;
}
