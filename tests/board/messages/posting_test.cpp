// Posting public messages and the limits of the message base.
#include <gtest/gtest.h>

#include "board/messages/makespace.h"
#include "board/messages/messagelistops.h"
#include "board/messages/posting.h"
#include "board/messages/roomcommands.h"
#include "board/messages/storemessage.h"
#include "platform/dosfile.h"
#include "tests/board/messages/roomsfixture.h"

namespace board {
namespace {

using testing::RoomsTest;

class Posting : public RoomsTest {
 protected:
  // The line /s ends the edit and saves the message. The keys must be queued before post is
  // called, since post reads them as it runs.
  void typemessage(std::string_view text) {
    type(std::string(text) + "\r");
    type("/s\r");
  }
};

TEST_F(Posting, StoresTheFileAndTheListEntry) {
  // A pointer names the next message to read. The room is still empty, so having read everything
  // means 0 + 1.
  ctx.reading.callpointers[1] = MessageNumber{1};  // everything read
  typemessage("Hello room");
  EXPECT_EQ(post(ctx, "Msg\\P"), MessageNumber{1});
  typemessage("Second");
  EXPECT_EQ(post(ctx, "Msg\\P"), MessageNumber{2});
  const MessageList list = listondisk();
  ASSERT_EQ(list.count(), 2);
  // The second post lands in slot 1 with the caller's number 7 as author. Its short text still
  // takes one block.
  EXPECT_EQ(list.slots[1], (MessageEntry{7, MessageNumber{2}, RoomNumber{1}, 1}));
  const std::string file = readfile(messagefilepath(ctx.config, RoomNumber{1}, MessageNumber{2}));
  EXPECT_EQ(file.find("By Ann Smith  7\r\n"), 0u);
  EXPECT_NE(file.find("\r\n\r\nSecond\r\n"), std::string::npos);
  EXPECT_EQ(ctx.reading.highest, MessageNumber{2});
  EXPECT_EQ(ctx.user.record.posts, 2);
  // The caller's own message does not count as new to the caller.
  EXPECT_EQ(ctx.reading.callpointers[1], MessageNumber{3});
}

TEST_F(Posting, AnonymousMessagesEarnNothing) {
  ctx.config.paycreditsforposting = 1;
  typemessage("psst");
  // The path ending in Y makes this post anonymous, while P in the other tests posts under the
  // caller's name.
  EXPECT_EQ(post(ctx, "Msg\\Y"), MessageNumber{1});
  EXPECT_EQ(listondisk().slots[0].author, kAnonymousAuthor);
  EXPECT_EQ(
      readfile(messagefilepath(ctx.config, RoomNumber{1}, MessageNumber{1})).find("By Anonymous"),
      0u);
  // Credits are switched on here, so the zeros come from the post being anonymous and not from the
  // settings.
  EXPECT_EQ(ctx.user.record.posts, 0);
  EXPECT_EQ(ctx.user.record.delayedcredits2, 0);
}

TEST_F(Posting, CreditsAndRefundedTime) {
  ctx.config.paycreditsforposting = 1;
  ctx.config.refundpostingtime = 1;
  ctx.term.startcallclock(0);
  type(std::string(100, 'x') + "\r");
  script.push_back("/s\r");
  // This replaces the idle hook so that each line typed costs a second of the fake clock. When the
  // script runs out the carrier drops, so an edit that still wants input ends instead of waiting
  // for ever.
  ctx.term.hooks().idle = [this] {
    clock.now_ms += 1000;  // the caller takes a second over every line
    if (script.empty()) {
      peer->setcarrier(false);
      return;
    }
    peer->send(script.front());
    script.pop_front();
  };
  ASSERT_EQ(post(ctx, "Msg\\P"), MessageNumber{1});
  const std::int64_t size = ctx.user.record.charsposted;
  EXPECT_GT(size, 100);
  // Whole lines of 80 characters earn 25 credits each and the rest is lost: a size of 250 would
  // give 3 * 25 = 75.
  EXPECT_EQ(ctx.user.record.delayedcredits2, size / 80 * 25);
  // Time is refunded by moving the start of the call forward. It was 0, and two lines at one
  // second each bring it to at least 2000 ms.
  EXPECT_GE(ctx.term.callstartms(), 2000);
}

TEST_F(Posting, AnAbortedEditStoresNothing) {
  type("text\r");
  // /a asks to abort and the y that follows confirms it. Post then returns 0, which is not a
  // message number.
  type("/a\r");
  type("y");
  EXPECT_EQ(post(ctx, "Msg\\P"), MessageNumber{0});
  EXPECT_EQ(listondisk().count(), 0);
  EXPECT_EQ(ctx.user.record.posts, 0);
}

TEST_F(Posting, BlocksOfAMessage) {
  struct Case {
    std::int64_t size, blocks;
  };
  // The count is size / 2048 + 1, so an exact multiple takes a further block: 2047 gives 1 and
  // 2048 gives 2. The last case gives 127, the most an entry may hold.
  for (const Case& c : {Case{0, 1}, Case{2047, 1}, Case{2048, 2}, Case{127 * 2048 - 1, 127}})
    EXPECT_EQ(blocksfor(ctx, c.size), c.blocks) << c.size;
}

TEST_F(Posting, RefusesWhatTheListEntryCannotHold) {
  // 127 * 2048 bytes would need 128 blocks, one more than an entry can hold.
  EXPECT_EQ(addmessage(ctx, RoomNumber{1}, 127 * 2048, 7).refusal, StoreRefusal::TooLong);
  MessageList& list = ctx.system.board.messages;
  // The room's highest number is already the largest 16-bit value, so there is no next number to
  // give. The count of 1 at the end shows that neither refusal left an entry.
  list.slots[0] = MessageEntry{7, MessageNumber{INT16_MAX}, RoomNumber{4}, 1};
  list.msgstacktop = 1;
  savelist();
  EXPECT_EQ(addmessage(ctx, RoomNumber{4}, 10, 7).refusal, StoreRefusal::RoomFull);
  EXPECT_EQ(listondisk().count(), 1);
}

TEST_F(Posting, TheOldestLeavesAndAnEmptiedRoomStartsAgainAtOne) {
  // There is room for three blocks and the three messages fill it, so the next one stored pushes
  // out the oldest, the only message in room 5.
  ctx.config.msgspace = 3 * 2048;
  addmessages(5, 1);
  addmessages(1, 2);
  ASSERT_TRUE(std::filesystem::exists(hostfile(roomdirectory(ctx.config, RoomNumber{5}))));
  EXPECT_EQ(storemessage(ctx, RoomNumber{1}, 10, 7), MessageNumber{3});
  EXPECT_FALSE(std::filesystem::exists(
      hostfile(messagefilepath(ctx.config, RoomNumber{5}, MessageNumber{1}))));
  EXPECT_FALSE(std::filesystem::exists(hostfile(roomdirectory(ctx.config, RoomNumber{5}))));
  // Room 5 has no entry left, so its numbering begins again at 1. Storing it pushes out another
  // message from room 1.
  EXPECT_EQ(storemessage(ctx, RoomNumber{5}, 10, 0), MessageNumber{1});
  // The author was given as 0, which is stored as kUnknownAuthor. Slot 4 is right because five
  // entries have been pushed since slot 0, and dropping old ones moves only the bottom.
  EXPECT_EQ(ctx.system.board.messages.slots[4].author, kUnknownAuthor);
}

// A disk filled by other files: dropping every message would not free enough,
// so the post is refused and the message base stays as it was.
TEST_F(Posting, ADiskFullOfOtherFilesRefusesThePostAndKeepsEveryMessage) {
  for (const char* text : {"one", "two"}) {
    typemessage(text);
    ASSERT_GT(post(ctx, "Msg\\P"), MessageNumber{0});
  }
  const std::int16_t posts = ctx.user.record.posts;
  const std::int32_t chars = ctx.user.record.charsposted;
  platform::setdiskspaceprobe([](std::string_view) {
    // Three blocks are missing, but the two messages would free only two. Dropping them would lose
    // messages without making room.
    return platform::DiskSpace{kFreeSpaceGoal - 3 * 2048, 4096};
  });
  typemessage("three");
  EXPECT_EQ(post(ctx, "Msg\\P"), MessageNumber{0});
  // The probe is set for the whole process, so it is taken away again before anything else can
  // meet the false disk size.
  platform::setdiskspaceprobe({});
  EXPECT_NE(sent().find("The disk is too full to store your message"), std::string::npos);
  const MessageList list = listondisk();
  EXPECT_EQ(list.count(), 2);
  EXPECT_EQ(list.msgblocksused, 2);
  for (int n : {1, 2})
    EXPECT_TRUE(std::filesystem::exists(
        hostfile(messagefilepath(ctx.config, RoomNumber{1}, MessageNumber{n}))))
        << n;
  EXPECT_FALSE(std::filesystem::exists(
      hostfile(messagefilepath(ctx.config, RoomNumber{1}, MessageNumber{3}))));
  EXPECT_EQ(ctx.reading.highest, MessageNumber{2});
  EXPECT_EQ(ctx.user.record.posts, posts);
  EXPECT_EQ(ctx.user.record.charsposted, chars);

  // Space a dropped message can mend is mended as before.
  platform::setdiskspaceprobe([](std::string_view) {
    // Only one block is missing now, so dropping message 1 is enough and message 2 stays.
    return platform::DiskSpace{kFreeSpaceGoal - 2048, 4096};
  });
  typemessage("four");
  // The refused post used up no number, so this one becomes 3.
  EXPECT_EQ(post(ctx, "Msg\\P"), MessageNumber{3});
  platform::setdiskspaceprobe({});
  EXPECT_FALSE(std::filesystem::exists(
      hostfile(messagefilepath(ctx.config, RoomNumber{1}, MessageNumber{1}))));
  EXPECT_TRUE(std::filesystem::exists(
      hostfile(messagefilepath(ctx.config, RoomNumber{1}, MessageNumber{2}))));
}

// A message whose file could not be written leaves no number behind.
TEST_F(Posting, AFailedWriteDoesNotRaiseTheRoomsHighestNumber) {
  typemessage("one");
  ASSERT_EQ(post(ctx, "Msg\\P"), MessageNumber{1});
  // A file already stands where message 2 would go, which makes the write fail after the text has
  // been typed.
  writemessage(1, 2, "in the way");
  typemessage("two");
  EXPECT_EQ(post(ctx, "Msg\\P"), MessageNumber{0});
  EXPECT_NE(sent().find("could not be written"), std::string::npos);
  // The entry for message 2 must not remain, or the room would list a number without its message.
  // value_or covers a room that has no entry.
  EXPECT_EQ(highestnumber(listondisk(), RoomNumber{1}).value_or(kNoMessage), MessageNumber{1});
  EXPECT_EQ(listondisk().msgblocksused, 1);
  EXPECT_EQ(ctx.reading.highest, MessageNumber{1});
  EXPECT_EQ(ctx.user.record.posts, 1);
}

}  // namespace
}  // namespace board
