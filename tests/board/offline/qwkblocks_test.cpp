// The QWK blocks and index numbers, against figures from the public layout.
#include "board/offline/qwkblocks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace board::offline {
namespace {

// The last byte is the exponent plus 128, for a mantissa from 0.5 up to 1 whose leading 1 bit is
// not stored. 3 is 0.75 x 2^2, so the exponent byte is 130 and the mantissa byte 0xC0 loses its
// top bit and becomes 0x40.
TEST(QwkBlocks, IndexNumbersInMsbin) {
  struct Case {
    std::uint32_t n;
    std::array<std::uint8_t, 4> bytes;
  };
  const std::vector<Case> cases = {
      {1, {0, 0, 0, 129}},           {2, {0, 0, 0, 130}},   {3, {0, 0, 0x40, 130}},
      {6, {0, 0, 0x40, 131}},        {128, {0, 0, 0, 136}}, {1000, {0, 0, 0x7A, 138}},
      {65535, {0, 0xFF, 0x7F, 144}},
  };
  for (const Case& c : cases) EXPECT_EQ(msbin(c.n), c.bytes) << c.n;
}

TEST(QwkBlocks, HeaderFieldsAtTheirOffsets) {
  QwkHeader header;
  header.status = '*';
  header.number = 12;
  header.to = "You";
  header.subject = "E-Mail";
  header.blocks = 4;
  header.conference = 0x0102;
  header.logical = 0x0304;
  const Block block = headerblock(header);
  const std::string text(block.begin(), block.end());
  EXPECT_EQ(text.substr(0, 8), "*12     ");
  EXPECT_EQ(text.substr(8, 13), "00-00-0000:00");
  // The addressee is put in capitals and padded to 25, while the subject keeps its case. Fields
  // left unset still get their place: a zero date, a blank sender and a 0 at offset 108.
  EXPECT_EQ(text.substr(21, 25), std::string("YOU") + std::string(22, ' '));
  EXPECT_EQ(text.substr(46, 25), std::string(25, ' '));
  EXPECT_EQ(text.substr(71, 8), "E-Mail  ");
  EXPECT_EQ(text.substr(108, 8), "0       ");
  EXPECT_EQ(text.substr(116, 6), "4     ");
  EXPECT_EQ(block[122], 225);
  // Both numbers are stored low byte first, so 0x0102 gives 2 and then 1.
  EXPECT_EQ(block[123], 2);
  EXPECT_EQ(block[124], 1);
  EXPECT_EQ(block[125], 4);
  EXPECT_EQ(block[126], 3);
  EXPECT_EQ(block[127], ' ');
}

TEST(QwkBlocks, TextBytesAndBlockCounts) {
  std::vector<std::uint8_t> bytes = {'a', 13, 10, 26, 200, 'b'};
  // Each byte is replaced by one byte, so the length, and the block count taken from it, stays
  // valid.
  toqwktext(bytes);
  EXPECT_EQ(bytes, (std::vector<std::uint8_t>{'a', ' ', 227, 0, 200, 'b'}));
  // The count is length / 128 + 2, with the header included: 300 / 128 is 2, which gives 4. A text
  // of exactly 128 bytes already takes a further block.
  EXPECT_EQ(blocksforlength(0), 2);
  EXPECT_EQ(blocksforlength(127), 2);
  EXPECT_EQ(blocksforlength(128), 3);
  EXPECT_EQ(blocksforlength(300), 4);
}

TEST(QwkBlocks, ReplyHeaders) {
  Block block;
  block.fill(' ');
  const std::string to = "BOB BAKER";
  std::copy(to.begin(), to.end(), block.begin() + 21);
  block[45] = 'X';  // the 25th character is not part of the name
  // Six digits fill the whole field with no blank to end it, so the reader has to stop by width.
  const std::string count = "999999";
  std::copy(count.begin(), count.end(), block.begin() + 116);
  block[123] = 0xBD;
  block[124] = 0;
  struct Case {
    char status;
    bool privatemark;
  };
  for (const Case c : {Case{'*', true}, Case{'+', true}, Case{' ', false}, Case{'-', false}}) {
    block[0] = static_cast<std::uint8_t>(c.status);
    const ReplyHeader header = readreplyheader(block);
    EXPECT_EQ(header.privatemark, c.privatemark) << c.status;
    EXPECT_EQ(header.to, "BOB BAKER");
    EXPECT_EQ(header.blocks, 999999);
    EXPECT_EQ(header.conference, 189);
  }
  // A count that does not begin with a digit after its blanks reads as 0; the 12 behind the letter
  // is not picked up.
  const std::string junk = "  x12 ";
  std::copy(junk.begin(), junk.end(), block.begin() + 116);
  EXPECT_EQ(readreplyheader(block).blocks, 0);
}

TEST(QwkBlocks, ReplyTextKeepsBlanksAndEndsLines) {
  Block block;
  block.fill(' ');
  block[0] = 'h';
  block[1] = 227;
  block[2] = 0;
  const std::string text = replytext(block);
  // The 227 grows into CR LF and the 0 becomes a blank, so 128 bytes give 129 characters with the
  // trailing blanks kept.
  EXPECT_EQ(text.substr(0, 4), "h\r\n ");
  EXPECT_EQ(text.size(), 129u);
}

}  // namespace
}  // namespace board::offline
