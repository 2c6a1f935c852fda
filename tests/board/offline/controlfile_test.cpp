// The texts that travel in a packet: a copy that cannot be written whole must
// say so, since the export then fails rather than pack a broken packet.
#include "board/offline/controlfile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/tempdir.h"

namespace board::offline {
namespace {

using testsupport::readfile;
using testsupport::writefile;

TEST(PacketTexts, ACopyExpandsTabsAtMultiplesOfEight) {
  testsupport::TempDir text;
  testsupport::TempDir work;
  writefile(text.file("logon.txt"), "a\tb\r\n\tc\r\nabcdefgh\tx");
  EXPECT_EQ(copytext(text.file("logon.txt"), work.file("LOGON.TXT")), TextCopy::Copied);
  EXPECT_EQ(readfile(work.file("LOGON.TXT")), "a       b\r\n        c\r\nabcdefgh        x");
}

TEST(PacketTexts, AMissingTextLeavesTheCopyBeforeItAlone) {
  // The ANSI texts go over the plain ones only where they exist.
  testsupport::TempDir dir;
  writefile(dir.file("LOGON.TXT"), "plain logon\r\n");
  EXPECT_EQ(copytext(dir.file("logon.ans"), dir.file("LOGON.TXT")), TextCopy::NoText);
  EXPECT_EQ(readfile(dir.file("LOGON.TXT")), "plain logon\r\n");
}

TEST(PacketTexts, ACopyThatCannotBeWrittenFails) {
  testsupport::TempDir text;
  testsupport::TempDir work;
  writefile(text.file("news.txt"), std::string(10000, 'n'));
  EXPECT_EQ(copytext(text.file("news.txt"), work.file("gone/NEWS.TXT")), TextCopy::Failed);
  std::filesystem::create_directory(work.file("NEWS.TXT"));
  EXPECT_EQ(copytext(text.file("news.txt"), work.file("NEWS.TXT")), TextCopy::Failed);
}

TEST(PacketTexts, AFullDiskFailsTheWriteEvenWhenOnlyTheCloseNotices) {
  // /dev/full takes buffered bytes and refuses them when they are flushed.
  platform::UniqueFile full(std::fopen("/dev/full", "wb"));
  ASSERT_TRUE(full);
  EXPECT_FALSE(writeandclose(full, "short text"));
  full.reset(std::fopen("/dev/full", "wb"));
  ASSERT_TRUE(full);
  EXPECT_FALSE(writeandclose(full, std::string(100000, 'x')));

  testsupport::TempDir dir;
  platform::UniqueFile out(std::fopen(dir.file("CONTROL.DAT").c_str(), "wb"));
  ASSERT_TRUE(out);
  EXPECT_TRUE(writeandclose(out, "QARBBS\r\n"));
  EXPECT_EQ(readfile(dir.file("CONTROL.DAT")), "QARBBS\r\n");
}

}  // namespace
}  // namespace board::offline
