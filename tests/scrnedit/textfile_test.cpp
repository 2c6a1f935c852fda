/*
 * Checks the way between a file's bytes and the editor's lines, first in memory with decodetext
 * and encodetext, then on disk with loadtextfile, savetextfile and printlines. Decoding accepts
 * several line ends, widens tabs and splits long lines; encoding writes CR LF between lines and
 * none after the last. An end of line at the end of a file therefore shows as a last, empty line,
 * which is what lets a load and a save give back the same bytes. The disk tests work in a
 * directory that the fixture makes and removes for each test.
 */
#include "scrnedit/textfile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace scrnedit::testing {
namespace {

using Lines = std::vector<std::string>;

struct DecodeCase {
  std::string bytes;
  Lines lines;
};

TEST(TextDecode, LineEndsTabsAndTheEndByte) {
  // Tabs count from the start of the line: after "a" a tab adds seven spaces, and after eight
  // characters it adds a full eight. Even an empty input gives one empty line, so a text is never
  // without lines.
  const DecodeCase cases[] = {
      {"", {""}},
      {"one", {"one"}},
      {"a\r\nb", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b", ""}},
      {"a\nb", {"a", "b"}},          // a host file's bare LF ends a line too
      {"a\rb\r\r\nc", {"ab", "c"}},  // CR alone is dropped
      {"text\x1A", {"text"}},        // the end-of-file byte is dropped
      {"a\x1A"
       "b",
       {"ab"}},
      {"a\tb", {"a       b"}},  // tab to the next multiple of 8
      {"\t\tx", {std::string(16, ' ') + "x"}},
      {"12345678\t|", {"12345678        |"}},
  };
  for (const DecodeCase& c : cases) {
    DecodedText text = decodetext(c.bytes);
    EXPECT_EQ(text.lines, c.lines) << "bytes: " << c.bytes;
    EXPECT_FALSE(text.longlinessplit);
  }
}

TEST(TextDecode, ALongLineGoesOnInTheNextLine) {
  DecodedText text = decodetext(std::string(300, 'x') + "\r\nend");
  // 300 characters are cut into 255 and 45, and the flag tells the caller that the lines no longer
  // match the file.
  EXPECT_EQ(text.lines, (Lines{std::string(255, 'x'), std::string(45, 'x'), "end"}));
  EXPECT_TRUE(text.longlinessplit);
}

TEST(TextDecode, SavingWhatWasLoadedGivesTheSameBytes) {
  // Only texts with CR LF ends, no tabs and no line over 255 characters are listed. Others come
  // back changed: "a\nb" would be saved as "a\r\nb".
  const std::string files[] = {
      "",
      "one line, no line end",
      "a\r\nb",
      "a\r\nb\r\n",
      "\r\n\r\n",
      std::string(255, 'L') + "\r\nshort",
      "trailing blanks   \r\n  \r\n",
  };
  for (const std::string& bytes : files) EXPECT_EQ(encodetext(decodetext(bytes).lines), bytes);
}

class TextFileTest : public ::testing::Test {
 protected:
  TextFileTest() {
    dir = std::filesystem::path(::testing::TempDir()) /
          ("qar-scrnedit-" + std::to_string(::getpid()));
    // The name depends only on the process id, so the tests of one run share it, and an earlier
    // process with the same id may have left files there.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  ~TextFileTest() override { std::filesystem::remove_all(dir); }

  std::string path(const char* name) const { return (dir / name).string(); }
  std::string contents(const char* name) const {
    std::ifstream in(dir / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void write(const char* name, const std::string& bytes) const {
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the test goes on.
    std::ofstream(dir / name, std::ios::binary) << bytes;
  }

  std::filesystem::path dir;
};

TEST_F(TextFileTest, LoadAndSaveRoundTripByteForByte) {
  // Four lines: "first", one of the full 255 characters, an empty one, and "last" without a line
  // end.
  const std::string bytes = "first\r\n" + std::string(255, 'w') + "\r\n\r\nlast";
  write("in.txt", bytes);
  LoadedText loaded = loadtextfile(path("in.txt"));
  ASSERT_EQ(loaded.status, LoadStatus::Loaded);
  EXPECT_EQ(loaded.text.lines.size(), 4u);
  ASSERT_TRUE(savetextfile(path("in.txt"), loaded.text.lines));
  EXPECT_EQ(contents("in.txt"), bytes);

  // Lines longer than a read block of 2048 bytes, across block edges.
  std::string big;
  // Lengths run from 0 to 59 and start over, which makes 5,900 bytes in all, so line ends fall at
  // many different offsets.
  for (int i = 0; i < 200; ++i) big += std::string(i % 60, 'a' + i % 26) + "\r\n";
  write("big.txt", big);
  loaded = loadtextfile(path("big.txt"));
  ASSERT_TRUE(savetextfile(path("big.txt"), loaded.text.lines));
  EXPECT_EQ(contents("big.txt"), big);
}

TEST_F(TextFileTest, EmptyAndOneLineTexts) {
  write("empty.txt", "");
  LoadedText loaded = loadtextfile(path("empty.txt"));
  ASSERT_EQ(loaded.status, LoadStatus::Loaded);
  EXPECT_EQ(loaded.text.lines, Lines{""});
  ASSERT_TRUE(savetextfile(path("one.txt"), {"only"}));
  EXPECT_EQ(contents("one.txt"), "only");  // no CR LF at all
  ASSERT_TRUE(savetextfile(path("empty.txt"), {""}));
  EXPECT_EQ(contents("empty.txt"), "");
}

TEST_F(TextFileTest, MissingAndUnwritableFilesAreReportedAndLoseNothing) {
  EXPECT_EQ(loadtextfile(path("missing.txt")).status, LoadStatus::NotFound);
  // Something that exists but can't be read as a file must differ from NotFound, which may simply
  // mean a new text.
  EXPECT_EQ(loadtextfile(dir.string()).status, LoadStatus::Failed);  // a directory

  EXPECT_FALSE(savetextfile(path("nodir/x.txt"), {"text"}));
  std::filesystem::create_directory(dir / "sub");
  EXPECT_FALSE(savetextfile(path("sub"), {"text"}));  // a directory is no file
  EXPECT_TRUE(std::filesystem::is_directory(dir / "sub"));

  write("keep.txt", "old\r\ntext");
  if (::geteuid() != 0) {  // root writes read-only files
    // This replaces all the permission bits, leaving the file readable by its owner, so its
    // contents can still be compared below.
    std::filesystem::permissions(dir / "keep.txt", std::filesystem::perms::owner_read);
    EXPECT_FALSE(savetextfile(path("keep.txt"), {"new"}));
    EXPECT_EQ(contents("keep.txt"), "old\r\ntext");
  }
  // No temporary file is left behind by a failed save.
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    EXPECT_EQ(entry.path().string().find("$$$"), std::string::npos) << entry.path();
}

TEST_F(TextFileTest, PrintingAppendsLinesWithCrLf) {
  // Unlike a save, printing ends the last line with CR LF too, so the next call's text starts on a
  // line of its own.
  ASSERT_TRUE(printlines(path("printer"), {"one", ""}));
  ASSERT_TRUE(printlines(path("printer"), {"two"}));
  EXPECT_EQ(contents("printer"), "one\r\n\r\ntwo\r\n");
  EXPECT_FALSE(printlines("", {"no printer"}));
  EXPECT_FALSE(printlines(path("nodir/printer"), {"x"}));
}

}  // namespace
}  // namespace scrnedit::testing
