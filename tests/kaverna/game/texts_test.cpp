// The four text files: entries found by scanning, states by slashes.
#include <fstream>

#include "tests/kaverna/game/cavefixture.h"

namespace kaverna::test {
namespace {

TEST(CaveTexts, EntriesAndObjectStatesFromScannedOffsets) {
  TempDirectory directory;
  write_named_texts(directory.path());
  CaveTexts texts;
  // open() returns an error or nothing, so a false result means success.
  ASSERT_FALSE(texts.open(directory.path()));
  EXPECT_EQ(texts.entry(CaveText::LongDescriptions, 1), "L1\n");
  EXPECT_EQ(texts.entry(CaveText::LongDescriptions, 145), "L145\n");
  EXPECT_EQ(texts.entry(CaveText::ShortDescriptions, 77), "S77\n") << "CR is dropped";
  EXPECT_EQ(texts.entry(CaveText::Messages, 201), "M201\n");
  // State -1 selects the inventory text, and states from 0 the parts after each slash. The named
  // texts end with state 5, so 6 and 40 both give an empty text.
  EXPECT_EQ(texts.object_text(7, -1), "I7\n");
  EXPECT_EQ(texts.object_text(7, 0), "O7.0\n");
  EXPECT_EQ(texts.object_text(7, 5), "O7.5\n");
  EXPECT_EQ(texts.object_text(7, 6), "") << "past the last state";
  EXPECT_EQ(texts.object_text(7, 40), "");
  // Numbers just outside the range, 0 and 202, give an empty text, not an error.
  EXPECT_EQ(texts.entry(CaveText::Messages, 0), "");
  EXPECT_EQ(texts.entry(CaveText::Messages, 202), "");
}

TEST(CaveTexts, EntriesWithoutLineEndsAndEmptyObjects) {
  TempDirectory directory;
  write_named_texts(directory.path());
  {
    std::ofstream objects(directory.path() / "kavern3.txt", std::ios::binary);
    objects << "Lamp\n/A lamp.\n/A lit lamp.\n/#";
    // Only the "#" ends an entry, so these 99 stand side by side without line ends. With the lamp
    // they make the 100 that are needed. An object with nothing before its mark has empty texts
    // throughout.
    for (int n = 2; n <= 100; ++n) objects << "#";
  }
  CaveTexts texts;
  ASSERT_FALSE(texts.open(directory.path()));
  EXPECT_EQ(texts.object_text(1, 1), "A lit lamp.\n");
  EXPECT_EQ(texts.object_text(2, -1), "");
  EXPECT_EQ(texts.object_text(2, 0), "");
  EXPECT_EQ(texts.object_text(100, 0), "");
}

TEST(CaveTexts, MissingAndShortFilesAreReported) {
  struct Case {
    const char* file;
    bool remove;
    const char* message;
  } cases[] = {
      {"kavern1.txt", true, "Sorry, I can't open kavern1.txt...\n"},
      {"kavern4.txt", true, "Sorry, I can't open kavern4.txt...\n"},
      {"kavern3.txt", false, "kavern3.txt holds 99 entries ended by '#'; 100 are needed.\n"},
  };
  for (const Case& c : cases) {
    TempDirectory directory;
    write_named_texts(directory.path());
    if (c.remove) {
      std::filesystem::remove(directory.path() / c.file);
    } else {
      std::ofstream out(directory.path() / c.file, std::ios::binary);
      // Writes 99 complete entries. The text after them has no "#", so it does not count as the
      // hundredth.
      for (int n = 1; n <= 99; ++n) out << "I/O/#\n";
      out << "no end mark";
    }
    CaveTexts texts;
    auto error = texts.open(directory.path());
    ASSERT_TRUE(error) << c.file;
    if (c.remove) {
      // std::get throws if the error is of the other kind, so this checks the kind as well as the
      // words.
      EXPECT_EQ(std::get<TextsMissing>(*error).message, c.message);
    } else {
      EXPECT_EQ(std::get<TextsDamaged>(*error).message, c.message);
      EXPECT_EQ(std::get<TextsDamaged>(*error).fatal_number, 32);
    }
  }
}

TEST(CaveTexts, TheShippedCaveHasEveryEntry) {
  CaveTexts texts;
  // Reads the real cave files from the source tree instead of generated ones. Every location must
  // have both descriptions, while only six objects are sampled, each in state 0.
  ASSERT_FALSE(texts.open(source_path("sample/doors/kaverna")));
  for (int n = 1; n <= 145; ++n) {
    EXPECT_FALSE(texts.entry(CaveText::LongDescriptions, n).empty()) << n;
    EXPECT_FALSE(texts.entry(CaveText::ShortDescriptions, n).empty()) << n;
  }
  for (int object : {1, 2, 3, 20, 50, 64}) EXPECT_FALSE(texts.object_text(object, 0).empty());
}

}  // namespace
}  // namespace kaverna::test
