/*
 * Checks how TextResources turns a source file of tagged items into texts, and how it keeps an
 * index of their offsets for the next start. A test writes a source, calls load and compares the
 * texts and what each sink received. Loading again on the same object stands for another start: it
 * either takes the index silently or announces a recompile. Both ways must give the same texts,
 * and an index that is damaged or out of step with its source must be rebuilt. The parameterized
 * suites run one check over tables of sizes, bad tags, line ends and damaged indexes.
 */
#include "board/text/textres.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace board {
namespace {

namespace fs = std::filesystem;

// Tag bytes are split from the text that follows, so "\x01" "5" stays two bytes.
const std::string kSample =
    "Text before the first tag is ignored.\r\n"
    "\x01 1\x02\r\nSomething went wrong.\r\n"
    "\x01 2\x02\r\nHello %s!\r\n"
    "\x01"
    "5\x02\r\nFive\r\n"
    "\x01\x01 314\x02\r\nPress a key\r\n";

// The search goes on behind each replacement, so text just put in is not replaced again. The
// string to replace must not be empty, since that would match at every position.
std::string replaceall(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
    text.replace(at, from.size(), to);
  return text;
}

// Names each instance of a table after its row.
constexpr auto casename = [](const auto& tested) { return std::string(tested.param.name); };

class TextResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The random number keeps test programs running at the same time out of each other's
    // directories.
    root_ = fs::temp_directory_path() / ("textres-" + std::to_string(std::random_device{}()));
    fs::create_directories(root_ / "text");
    fs::create_directories(root_ / "sys");
    textdir_ = (root_ / "text").string();
    sysdir_ = (root_ / "sys").string();
  }
  void TearDown() override { fs::remove_all(root_); }

  void writefile(const fs::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
  }
  void writesource(std::string_view bytes, const char* name = "TEXT.TXT") {
    writefile(root_ / "text" / name, bytes);
  }
  // A file that cannot be opened gives an empty string.
  std::string readfile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::string indexfile(const char* name = "texttxt.dat") { return readfile(root_ / "sys" / name); }
  std::string sourcename(const char* name = "TEXT.TXT") { return textdir_ + "\\" + name; }

  // Clears the recorded output first, so the strings hold the output of the latest load alone. The
  // same texts_ is used again, while the index file carries over on disk.
  std::optional<int> load(TextFlavour flavour = TextFlavour::Plain) {
    console_.clear();
    both_.clear();
    local_.clear();
    TextSinks sinks{.console = [this](std::string_view s) { console_ += s; },
                    .both = [this](std::string_view s) { both_ += s; },
                    .local = [this](std::string_view s) { local_ += s; }};
    return texts_.loadtexts(flavour, {textdir_, sysdir_}, sinks);
  }
  std::string recompiling(const char* name = "TEXT.TXT") {
    return "Recompiling file '" + sourcename(name) + "'...\n";
  }

  fs::path root_;
  std::string textdir_, sysdir_;
  TextResources texts_;
  std::string console_, both_, local_;
};

TEST_F(TextResourcesTest, ItemsAndFallbackToItemOne) {
  writesource(kSample);
  ASSERT_EQ(load(), std::nullopt);
  EXPECT_EQ(texts_.itemtext(2), "Hello %s!\r\n");
  EXPECT_EQ(texts_.itemtext(5), "Five\r\n");
  EXPECT_EQ(texts_.itemtext(314), "Press a key\r\n");
  // Covers gaps between items as well as numbers outside 0 to 799; both fall back to item 1.
  for (int undefined : {0, 3, 313, 799, -1, 800, 100000})
    EXPECT_EQ(texts_.itemtext(undefined), "Something went wrong.\r\n") << undefined;
}

TEST_F(TextResourcesTest, WithoutItemOneUndefinedItemsAreEmpty) {
  writesource("\x01 2\x02\r\nTwo\r\n");
  ASSERT_EQ(load(), std::nullopt);
  EXPECT_EQ(texts_.itemtext(2), "Two\r\n");
  for (int undefined : {0, 1, 3, 800}) EXPECT_EQ(texts_.itemtext(undefined), "") << undefined;
}

// The index is reused as long as it fits the source. The added item makes the source longer, which
// must lead to a recompile.
TEST_F(TextResourcesTest, IndexIsTakenUntilTheSourceChanges) {
  writesource(kSample);
  ASSERT_EQ(load(), std::nullopt);
  EXPECT_EQ(console_, recompiling());
  EXPECT_TRUE(texts_.recompiled());

  ASSERT_EQ(load(), std::nullopt);
  EXPECT_EQ(console_, "");
  EXPECT_FALSE(texts_.recompiled());
  EXPECT_EQ(texts_.itemtext(314), "Press a key\r\n");

  writesource(kSample + "\x01 7\x02\r\nSeven\r\n");
  ASSERT_EQ(load(), std::nullopt);
  EXPECT_EQ(console_, recompiling());
  EXPECT_EQ(texts_.itemtext(7), "Seven\r\n");
}

// Both sources are 22 bytes long, so the size alone does not show the change. The text of item 2
// starts at 18 in the first and at 16 in the second, so the old offset no longer follows a tag.
TEST_F(TextResourcesTest, MovedTagsOfTheSameSizeAreCaught) {
  writesource("\x01 1\x02\r\nAAAA\r\n\x01 2\x02\r\nBB\r\n");
  ASSERT_EQ(load(), std::nullopt);
  writesource("\x01 1\x02\r\nAA\r\n\x01 2\x02\r\nBBBB\r\n");
  ASSERT_EQ(load(), std::nullopt);
  EXPECT_EQ(console_, recompiling());
  EXPECT_EQ(texts_.itemtext(1), "AA\r\n");
  EXPECT_EQ(texts_.itemtext(2), "BBBB\r\n");
}

// The two bytes after the tag are skipped where the line end should be, so XY is lost and the text
// starts at "Hello". The second load checks that the index accepts such a tag and gives the same
// text.
TEST_F(TextResourcesTest, TextOnTheTagLineIsReportedAndKeptConsistently) {
  writesource("\x01 1\x02\r\nOne\r\n\x01 2\x02XYHello\r\n");
  ASSERT_EQ(load(), std::nullopt);
  EXPECT_EQ(console_, recompiling() + "Text on same line as tag in file '" + sourcename() +
                          "' after item 1.\n");
  EXPECT_EQ(texts_.itemtext(2), "Hello\r\n");

  ASSERT_EQ(load(), std::nullopt);
  EXPECT_FALSE(texts_.recompiled());
  EXPECT_EQ(texts_.itemtext(2), "Hello\r\n");
}

struct SizeCase {
  const char* name;
  std::size_t bytes;
  std::optional<int> exitcode;
};
// Lets the test library print the name of the case instead of its raw bytes.
void PrintTo(const SizeCase& c, std::ostream* os) {
  *os << c.name;
}

class TextSourceSizeTest : public TextResourcesTest,
                           public ::testing::WithParamInterface<SizeCase> {};

TEST_P(TextSourceSizeTest, OnlyOneTo65534BytesAreUsable) {
  std::string source = "\x01 1\x02\r\n";
  // Cuts or pads the source to the exact size. With one byte only the start of a tag is left,
  // which is accepted and defines no item.
  source.resize(GetParam().bytes, 'x');
  writesource(source);
  EXPECT_EQ(load(), GetParam().exitcode);
  if (GetParam().exitcode) {
    EXPECT_EQ(console_, "\n\nError 2 reading file '" + sourcename() + "'\n\n");
    EXPECT_EQ(texts_.itemtext(1), "");
  } else {
    // The text begins behind the six bytes of tag and line end. The min is needed because substr
    // throws when the start lies beyond the end, as it would for the source of one byte.
    EXPECT_EQ(texts_.itemtext(1), source.substr(std::min<std::size_t>(6, source.size())));
  }
  EXPECT_EQ(both_ + local_, "");
}

INSTANTIATE_TEST_SUITE_P(Sizes, TextSourceSizeTest,
                         ::testing::Values(SizeCase{"Empty", 0, kExitTextSize},
                                           SizeCase{"One", 1, std::nullopt},
                                           SizeCase{"Largest", 65534, std::nullopt},
                                           SizeCase{"TooLarge", 65535, kExitTextSize}),
                         casename);

// With both sets missing, the Ansi flavour also ends by naming TEXT.TXT, the last one it tries.
TEST_F(TextResourcesTest, MissingSourceTellsBothSidesAndTheSysop) {
  for (TextFlavour flavour : {TextFlavour::Plain, TextFlavour::Ansi}) {
    EXPECT_EQ(load(flavour), kExitTextMissing);
    EXPECT_EQ(both_, "\n\nUnable to read file '" + sourcename() + "'\n\n");
    EXPECT_EQ(local_, "Have you run QARSETUP yet?\n\n");
    EXPECT_EQ(console_, "");
  }
}

// The index is named after the source really read, so a fallback to the plain set must not leave a
// textans.dat behind. That would pair the Ansi index with the wrong source.
TEST_F(TextResourcesTest, AnsiSetFallsBackToThePlainOne) {
  writesource(kSample);
  ASSERT_EQ(load(TextFlavour::Ansi), std::nullopt);
  EXPECT_EQ(console_, recompiling());
  EXPECT_EQ(texts_.itemtext(5), "Five\r\n");
  EXPECT_EQ(indexfile().size(), kTextIndexBytes) << "the index goes with the file read";
  EXPECT_FALSE(fs::exists(root_ / "sys" / "textans.dat"));

  writesource("\x01 1\x02\r\n\x1b[1mOne\r\n", "TEXT.ANS");
  ASSERT_EQ(load(TextFlavour::Ansi), std::nullopt);
  EXPECT_EQ(console_, recompiling("TEXT.ANS"));
  // The Ansi set has no item 5, so its own item 1 is used; the sets are not mixed.
  EXPECT_EQ(texts_.itemtext(5), "\x1b[1mOne\r\n");
  EXPECT_EQ(indexfile("textans.dat").size(), kTextIndexBytes);
}

struct ScanCase {
  const char* name;
  const char* source;
  const char* messages;  // after the recompiling line; %s is the source's name
  std::optional<int> exitcode;
};
void PrintTo(const ScanCase& c, std::ostream* os) {
  *os << c.name;
}

class TextScanTest : public TextResourcesTest, public ::testing::WithParamInterface<ScanCase> {};

// A bad tag that can be skipped leaves item 1 usable and gives no exit code. After a fatal one
// item 1 is empty too, although it was read before the error.
TEST_P(TextScanTest, ReportsBadTags) {
  writesource(GetParam().source);
  EXPECT_EQ(load(), GetParam().exitcode);
  EXPECT_EQ(console_, recompiling() + replaceall(GetParam().messages, "%s", sourcename()));
  EXPECT_EQ(texts_.itemtext(1), GetParam().exitcode ? "" : "One\r\n");
}

// A wrong number or a tag without digits is reported and passed over, and a number far too long
// for an int is treated like 800. Once a number has been read, a missing \x02 is fatal. The
// message names the last item completed, which is 0 when the first tag is already broken.
INSTANTIATE_TEST_SUITE_P(
    Tags, TextScanTest,
    ::testing::Values(
        ScanCase{"Item800", "\x01 1\x02\r\nOne\r\n\x01 800\x02\r\nNo\r\n",
                 "Invalid item number in file '%s' after item 1.\n", std::nullopt},
        ScanCase{"HugeNumber", "\x01 1\x02\r\nOne\r\n\x01 99999999999999999999999\x02\r\n",
                 "Invalid item number in file '%s' after item 1.\n", std::nullopt},
        ScanCase{"NoDigits", "\x01 1\x02\r\nOne\r\n\x01 x\x02\r\nNo\r\n",
                 "Syntax error in file '%s' after item 1.\n", std::nullopt},
        ScanCase{"NoDigitsAtTheEnd", "\x01 1\x02\r\nOne\r\n\x01 end", "", std::nullopt},
        ScanCase{"MissingStx", "\x01 1\x02\r\nOne\r\n\x01 2 Two\r\n",
                 "Unexpected end of file in '%s' after item 1.\n", kExitTextTag},
        ScanCase{"MissingFirstStx", "\x01 7 Seven\r\n",
                 "Unexpected end of file in '%s' after item 0.\n", kExitTextTag}),
    casename);

TEST_F(TextResourcesTest, IndexBytesAreTheDocumentedLayout) {
  writesource("\x01 1\x02\r\nOne\r\n\x01 2\x02\r\nTwo\r\n");  // texts at 6 and 17, 22 bytes
  ASSERT_EQ(load(), std::nullopt);
  std::string bytes = indexfile();
  ASSERT_EQ(bytes.size(), kTextIndexBytes);
  auto at = [&](std::size_t offset, std::size_t count) { return bytes.substr(offset, count); };
  // The number of slots, 800 or 0x320, with the low byte first.
  EXPECT_EQ(at(0, 2), std::string("\x20\x03", 2));
  // Slots 0 and 799 are not defined in the source and hold the offset of item 1, so the fallback
  // is already part of the index.
  EXPECT_EQ(at(2 + 4 * 0, 4), std::string("\x06\0\0\0", 4));
  EXPECT_EQ(at(2 + 4 * 1, 4), std::string("\x06\0\0\0", 4));
  // Item 1 takes bytes 6 to 10 and the second tag bytes 11 to 16, so the text of item 2 starts at
  // 17, or 0x11.
  EXPECT_EQ(at(2 + 4 * 2, 4), std::string("\x11\0\0\0", 4));
  EXPECT_EQ(at(2 + 4 * 799, 4), std::string("\x06\0\0\0", 4));
  // The source size follows the last slot, at 2 + 4 * 800 = 3202.
  EXPECT_EQ(at(3202, 4), std::string("\x16\0\0\0", 4));

  std::span<const std::uint8_t> raw(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                    bytes.size());
  std::optional<TextIndex> decoded = decodetextindex(raw);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->offsets[2], 17u);
  EXPECT_EQ(decoded->sourcesize, 22u);
  // Decoding and encoding again must give back the same image.
  EXPECT_EQ(encodetextindex(*decoded), texts_.indeximage());
  EXPECT_EQ(std::distance(fs::directory_iterator(root_ / "sys"), fs::directory_iterator()), 1)
      << "no temporary file is left behind";
}

// Without the sys directory no index can be stored. The texts still load, and the second start has
// to recompile again.
TEST_F(TextResourcesTest, UnwritableIndexStillGivesTheTexts) {
  fs::remove_all(root_ / "sys");
  writesource(kSample);
  for (int start = 0; start < 2; ++start) {
    ASSERT_EQ(load(), std::nullopt);
    EXPECT_EQ(console_, recompiling());
    EXPECT_EQ(texts_.itemtext(2), "Hello %s!\r\n");
  }
}

class LineEndTest : public TextResourcesTest, public ::testing::WithParamInterface<const char*> {};

// A bare \n or \r after a tag is skipped as one line end, and the texts keep the line ends of
// their source. The second pass checks that the index is accepted for these sources too.
TEST_P(LineEndTest, ReadsLikeCrLf) {
  writesource(replaceall(kSample, "\r\n", GetParam()));
  for (int start = 0; start < 2; ++start) {
    ASSERT_EQ(load(), std::nullopt);
    EXPECT_EQ(texts_.recompiled(), start == 0);
    EXPECT_EQ(console_, start == 0 ? recompiling() : "");
    EXPECT_EQ(texts_.itemtext(2), std::string("Hello %s!") + GetParam());
    EXPECT_EQ(texts_.itemtext(314), std::string("Press a key") + GetParam());
  }
}

INSTANTIATE_TEST_SUITE_P(LineEnds, LineEndTest, ::testing::Values("\r\n", "\n", "\r"));

struct PathCase {
  const char* name;
  std::string source;
  bool indextaken;  // the second start takes the index
};
void PrintTo(const PathCase& c, std::ostream* os) {
  *os << c.name;
}

class BothPathsTest : public TextResourcesTest, public ::testing::WithParamInterface<PathCase> {};

// The first load scans the source and the second normally takes the index; all slots are compared,
// undefined ones included. A source without item 1 is scanned at both starts.
TEST_P(BothPathsTest, IndexGivesTheTextsTheScanGave) {
  writesource(GetParam().source);
  ASSERT_EQ(load(), std::nullopt);
  std::vector<std::string> scanned;
  // Copied into strings, because the next load replaces the texts.
  for (int n = 0; n < kTextSlots; ++n) scanned.emplace_back(texts_.itemtext(n));
  ASSERT_EQ(load(), std::nullopt);
  EXPECT_EQ(texts_.recompiled(), !GetParam().indextaken);
  for (int n = 0; n < kTextSlots; ++n) EXPECT_EQ(texts_.itemtext(n), scanned[n]) << n;
}

INSTANTIATE_TEST_SUITE_P(
    Sources, BothPathsTest,
    ::testing::Values(PathCase{"Sample", kSample, true},
                      PathCase{"SingleDigitTags",
                               "\x01 1\x02\r\nOne\r\n\x01"
                               "5\x02\r\nFive\r\n\x01"
                               "6\x02\r\nSix",
                               true},
                      PathCase{"EndOfFileByte", "\x01 1\x02\r\nOne\r\n\x1a", true},
                      PathCase{"SameLine", "\x01 1\x02One\r\n\x01 2\x02", true},
                      PathCase{"NoItemOne", "\x01 2\x02\r\nTwo\r\n", false}),
    casename);

// The \x1a ends item 6 and is not part of its text.
TEST_F(TextResourcesTest, EndsItemsAtTheNextTagOrEndOfFileByte) {
  writesource(
      "\x01 1\x02\r\nOne\r\n\x01"
      "5\x02\r\nFive\r\n\x01 6\x02\r\nSix\r\n\x1a");
  ASSERT_EQ(load(), std::nullopt);
  EXPECT_EQ(texts_.itemtext(5), "Five\r\n");
  EXPECT_EQ(texts_.itemtext(6), "Six\r\n");
}

struct CorruptCase {
  const char* name;
  std::size_t at;    // byte offset in the index
  std::string with;  // bytes written there; empty cuts the file at `at`
};
void PrintTo(const CorruptCase& c, std::ostream* os) {
  *os << c.name;
}

class CorruptIndexTest : public TextResourcesTest,
                         public ::testing::WithParamInterface<CorruptCase> {};

// Damages a good index and expects the next start to recompile, give the right texts and write the
// good index back.
TEST_P(CorruptIndexTest, RecompilesInsteadOfTrusting) {
  writesource(kSample);
  ASSERT_EQ(load(), std::nullopt);
  std::string good = indexfile();
  std::string bad = good;
  // An empty replacement stands for a cut, so the file is shortened at the given offset.
  if (GetParam().with.empty())
    bad.resize(GetParam().at);
  else
    bad.replace(GetParam().at, GetParam().with.size(), GetParam().with);
  writefile(root_ / "sys" / "texttxt.dat", bad);

  ASSERT_EQ(load(), std::nullopt);
  EXPECT_EQ(console_, recompiling());
  EXPECT_EQ(texts_.itemtext(3), "Something went wrong.\r\n");
  EXPECT_EQ(texts_.itemtext(314), "Press a key\r\n");
  EXPECT_EQ(indexfile(), good);
}

// The offsets tried are 70000 and 65536, both past the source, and -1. Offset 80 is inside the
// source but in the middle of "Hello %s!", not behind a tag. The count of 799 is one slot short.
// Strings with zero bytes need their length given, or they would end at the first zero.
INSTANTIATE_TEST_SUITE_P(
    Damage, CorruptIndexTest,
    ::testing::Values(CorruptCase{"OffsetPastSource", 2 + 4 * 3, std::string("\x70\x11\x01\0", 4)},
                      CorruptCase{"NegativeOffset", 2 + 4 * 3, "\xff\xff\xff\xff"},
                      CorruptCase{"SlotZeroPastSource", 2, std::string("\0\0\1\0", 4)},
                      CorruptCase{"OffsetInsideText", 2 + 4 * 314, std::string("\x50\0\0\0", 4)},
                      CorruptCase{"FewerSlots", 0, std::string("\x1f\x03", 2)},
                      CorruptCase{"Truncated", 100, ""}),
    casename);

}  // namespace
}  // namespace board
