// Arbitrary bytes as any of the shared system files must never crash a
// reader or leave a field longer than it may be or a position off the ring.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "board/messages/adlinesfile.h"
#include "board/messages/messagelistfile.h"
#include "board/messages/roomsfile.h"
#include "board/systemfiles/bbsinfofile.h"
#include "board/systemfiles/sysinfofile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto board = std::make_unique<board::BoardData>();
  board::SysInfo info;
  board::decodesysinfo(bytes, info);
  board::decodebbsinfo(bytes, board->counters, board->gameprices);
  board::decoderooms(bytes, board->rooms, [](std::string_view) {});
  for (const auto& room : board->rooms)
    if (room.name.size() > board::kRoomNameMax ||
        room.accessoptions.size() > board::kAccessOptionsMax)
      std::abort();
  board::decodeborders(bytes, board->borders);
  board::decodesubads(bytes, board->subads);
  for (const auto& ad : board->subads)
    if (ad.size() > board::kAdLineMax) std::abort();
  board::decodemessagelist(bytes, board->messages);
  board::firstdamagedslot(board->messages);
  board::decodemessagelisttext(bytes, board->messages);
  const auto& list = board->messages;
  if (list.msgstackbottom < 0 || list.msgstackbottom > board::kSlotMask || list.msgstacktop < 0 ||
      list.msgstacktop > board::kSlotMask)
    std::abort();
  board::encodemessagelisttext(list);
  return 0;
}
