// MSGLIST.DAT byte for byte, its damage checks, and the text form.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/messages/messagelistfile.h"
#include "board/messages/messagelistops.h"

namespace board {
namespace {

// The length is passed along because the bytes contain zeros, at which a plain C string would end.
std::string asstring(const std::vector<std::uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The list wraps round the end of the ring: bottom 4094 and top 1 cover slots 4094, 4095 and 0.
// The values have different bytes and signs so that a swapped byte or a lost sign shows.
// msgblocksused is not the sum of the entries' blocks.
std::unique_ptr<MessageList> samplelist() {
  auto list = std::make_unique<MessageList>();
  list->msgstackbottom = 4094;
  list->msgstacktop = 1;
  list->msgblocksused = 0x01020304;
  list->slots[4094] = {-2, MessageNumber{7}, RoomNumber{100}, 3};
  list->slots[4095] = {0x1234, MessageNumber{0x0102}, RoomNumber{200}, 0};
  list->slots[0] = {-3, MessageNumber{1}, RoomNumber{5}, 127};
  return list;
}

TEST(MessageListFile, GoldenBytes) {
  std::vector<std::uint8_t> bytes = encodemessagelist(*samplelist());
  // The header takes 256 bytes and the 4096 slots take 6 bytes each: 256 + 24576 = 24832.
  ASSERT_EQ(bytes.size(), 24832u);
  // Numbers are stored low byte first. The bottom, 4094, is 0x0FFE and appears as FE 0F 00 00 from
  // byte 8; the top follows from byte 12.
  const std::vector<std::uint8_t> header = {2,    0,    100, 0, 0x04, 0x03, 0x02, 0x01,
                                            0xFE, 0x0F, 0,   0, 1,    0,    0,    0};
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 16), header);
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 16, bytes.begin() + 256),
            std::vector<std::uint8_t>(240, 0));
  // A slot holds author, number, room and blocks in 2, 2, 1 and 1 bytes. Author -3 is 0xFFFD and
  // so becomes FD FF.
  const std::vector<std::uint8_t> slot0 = {0xFD, 0xFF, 1, 0, 5, 127};
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 256, bytes.begin() + 262), slot0);
  const std::vector<std::uint8_t> slot4094 = {0xFE, 0xFF, 7,    0,    100, 3,
                                              0x34, 0x12, 0x02, 0x01, 200, 0};
  // Only the last two slots lie behind this offset, so the comparison also shows that nothing
  // follows slot 4095.
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 256 + 4094 * 6, bytes.end()), slot4094);

  auto back = std::make_unique<MessageList>();
  EXPECT_EQ(decodemessagelist(asstring(bytes), *back), MessageListRead::Ok);
  EXPECT_EQ(back->msgstackbottom, 4094);
  EXPECT_EQ(back->msgstacktop, 1);
  EXPECT_EQ(back->msgblocksused, 0x01020304);
  EXPECT_EQ(back->slots, samplelist()->slots);
  // The count wraps with the ring: (1 - 4094) & 4095 is 3.
  EXPECT_EQ(back->count(), 3);
}

TEST(MessageListFile, EmptyListHasEqualBounds) {
  MessageList empty;
  // Equal bounds mean an empty list wherever they stand, so the position 17 must survive and not
  // be reset to 0.
  empty.msgstackbottom = empty.msgstacktop = 17;
  auto bytes = encodemessagelist(empty);
  EXPECT_EQ(bytes[8], 17);
  EXPECT_EQ(bytes[12], 17);
}

TEST(MessageListFile, ShortOrOlderFilesAreTold) {
  std::string whole = asstring(encodemessagelist(MessageList{}));
  struct Case {
    std::string bytes;
    MessageListRead read;
  };
  // The cuts are one byte short of the header and one slot short of the ring. The text line is
  // also shorter than a header, yet it must be told as the older layout, so its form counts before
  // its length.
  const std::vector<Case> cases = {
      {whole, MessageListRead::Ok},
      {whole.substr(0, 255), MessageListRead::ShortHeader},
      {whole.substr(0, 256 + 6 * 4095), MessageListRead::ShortSlots},
      {"msgblocksused:  0\r\n", MessageListRead::OlderLayout},
      {"", MessageListRead::ShortHeader},
  };
  for (const auto& c : cases) {
    auto list = std::make_unique<MessageList>();
    EXPECT_EQ(decodemessagelist(c.bytes, *list), c.read) << c.bytes.size();
  }
}

TEST(MessageListFile, PositionsOutsideTheRingAreMasked) {
  std::string bytes = asstring(encodemessagelist(MessageList{}));
  bytes[8] = 0x05;
  bytes[9] = 0x10;  // 4101
  bytes[12] = static_cast<char>(0xFF);
  bytes[13] = static_cast<char>(0xFF);
  bytes[14] = static_cast<char>(0xFF);
  bytes[15] = static_cast<char>(0xFF);  // -1
  auto list = std::make_unique<MessageList>();
  decodemessagelist(bytes, *list);
  // 4101 & 4095 is 5, and -1 & 4095 is 4095. Without the mask either position would index outside
  // the slots.
  EXPECT_EQ(list->msgstackbottom, 5);
  EXPECT_EQ(list->msgstacktop, 4095);
}

TEST(MessageListText, AnEarlyEndStillKeepsThePositionsOnTheRing) {
  auto list = std::make_unique<MessageList>();
  // The third header line is missing, which makes the text too short. The second value does not
  // fit 32 bits and is held at INT32_MAX, which the mask brings to 4095. The labels a and b show
  // that the names are not compared.
  auto problem = decodemessagelisttext("a: 1\nb: 99999999999\n", *list);
  ASSERT_TRUE(problem);
  EXPECT_TRUE(problem->tooshort);
  EXPECT_EQ(list->msgstackbottom, INT32_MAX & kSlotMask);
}

TEST(MessageListFile, DamagedEntriesAreFoundOnlyBetweenBottomAndTop) {
  struct Case {
    MessageEntry entry;
    int slot;
  };
  // A negative number, negative blocks or a room above 200 is damage. Room 200 and an entry with
  // no blocks are still good, and -1 means that nothing was found.
  const std::vector<Case> cases = {
      {{1, MessageNumber{5}, RoomNumber{10}, 1}, -1},
      {{1, MessageNumber{-1}, RoomNumber{10}, 1}, 4095},
      {{1, MessageNumber{5}, RoomNumber{10}, -1}, 4095},
      {{1, MessageNumber{5}, RoomNumber{201}, 1}, 4095},
      {{1, MessageNumber{5}, RoomNumber{200}, 0}, -1},
  };
  for (const auto& c : cases) {
    auto list = std::make_unique<MessageList>();
    // The list covers slots 4095 and 0. The top, slot 1, is already outside, so the bad entry put
    // there must not be reported.
    list->msgstackbottom = 4095;
    list->msgstacktop = 1;
    list->slots[4095] = c.entry;
    list->slots[1] = {1, MessageNumber{-5}, RoomNumber{255}, -1};  // outside the list
    EXPECT_EQ(firstdamagedslot(*list), c.slot) << c.entry.number.value();
  }
}

TEST(MessageListText, DumpAndReadBack) {
  auto list = samplelist();
  std::string text = encodemessagelisttext(*list);
  // The text gives room, number, blocks and author, an order unlike that of MessageEntry. 258 is
  // 0x0102 and 4660 is 0x1234. The final 0x1A is the DOS end-of-file character.
  EXPECT_EQ(text,
            "msgblocksused:  16909060\r\nmsgstackbottom: 4094\r\nmsgstacktop:    1\r\n"
            "100\t7\t3\t-2\r\n200\t258\t0\t4660\r\n5\t1\t127\t-3\r\n\r\n\x1A");
  auto back = std::make_unique<MessageList>();
  EXPECT_FALSE(decodemessagelisttext(text, *back));
  EXPECT_EQ(back->slots, list->slots);
}

TEST(MessageListText, BadLinesAreTold) {
  // Bottom 0 and top 2 promise two entries, so a single line is too short.
  const std::string head = "msgblocksused: 1\nmsgstackbottom: 0\nmsgstacktop: 2\n";
  struct Case {
    std::string entries;
    bool tooshort;
    int slot;
  };
  // Spaces and tabs may be mixed between fields. A line with three fields is bad in itself and
  // does not borrow a field from the next line. The slot named is the first one that fails.
  const std::vector<Case> cases = {
      {"1 1 1 1\n2  2\t2 2\n", false, -1}, {"1 1 1 1\n", true, 0},
      {"1 1 1\n2 2 2 2\n", false, 0},      {"1 1 1 1\n201 2 2 2\n", false, 1},
      {"1 1 1 1\n2 -2 2 2\n", false, 1},   {"-1 1 1 1\n2 2 2 2\n", false, 0},
  };
  for (const auto& c : cases) {
    auto list = std::make_unique<MessageList>();
    auto problem = decodemessagelisttext(head + c.entries, *list);
    if (c.slot < 0 && !c.tooshort) {
      EXPECT_FALSE(problem) << c.entries;
      continue;
    }
    ASSERT_TRUE(problem) << c.entries;
    EXPECT_EQ(problem->tooshort, c.tooshort) << c.entries;
    // For a text that ends early the slot is not compared, so the 0 in that case is only a filler.
    if (!c.tooshort) {
      EXPECT_EQ(problem->slot, c.slot) << c.entries;
    }
  }
}

TEST(MessageListOps, NumbersAndTheFullRing) {
  auto list = std::make_unique<MessageList>();
  // Starting close to the end makes the pushes wrap: three entries from 4094 leave the top at 1.
  list->msgstackbottom = list->msgstacktop = 4094;
  EXPECT_FALSE(highestnumber(*list, RoomNumber{3}));
  pushentry(*list, {1, MessageNumber{4}, RoomNumber{3}, 2});
  pushentry(*list, {1, MessageNumber{9}, RoomNumber{7}, 1});
  pushentry(*list, {1, MessageNumber{5}, RoomNumber{3}, 2});
  EXPECT_EQ(list->msgstacktop, 1);
  // Number 9 is higher but belongs to room 7, so it must not count for room 3.
  EXPECT_EQ(highestnumber(*list, RoomNumber{3}), MessageNumber{5});
  EXPECT_EQ(lowestnumber(*list, RoomNumber{3}), MessageNumber{4});
  EXPECT_EQ(list->msgblocksused, 5);
  for (int i = 0; i < 4092; ++i) pushentry(*list, {1, MessageNumber{1}, RoomNumber{9}, 0});
  // 3 + 4092 entries fill the ring. One of its 4096 slots has to stay free, because a top equal to
  // the bottom would read as empty.
  EXPECT_EQ(list->count(), 4095);
  pushentry(*list, {1, MessageNumber{2}, RoomNumber{9}, 0});
  EXPECT_EQ(list->count(), 4095);
  EXPECT_EQ(list->msgblocksused, 3);  // the oldest entry's two blocks left with it
}

}  // namespace
}  // namespace board
