// Whole-stream reads of shared files: from the start wherever the stream
// stood, every byte past the buffer's size, and the stream usable afterwards.
#include "platform/dosstream.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/tempdir.h"

namespace platform {
namespace {

TEST(ReadWhole, ReadsFromTheStartAndLeavesTheStreamWritable) {
  testsupport::TempDir dir;
  std::string content(20000, 'x');
  content[0] = '\0';
  content.back() = '\x1a';
  std::FILE* stream = std::fopen(dir.file("file.dat").c_str(), "w+b");
  ASSERT_NE(stream, nullptr);
  ASSERT_EQ(std::fwrite(content.data(), 1, content.size(), stream), content.size());
  EXPECT_EQ(readwhole(stream), content);
  EXPECT_FALSE(std::feof(stream));
  EXPECT_EQ(std::fputc('y', stream), 'y');
  EXPECT_EQ(streamlength(stream), static_cast<std::int64_t>(content.size()) + 1);
  EXPECT_EQ(readwhole(stream), content + "y");
  std::fclose(stream);
}

TEST(ReadWhole, AnEmptyFileIsEmpty) {
  testsupport::TempDir dir;
  std::FILE* stream = std::fopen(dir.file("empty.dat").c_str(), "w+b");
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(readwhole(stream), "");
  std::fclose(stream);
}

}  // namespace
}  // namespace platform
