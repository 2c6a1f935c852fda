// DOS text folds only ASCII letters: a CP437 letter in the upper half never
// matches another byte.
#include "platform/asciitext.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(AsciiText, OnlyAsciiLettersFold) {
  struct Case {
    std::string_view a, b;
    bool equal;
  };
  const Case cases[] = {
      {"Sysop", "SYSOP", true}, {"com1", "COM1", true},  {"", "", true},
      {"new", "news", false},   {"@[`{", "@[`{", true},  {"@", "`", false},
      {"[", "{", false},        {"\x82", "\x90", false},  // CP437 e acute, E acute
      {"\xe9", "\xc9", false},                            // the same pair in Latin-1
  };
  for (const Case& c : cases) EXPECT_EQ(equalnocase(c.a, c.b), c.equal) << c.a << " " << c.b;
  EXPECT_EQ(uppercopy("dir *.txt \x82\xe9"), "DIR *.TXT \x82\xe9");
  EXPECT_EQ(lowercopy("QUIT \x90\xc9"), "quit \x90\xc9");
}

TEST(AsciiText, BlanksAndDigits) {
  for (char c : std::string_view(" \t")) EXPECT_TRUE(isspaceortab(c) && iswhitespace(c));
  for (char c : std::string_view("\n\r\v\f")) EXPECT_TRUE(!isspaceortab(c) && iswhitespace(c));
  for (char c : std::string_view("x\0\xff", 3)) EXPECT_FALSE(iswhitespace(c));
  EXPECT_TRUE(isasciidigit('0') && isasciidigit('9'));
  EXPECT_FALSE(isasciidigit('/') || isasciidigit(':') || isasciidigit('\xb2'));  // CP437 block
}

TEST(AsciiText, BlanksTrimmedAndFirstWords) {
  struct Case {
    std::string_view text, trimmed, first;
  };
  const Case cases[] = {
      {"", "", ""},
      {" \t ", "", "\t"},
      {"  5 , host\t", "5 , host", "5"},
      {"\tword", "word", "\tword"},  // a tab is no space before a first word
      {"one two", "one two", "one"},
      {"\r\n", "\r\n", "\r\n"},  // line ends are not blanks
  };
  for (const Case& c : cases) {
    EXPECT_EQ(trimblanks(c.text), c.trimmed) << c.text;
    EXPECT_EQ(firstword(c.text), c.first) << c.text;
  }
}

}  // namespace
}  // namespace platform
