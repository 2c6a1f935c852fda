// The reply reader over the fuzz target's seed files: a good reply file, a
// forged block count and a file that ends inside its last reply.
#include "board/offline/replyreader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace board::offline {
namespace {

struct Read {
  ReplyFileEnd end;
  std::vector<Reply> replies;
};

Read readseed(const std::string& name, std::int64_t extrablocks = 0) {
  const std::string path =
      std::string(QAR_SOURCE_DIR) + "/tests/fuzz/corpus/replyreader_fuzz/" + name;
  Read result{ReplyFileEnd::Truncated, {}};
  std::FILE* in = std::fopen(path.c_str(), "rb");
  EXPECT_NE(in, nullptr) << path;
  if (in == nullptr) return result;
  std::fseek(in, 0, SEEK_END);
  const std::int64_t blocks = std::ftell(in) / static_cast<long>(kBlockSize) + extrablocks;
  std::rewind(in);
  result.end = readreplies(in, blocks, [&](const Reply& r) { result.replies.push_back(r); });
  std::fclose(in);
  return result;
}

TEST(ReplyReader, AGoodFileGivesEachReplyWithItsText) {
  const Read read = readseed("good.msg");
  EXPECT_EQ(read.end, ReplyFileEnd::Whole);
  ASSERT_EQ(read.replies.size(), 2u);
  EXPECT_EQ(read.replies[0].head.conference, 1);
  EXPECT_FALSE(read.replies[0].head.privatemark);
  EXPECT_EQ(read.replies[0].blocks, 2);
  EXPECT_EQ(read.replies[0].text.rfind("A public reply\r\nof two lines\r\n", 0), 0u);
  EXPECT_EQ(read.replies[0].text.size(), kBlockSize + 2);  // both line ends became CR LF
  EXPECT_TRUE(read.replies[1].head.privatemark);
  EXPECT_EQ(read.replies[1].head.to, "SYSOP");
  EXPECT_EQ(read.replies[1].text.rfind("A private letter\r\n", 0), 0u);
}

TEST(ReplyReader, CountsAreHeldToWhatTheFileHolds) {
  // 999999 blocks claimed, one there.
  const Read forged = readseed("forgedcount.msg");
  EXPECT_EQ(forged.end, ReplyFileEnd::Whole);
  ASSERT_EQ(forged.replies.size(), 1u);
  EXPECT_EQ(forged.replies[0].head.blocks, 999999);
  EXPECT_EQ(forged.replies[0].blocks, 2);

  // The last reply claims three text blocks and the file ends inside the first.
  const Read cut = readseed("truncated.msg");
  ASSERT_EQ(cut.replies.size(), 2u);
  EXPECT_EQ(cut.replies[1].blocks, 1);
  EXPECT_EQ(cut.replies[1].text, "");

  // A file that shrank after its size was taken: the reply it ends inside is dropped.
  const Read shrunk = readseed("good.msg", 1);
  EXPECT_EQ(shrunk.end, ReplyFileEnd::Truncated);
  EXPECT_EQ(shrunk.replies.size(), 2u);
  const Read shrunkforged = readseed("forgedcount.msg", 1);
  EXPECT_EQ(shrunkforged.end, ReplyFileEnd::Truncated);
  EXPECT_TRUE(shrunkforged.replies.empty());
}

}  // namespace
}  // namespace board::offline
