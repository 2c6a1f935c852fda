// Deleting and moving messages keep the list and the files in step.
#include <gtest/gtest.h>

#include "board/messages/roomcommands.h"
#include "tests/board/messages/roomsfixture.h"

namespace board {
namespace {

using testing::RoomsTest;

// Adds a check on the message files, so that each test can compare the list on disk with the files
// that are really there.
class DeleteMove : public RoomsTest {
 protected:
  // messagefilepath gives the board's own form of the path, which hostfile turns into one the
  // host's file system can look up.
  bool fileof(int room, int number) {
    return std::filesystem::exists(
        hostfile(messagefilepath(ctx.config, RoomNumber{room}, MessageNumber{number})));
  }
};

TEST_F(DeleteMove, DeletingKeepsTheNumbersAndReadersMeetAMissingFile) {
  addmessages(1, 10);
  delmsgcommand(ctx, {.first = "7"});
  const std::string out = sent();
  EXPECT_NE(out.find("<184 3>"), std::string::npos);
  EXPECT_NE(out.find("<185 2048>"), std::string::npos);
  EXPECT_FALSE(fileof(1, 7));
  const MessageList list = listondisk();
  EXPECT_EQ(list.count(), 10);
  // Message 7 sits in slot 6 because the list was filled from slot 0 with number 1. Its entry
  // stays with no blocks, so the count remains 10 while the used blocks fall from 10 to 9.
  EXPECT_EQ(list.slots[6].blocks, 0);
  EXPECT_EQ(list.msgblocksused, 9);
  EXPECT_EQ(ctx.reading.lowest, MessageNumber{1});
  EXPECT_EQ(ctx.reading.highest, MessageNumber{10});
}

TEST_F(DeleteMove, ADeletedMessageGoesToTheLog) {
  ctx.config.logenabled = 1;
  addmessages(1, 2);
  delmsgcommand(ctx, {.first = "2"});
  // The log is read back from disk, so it has to be flushed first.
  ctx.log.flushlog();
  const std::string log = readfile(ctx.logsettings.logfile);
  const auto deleting = log.find("deleting from room 1, message 2");
  const auto text = log.find("text of 1/2");
  const auto end = log.find("end deleted message");
  ASSERT_NE(deleting, std::string::npos);
  ASSERT_NE(text, std::string::npos);
  ASSERT_NE(end, std::string::npos);
  EXPECT_LT(deleting, text);
  EXPECT_LT(text, end);
}

TEST_F(DeleteMove, DeleteRefusals) {
  // The third argument is the author. The caller is user 7, so the refusals here come from the
  // message number and not from ownership.
  addmessages(1, 3, 7);
  struct Case {
    void (*command)(Context&, const CommandCall&);
    const char* number;
    const char* says;
  };
  const Case cases[] = {
      {delmsgcommand, "4", "<178>"},
      {delmsgbyusercommand, "0", "<191>"},
  };
  for (const Case& c : cases) {
    c.command(ctx, {.first = c.number});
    EXPECT_EQ(sent(), c.says) << c.number;
  }
  // Room 2 holds no messages, which gives a different answer from a number outside a filled room.
  gotoroom(ctx, RoomNumber{2});
  delmsgcommand(ctx, {.first = "1"});
  EXPECT_EQ(sent(), "<180>");
}

TEST_F(DeleteMove, CallersDeleteOnlyTheirOwnMessages) {
  // With credits off, no refund can stand in the way and only the author decides.
  ctx.config.paycreditsforposting = 0;
  addmessages(1, 1, 3);
  addmessages(1, 1, 7);
  delmsgbyusercommand(ctx, {.first = "1"});
  EXPECT_EQ(sent(), "<189>");
  EXPECT_TRUE(fileof(1, 1));
  ctx.user.record.posts = 4;
  ctx.user.record.charsposted = 100;
  delmsgbyusercommand(ctx, {.first = "2"});
  EXPECT_EQ(sent(), "");
  EXPECT_FALSE(fileof(1, 2));
  EXPECT_EQ(ctx.user.record.posts, 3);
  // The message counts as a whole block, more than the 100 characters on record, so the total
  // stops at 0 instead of going negative.
  EXPECT_EQ(ctx.user.record.charsposted, 0);
}

TEST_F(DeleteMove, TheRefundMustBeInHand) {
  ctx.config.paycreditsforposting = 1;
  addmessages(1, 1, 7);  // one block: 2048 bytes, worth 625 credits
  ctx.user.record.credits = 10;
  delmsgbyusercommand(ctx, {.first = "1"});
  // The refund counts whole lines of 80 characters at 25 credits: 2048 / 80 is 25, and 25 * 25 is
  // 625. With 10 credits in hand the file must stay.
  EXPECT_EQ(sent(), "<190 625>");
  EXPECT_TRUE(fileof(1, 1));
  ctx.user.record.credits = 700;
  delmsgbyusercommand(ctx, {.first = "1"});
  EXPECT_FALSE(fileof(1, 1));
  EXPECT_EQ(ctx.user.record.credits, 75);
}

TEST_F(DeleteMove, MovingTakesTheFileToTheTargetsNextNumber) {
  addmessages(1, 2, 3);
  addmessages(4, 1, 5);
  gotoroom(ctx, RoomNumber{1});
  sysopmovemessagecommand(ctx, {.first = "2", .second = "4"});
  EXPECT_FALSE(fileof(1, 2));
  // The text still names its first place, room 1 and message 2, since the file moves with its
  // contents unchanged.
  EXPECT_EQ(readfile(messagefilepath(ctx.config, RoomNumber{4}, MessageNumber{2})),
            "text of 1/2\r\n");
  const MessageList list = listondisk();
  // Slots 0 to 2 hold the three added messages, so the moved one goes into slot 3. It keeps author
  // 3 and takes number 2, as room 4 already had a message 1.
  EXPECT_EQ(list.slots[3], (MessageEntry{3, MessageNumber{2}, RoomNumber{4}, 1}));
  EXPECT_EQ(list.slots[1].room, RoomNumber{1});  // the old entry stays until it leaves the list
}

TEST_F(DeleteMove, MovingAsksFloorAndRoom) {
  addmessages(1, 1);
  type("1\r");  // floor 1
  type("3\r");  // its third room
  sysopmovemessagecommand(ctx, {.first = "1"});
  // Floor 1 begins at room 100, so its third room is 102.
  EXPECT_TRUE(fileof(102, 1));
  type("12\r");
  sysopmovemessagecommand(ctx, {.first = "1"});
  EXPECT_NE(sent().find("<277>"), std::string::npos);
}

}  // namespace
}  // namespace board
