// A board for the message-base commands: a remote call on an in-memory line,
// a headless screen, a fake clock, marked text items and a temporary board
// directory with its room table and message list on disk.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <thread>

#include "board/messages/messagelistfile.h"
#include "board/messages/messagepath.h"
#include "board/messages/readingcall.h"
#include "board/messages/roomnumbers.h"
#include "board/messages/roomsfile.h"
#include "board/system/context.h"
#include "board/systemfiles/sysinfofile.h"
#include "platform/console.h"
#include "platform/serial.h"
#include "tests/board/support/scriptedcall.h"

namespace board::testing {

// Every item shows its number and its values: "<170>", "<172 1-3>".
inline std::string roomtextsource() {
  // These items carry values, so their formats must fit in number and type what the commands pass.
  // Item 199 with 1 and "Room 100" becomes "<199 01 Room 100>", the 01 coming from %.2d.
  const std::map<int, std::string> withvalues = {
      {172, " %d-%d"},   {179, " %d"}, {184, " %d"}, {185, " %d"},    {190, " %d"},
      {199, " %.2d %s"}, {203, " %d"}, {211, " %s"}, {235, " %d %s"}, {237, " %s %d %ld"},
      {246, " %d %s"},   {251, " %s"}, {282, " %d"}, {291, " %d"},    {295, " %s"}};
  std::string source = "test items\r\n";
  // An item starts with \x01, its number and \x02, and its text runs up to the next \x01. That is
  // why the source is closed with one more \x01 at the end.
  auto add = [&source](int n, const std::string& text) {
    source += "\x01" + std::to_string(n) + "\x02\r\n" + text;
  };
  for (int n = 160; n <= 305; ++n) {
    const auto found = withvalues.find(n);
    add(n, "<" + std::to_string(n) + (found == withvalues.end() ? "" : found->second) + ">");
  }
  add(343, "By Anonymous\r\n\r\n");
  // The loop has already given 253, 255 and 256 a marked text. These plain ones come later in the
  // source, and the poll tests count on them, for "by Ann Smith" and for the END that closes a
  // list of choices.
  add(253, "by");
  add(255, "END");
  add(256, "end");
  add(711, "<711>");
  return source + datenameitems() + "\x01";
}

// A fake clock whose sleep can be made real, for nodes that wait on each
// other's locks: the tracked open retries for a time measured on this clock.
class NodeClock : public platform::FakeClock {
 public:
  void sleep(std::int64_t ms) override {
    // The real wait comes on top of the fake one, so other threads get time to run while this
    // clock still moves on by the same ms. Zero and negative times are not waited for.
    if (realsleep && ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    FakeClock::sleep(ms);
  }
  bool realsleep = false;
};

class RoomsTest : public ::testing::Test, protected ScriptedCall {
 protected:
  RoomsTest() : ctx(clock, platform::Console::headless()) {
    namespace fs = std::filesystem;
    // The random number keeps runs at the same time apart, and the test's name tells whose
    // directory it is.
    root = fs::temp_directory_path() /
           ("rooms_" + std::to_string(std::random_device{}()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    for (const char* sub : {"sys", "msg", "text"}) fs::create_directories(root / sub);
    ctx.config.sysdir = (root / "sys").string();
    ctx.config.msgdir = (root / "msg").string();
    ctx.config.textdir = (root / "text").string();
    ctx.config.tempdir = "";
    ctx.logsettings.logfile = (root / "sys" / "log.txt").string();

    attach(ctx);
    // Kept in a member, so the text lives as long as the fixture and not just for this call.
    source = roomtextsource();
    // A value in the result would be an error; an empty one means that the items were taken.
    EXPECT_FALSE(ctx.texts.usesource("TEXT.TXT", source, {}, TextSinks{}).has_value());

    ctx.user.loaded = true;
    ctx.user.usernumber = UserNumber{7};
    ctx.user.name = "Ann Smith";
    ctx.user.record.name = "Ann Smith";
    // Many expected results rest on this 5: a room of level 5 is open to the caller and one of
    // level 6 is not.
    ctx.user.record.level = 5;
    ctx.user.syncline();

    // Rooms count from 1, so entry 0 is left alone. Each room starts with level 0 and no letters,
    // open to everyone.
    for (int room = 1; room < kRooms; ++room) {
      ctx.system.board.rooms[static_cast<std::size_t>(room)] =
          Room{"Room " + std::to_string(room), 0, 0, ""};
    }
    ctx.system.board.rooms[1].name = "Lobby";
    saverooms();
    savelist();
    SysInfo info;
    info.nextuser = 10;
    info.callnumber = 5;
    std::ofstream(root / "sys" / "SYSINFO.TXT", std::ios::binary) << encodesysinfo(info);
    // Comes last, when the caller, the room table and the files are in place, and puts the call on
    // the main floor.
    startreading(ctx);
  }
  ~RoomsTest() override { std::filesystem::remove_all(root); }

  void saverooms() {
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before a command opens it. Tests that change the table in memory call this when the command
    // works from the file.
    std::ofstream(root / "sys" / "ROOMS.TXT", std::ios::binary)
        << encoderooms(ctx.system.board.rooms);
  }
  void savelist() {
    const auto bytes = encodemessagelist(ctx.system.board.messages);
    std::ofstream(root / "msg" / "MSGLIST.DAT", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  // Puts count messages into room, each with its file, as if posted before.
  void addmessages(int room, int count, std::int16_t author = 3) {
    MessageList& list = ctx.system.board.messages;
    for (int i = 0; i < count; ++i) {
      // Numbers run on within each room: the first message of an empty room gets 1, and after
      // three the next gets 4.
      const std::int16_t number =
          static_cast<std::int16_t>(roombounds(list, RoomNumber{room}).highest.value() + 1);
      list.slots[static_cast<std::size_t>(list.msgstacktop)] =
          MessageEntry{author, MessageNumber{number}, RoomNumber{room}, 1};
      // The slots form a ring, and the mask takes the top back to 0 after the last one.
      list.msgstacktop = (list.msgstacktop + 1) & kSlotMask;
      list.msgblocksused += 1;
      writemessage(room, number, "text of " + std::to_string(room) + "/" + std::to_string(number));
    }
    // The list is saved once all entries are in. The current room is then refreshed, since the
    // caller may already be standing in the room that has just been filled.
    savelist();
    refreshroom(ctx);
  }
  void writemessage(int room, int number, const std::string& text) {
    const std::filesystem::path file =
        hostfile(messagefilepath(ctx.config, RoomNumber{room}, MessageNumber{number}));
    // Opening a stream does not create directories, so the one for the message has to be there
    // first.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text << "\r\n";
  }
  static std::filesystem::path hostfile(std::string dospath) {
    // The board builds its paths with backslashes, which a host other than DOS or Windows would
    // take as part of a file name.
    for (char& c : dospath)
      if (c == '\\') c = '/';
    return dospath;
  }
  std::string readfile(const std::string& dospath) {
    // A file that cannot be opened reads as an empty string, so a test for some text in it fails
    // without a crash.
    std::ifstream in(hostfile(dospath), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  MessageList listondisk() {
    std::ifstream in(root / "msg" / "MSGLIST.DAT", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    MessageList list;
    decodemessagelist(bytes, list);
    return list;
  }

  // Must stay above ctx: members are built in the order they are declared, and ctx is built with
  // this clock.
  NodeClock clock;
  Context ctx;
  std::string source;
  std::filesystem::path root;
};

}  // namespace board::testing
