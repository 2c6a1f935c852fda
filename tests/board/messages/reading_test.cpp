// Reading a room, the new-message scans and how many messages count as new.
#include <gtest/gtest.h>

#include "board/messages/roomcommands.h"
#include "tests/board/messages/roomsfixture.h"

namespace board {
namespace {

using testing::RoomsTest;

// Gives access to both pointers of a room: the one that moves during the call and the one in the
// user's record, where the new-message scans start.
class Reading : public RoomsTest {
 protected:
  std::int16_t callpointer(int room) const {
    return static_cast<std::int16_t>(
        ctx.reading.callpointers[static_cast<std::size_t>(room)].value());
  }
  void setrecordpointer(int room, std::int16_t value) {
    ctx.user.record.lastread[static_cast<std::size_t>(room)] = MessageNumber{value};
  }
};

TEST(FirstNew, FollowsTheRecordPointer) {
  struct Case {
    std::int16_t pointer, lowest, highest, first;
  };
  // The pointer names the next message to read. With 9 as the highest, 10 means that everything is
  // read, while 40 cannot belong to this room as it stands and so starts again at the lowest.
  const Case cases[] = {
      {0, 0, 0, 0},   // an empty room
      {0, 3, 9, 3},   // never read: all new
      {5, 3, 9, 5},   // inside the room
      {10, 3, 9, 0},  // everything read
      {3, 3, 9, 3},   // at the lowest
      {1, 3, 9, 3},   // behind the oldest kept
      {40, 3, 9, 3},  // past the end: the base was renumbered
  };
  platform::FakeClock clock;
  Context ctx(clock, platform::Console::headless());
  for (const Case& c : cases) {
    ctx.user.record.lastread[4] = MessageNumber{c.pointer};
    EXPECT_EQ(firstnew(ctx, RoomNumber{4}, {MessageNumber{c.lowest}, MessageNumber{c.highest}}),
              MessageNumber{c.first})
        << c.pointer;
  }
}

TEST_F(Reading, ReadsOnToTheEndAndMovesTheCallPointer) {
  addmessages(1, 3);
  readmsgcommand(ctx, {.first = "2"});
  const std::string out = sent();
  EXPECT_NE(out.find("<179 2>"), std::string::npos);
  EXPECT_NE(out.find("text of 1/3"), std::string::npos);
  EXPECT_EQ(out.find("text of 1/1"), std::string::npos);
  // Message 3 was the last one shown, so the pointer stands one past it.
  EXPECT_EQ(callpointer(1), 4);
  EXPECT_EQ(ctx.user.record.lastread[1],
            MessageNumber{0});  // the record changes when the call ends
}

TEST_F(Reading, TheRoomsEdgesRefuse) {
  struct Case {
    const char* number;
    const char* item;
  };
  addmessages(1, 3);
  // Text that is no number gets the same answer as a number below or above the room's range.
  for (const Case& c : {Case{"0", "<178>"}, Case{"4", "<178>"}, Case{"x", "<178>"}}) {
    readmsgcommand(ctx, {.first = c.number});
    EXPECT_EQ(sent(), c.item) << c.number;
  }
  // An empty room is refused before the number matters, with an item of its own.
  gotoroom(ctx, RoomNumber{2});
  readmsgcommand(ctx, {.first = "1"});
  EXPECT_EQ(sent(), "<170>");
}

TEST_F(Reading, TypingDigitsAtThePromptJumpsToThatMessage) {
  addmessages(1, 14);
  ctx.user.record.stopaftermessage = 1;
  // The prompt takes the first digit as a single key and then reads the rest of the line, so 1 and
  // 2 together make 12.
  type("1");
  type("2\r");  // the rest of the number
  type("q");    // at the prompt after message 12
  readmsgcommand(ctx, {.first = "1"});
  const std::string out = sent();
  EXPECT_NE(out.find("text of 1/12"), std::string::npos);
  // Message 2 would follow message 1 if the digit had been taken as any other key.
  EXPECT_EQ(out.find("text of 1/2\r"), std::string::npos);
  EXPECT_NE(out.find("<174>"), std::string::npos);
  EXPECT_EQ(callpointer(1), 13);
}

TEST_F(Reading, PromptKeys) {
  struct Case {
    const char* keys;
    const char* shows;
    const char* hides;
  };
  const Case cases[] = {
      {"\r", "text of 1/2", nullptr},  // any other key: the next one
      {"s", "<175>", "text of 1/2"},   // stop
      {"?q", "<177>", "text of 1/2"},  // help, then quit
      {"9\r\r", "<176>", nullptr},     // a number outside the room
  };
  addmessages(1, 2);
  ctx.user.record.stopaftermessage = 1;
  for (const Case& c : cases) {
    // Keys left over from the case before would otherwise answer this one's prompts.
    script.clear();
    // Each key is queued on its own because the prompt reads single keys. In the last case the
    // first return ends the number 9 and the second answers the prompt again.
    for (const char* k = c.keys; *k; ++k) type(std::string(1, *k));
    readmsgcommand(ctx, {.first = "1"});
    redial(ctx);
    const std::string out = sent();
    EXPECT_NE(out.find(c.shows), std::string::npos) << c.keys << out;
    if (c.hides) {
      EXPECT_EQ(out.find(c.hides), std::string::npos) << c.keys;
    }
  }
}

TEST_F(Reading, AMissingFileIsReportedAndReadingGoesOn) {
  addmessages(1, 3);
  // Only the file goes and the entry stays in the list, as it does after a message is deleted.
  std::filesystem::remove(hostfile(messagefilepath(ctx.config, RoomNumber{1}, MessageNumber{2})));
  ctx.user.record.stopaftermessage = 1;
  type("\r");
  readmsgcommand(ctx, {.first = "1"});
  EXPECT_NE(sent().find("text of 1/3"), std::string::npos);
  // The missing message does not hold the pointer back: it ends one past message 3.
  EXPECT_EQ(callpointer(1), 4);
}

TEST_F(Reading, NewscanStartsAtTheRecordsPointer) {
  addmessages(1, 5);
  struct Case {
    std::int16_t pointer;
    std::int16_t readoneold;
    const char* first;
    const char* notshown;
  };
  // readoneold goes back one message, so pointer 4 starts at 3. Pointer 6 is one past the highest,
  // 5, so nothing is new and no text appears.
  const Case cases[] = {
      {4, 0, "text of 1/4", "text of 1/3"},
      {4, 1, "text of 1/3", "text of 1/2"},
      {0, 0, "text of 1/1", nullptr},
      {6, 0, "<711>", "text of"},
  };
  for (const Case& c : cases) {
    // The pointer is set afresh for each case, as each one needs its own starting point in the
    // same room.
    setrecordpointer(1, c.pointer);
    ctx.user.record.readoneold = c.readoneold;
    newscancommand(ctx, {});
    const std::string out = sent();
    EXPECT_NE(out.find(c.first), std::string::npos) << c.pointer;
    if (c.notshown) {
      EXPECT_EQ(out.find(c.notshown), std::string::npos) << c.pointer;
    }
  }
}

TEST_F(Reading, MessagesReadStayNewForTheScansUntilTheCallEnds) {
  addmessages(1, 2);
  newscancommand(ctx, {});
  // This throws away the first scan's output, so the next check sees only what the second scan
  // sends.
  sent();
  newscancommand(ctx, {});
  EXPECT_NE(sent().find("text of 1/1"), std::string::npos);
  // This copies the call's pointers into the record, as at the end of a call. Until then a scan
  // starts from the old record and shows the same messages again.
  storereadingpositions(ctx);
  EXPECT_EQ(ctx.user.record.lastread[1], MessageNumber{3});
  newscancommand(ctx, {});
  EXPECT_EQ(sent(), "<711>");
}

TEST_F(Reading, GotonewStopsAtTheNextRoomWithNewMessages) {
  addmessages(4, 1);
  addmessages(6, 1);
  // Going to a room does not read it, so rooms 4 and 6 keep their new messages throughout. That is
  // why the search down from room 9 still stops at 6.
  gotonewcommand(ctx, {});
  EXPECT_EQ(ctx.reading.room, RoomNumber{4});
  gotonewcommand(ctx, {});
  EXPECT_EQ(ctx.reading.room, RoomNumber{6});
  gotonewcommand(ctx, {});  // nothing above: back to the floor's first room
  EXPECT_EQ(ctx.reading.room, RoomNumber{1});
  gotoroom(ctx, RoomNumber{9});
  ungotonewcommand(ctx, {});
  EXPECT_EQ(ctx.reading.room, RoomNumber{6});
}

TEST_F(Reading, GlobalReadsEveryRoomWithNewMessagesFromHereUp) {
  addmessages(2, 2);
  addmessages(5, 1);
  gotoroom(ctx, RoomNumber{2});
  // One return is needed after each room that has new messages. The empty rooms between them are
  // passed without a prompt.
  type("\r");  // after room 2
  type("\r");  // after room 5
  globalcommand(ctx, {});
  const std::string out = sent();
  EXPECT_NE(out.find("02-Room 2                    [1-2]\r\n"), std::string::npos);
  EXPECT_NE(out.find("03-Room 3                    [<166>]\r\n"), std::string::npos);
  EXPECT_NE(out.find("text of 2/2"), std::string::npos);
  EXPECT_NE(out.find("text of 5/1"), std::string::npos);
  // Room 1 lies below the starting room, so the pass must not reach it.
  EXPECT_EQ(out.find("Lobby"), std::string::npos);
}

TEST_F(Reading, GlobalStopsOnQ) {
  addmessages(2, 1);
  addmessages(5, 1);
  type("q");
  globalcommand(ctx, {});
  const std::string out = sent();
  EXPECT_NE(out.find("<169>"), std::string::npos);
  EXPECT_EQ(out.find("text of 5/1"), std::string::npos);
}

TEST_F(Reading, SetnewscanLeavesExactlyTheNewestAsNew) {
  // The rounds go through rooms 1 to 5 four times, giving each room 20 messages. The newest five
  // of all are the last five in room 5.
  for (int i = 0; i < 20; ++i) addmessages(1 + i % 5, 5);  // 100 messages in five rooms
  setnewscancommand(ctx, {.first = "5"});
  EXPECT_EQ(basenewcount(ctx), 5);
  setnewscancommand(ctx, {.first = "0"});
  EXPECT_EQ(basenewcount(ctx), 0);
  // 101 is more than the 100 messages there are. The refusal leaves the pointers alone, so the
  // unread count below is still 0.
  setnewscancommand(ctx, {.first = "101"});
  EXPECT_EQ(sent(), "<193>");
  // Without an argument the command shows the totals and asks. An empty answer is refused like a
  // number out of range.
  type("\r");
  setnewscancommand(ctx, {});
  const std::string out = sent();
  EXPECT_NE(out.find("Total messages: 100\r\nUnread messages: 0\r\n"), std::string::npos);
  EXPECT_NE(out.find("<193>"), std::string::npos);
}

TEST_F(Reading, AMultiNodeBoardLoadsTheListAgainAfterThreeMinutes) {
  ctx.config.tempdir = (root / "sys").string();
  addmessages(1, 1);
  // Three minutes are 180000 ms, so this is just past the limit. The read below loads the list and
  // starts a new wait.
  clock.now_ms = 180001;
  readmsgcommand(ctx, {.first = "1"});
  sent();
  // Another node posts; the list in memory does not know yet.
  MessageList other = ctx.system.board.messages;
  other.slots[1] = MessageEntry{3, MessageNumber{2}, RoomNumber{1}, 1};
  other.msgstacktop = 2;
  const auto bytes = encodemessagelist(other);
  // The stream is a temporary that closes at the end of this statement, so the whole list is on
  // disk before the next command runs.
  std::ofstream(root / "msg" / "MSGLIST.DAT", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  writemessage(1, 2, "from the other node");
  readmsgcommand(ctx, {.first = "2"});
  // The clock has not moved since the last load, so the list in memory still ends at message 1.
  EXPECT_EQ(sent(), "<178>");
  clock.now_ms += 180001;
  readmsgcommand(ctx, {.first = "2"});
  EXPECT_NE(sent().find("from the other node"), std::string::npos);
}

TEST_F(Reading, AReplyFromThePromptPostsInTheRoomAndReadingGoesOn) {
  addmessages(1, 2);
  ctx.user.record.stopaftermessage = 1;
  // The reply is written at the prompt after message 1. It goes to the end of the room as message
  // 3, and reading goes on with message 2.
  type("e");
  type("my reply\r");
  type("/s\r");
  type("q");  // after message 2
  readmsgcommand(ctx, {.first = "1"});
  const std::string out = sent();
  EXPECT_NE(out.find("<173>"), std::string::npos);
  EXPECT_NE(out.find("text of 1/2"), std::string::npos);
  EXPECT_EQ(listondisk().count(), 3);
  EXPECT_NE(readfile(messagefilepath(ctx.config, RoomNumber{1}, MessageNumber{3})).find("my reply"),
            std::string::npos);
}

}  // namespace
}  // namespace board
