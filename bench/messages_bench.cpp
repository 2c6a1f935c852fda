// Time of the new-message scan over a full message list (every slot in use,
// spread over 100 rooms) and of posting one message into it.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench/benchtiming.h"
#include "board/messages/messagelistfile.h"
#include "board/messages/posting.h"
#include "board/messages/readingcall.h"
#include "board/messages/roomcommands.h"
#include "board/messages/roomnumbers.h"
#include "board/messages/roomsfile.h"
#include "board/system/context.h"
#include "platform/console.h"
#include "platform/serial.h"

namespace {

// The number of rooms that get messages. It is not board::kRooms, the size of the board's own room
// list, which the setup loop below uses with its qualifier.
constexpr int kRooms = 100;
// An odd count gives a true middle: after sorting, medianms returns times[10], with ten runs on
// either side.
constexpr int kRuns = 21;

void writebytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace

int main() {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / "qar-messages-bench";
  // Clears what an interrupted earlier run may have left, so the board starts from the files
  // written here.
  fs::remove_all(dir);
  for (const char* sub : {"sys", "msg"}) fs::create_directories(dir / sub);

  board::Context ctx(platform::systemclock(), platform::Console::headless());
  ctx.config.sysdir = (dir / "sys").string();
  ctx.config.msgdir = (dir / "msg").string();
  ctx.config.tempdir = "";
  ctx.config.msgspace = 2000000000;
  std::string source = "items\r\n";
  // Gives every text number from 160 to 720 the same placeholder. An item is its number between
  // the bytes 1 and 2, a line end and the text; the byte 1 added in the call below closes the last
  // one.
  for (int n = 160; n <= 720; ++n) source += "\x01" + std::to_string(n) + "\x02\r\n<item>";
  if (ctx.texts.usesource("TEXT.TXT", source + "\x01", {}, board::TextSinks{})) return 1;
  // Named, not a structured binding: clang before 16 cannot capture those in a lambda.
  auto memorypair = platform::makememorypair();
  auto& port = memorypair.first;
  auto& peer = memorypair.second;
  ctx.term.setport(port.get());
  ctx.term.setremoteonline(true);
  ctx.term.setlinecount(100);
  ctx.user.loaded = true;
  ctx.user.usernumber = board::UserNumber{2};
  ctx.user.name = "Bench Caller";
  ctx.user.record.level = 5;
  ctx.user.syncline();

  // Room 0 keeps its default, as the loop starts at 1.
  for (int room = 1; room < board::kRooms; ++room)
    ctx.system.board.rooms[static_cast<std::size_t>(room)] = board::Room{"Room", 0, 0, ""};
  writebytes(dir / "sys" / "ROOMS.TXT", board::encoderooms(ctx.system.board.rooms));
  board::MessageList& list = ctx.system.board.messages;
  std::vector<int> numbers(kRooms + 1, 0);
  // Deals the messages out to the rooms in turn: slot 0 goes to room 1, slot 99 to room 100, and
  // slot 100 to room 1 again as its message 2. numbers ends up holding the highest message number
  // of each room; its element 0 is unused.
  for (int slot = 0; slot < board::kSlotMask; ++slot) {
    const int room = slot % kRooms + 1;
    list.slots[static_cast<std::size_t>(slot)] = board::MessageEntry{
        3,
        board::MessageNumber{static_cast<std::int16_t>(++numbers[static_cast<std::size_t>(room)])},
        board::RoomNumber{room}, 1};
  }
  list.msgstacktop = board::kSlotMask;  // every slot a ring can hold
  list.msgblocksused = board::kSlotMask;
  const auto bytes = board::encodemessagelist(list);
  // The same list is in memory and on disk, so both agree when startreading runs.
  writebytes(dir / "msg" / "MSGLIST.DAT", std::string(bytes.begin(), bytes.end()));
  board::startreading(ctx);
  // Set after startreading, so these are the pointers the count begins from whatever that call
  // does to them.
  for (auto& pointer : ctx.user.record.lastread)
    pointer = board::MessageNumber{20};  // part of every room read

  int found = 0;
  // The count goes to found, so the printed figure is that of the last run.
  const double scan = bench::medianms(kRuns, [&] { found = board::basenewcount(ctx); });
  // The command moves the caller and may move the pointers, so each run first goes back to room 1
  // and sets the pointers again. No untimed step is passed to medianms, so this preparation is
  // part of the measured time.
  const double gotonew = bench::medianms(kRuns, [&] {
    board::gotoroom(ctx, board::RoomNumber{1});
    // One past the highest number in a room leaves nothing new there.
    for (int room = 1; room < kRooms; ++room)
      ctx.user.record.lastread[static_cast<std::size_t>(room)] = board::MessageNumber{
          static_cast<std::int16_t>(numbers[static_cast<std::size_t>(room)] + 1)};
    // Must follow the loop, which has just marked room 99 as read too.
    ctx.user.record.lastread[99] =
        board::kNoMessage;  // only the floor's last room has new messages
    board::gotonewcommand(ctx, {});
  });
  const double posting = bench::medianms(kRuns, [&] {
    // The whole input is sent ahead, so post finds it waiting; nothing else on this thread could
    // supply it once the call has begun.
    peer->send("A message for the benchmark\r/s\r");
    // A failed post is only reported; its time still enters the median.
    if (board::post(ctx, "Msg\\P") == board::kNoMessage) std::fprintf(stderr, "post failed\n");
    peer->take();
  });
  std::printf("new-message count over a full list, %d rooms: %.2f ms median (%d new)\n", kRooms,
              scan, found);
  std::printf("gotonew up to the last room of the main floor, full list: %.2f ms median\n",
              gotonew);
  std::printf("posting one message into a full list: %.2f ms median\n", posting);
  fs::remove_all(dir);
  return 0;
}
