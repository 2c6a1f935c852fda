/*
 * Checks cformat, a printf-like formatter that tests each conversion against the type of its
 * argument and limits the output to a buffer size. A conversion it can't honour is printed as
 * written and sets the bad flag.
 */
#include "line/format.h"

#include <gtest/gtest.h>

namespace line {
namespace {

TEST(CheckedFormat, ConversionsThatFitTheirValues) {
  EXPECT_EQ(cformat("%-3d|%5s|%-5s|%03d", {7, "ab", "cd", 5}, 100).text, "7  |   ab|cd   |005");
  EXPECT_EQ(cformat("%ld %u %x %c %%", {70000L, 65535, 255, 'A'}, 100).text, "70000 65535 ff A %");
  EXPECT_EQ(cformat("%-20.20s,", {"a name longer than twenty"}, 100).text, "a name longer than t,");
  EXPECT_EQ(cformat("%.2d:%02d%s", {5, 7, "pm"}, 100).text, "05:07pm");
  // The star takes its width, 4, from the list before the value 1.
  EXPECT_EQ(cformat("%*d", {4, 1}, 100).text, "   1");
}

TEST(CheckedFormat, BadConversionsPrintAsTheyStand) {
  struct Case {
    const char* format;
    std::vector<FormatArg> args;
    const char* out;
  };
  // A refused %n uses up no argument, so the %s after it still gets "x".
  const Case cases[] = {
      {"%s here", {FormatArg(5)}, "%s here"},
      {"%d", {FormatArg("text")}, "%d"},
      {"%n and %s", {FormatArg("x")}, "%n and x"},
      {"%p", {FormatArg(1)}, "%p"},
      {"missing %d %s", {}, "missing %d %s"},
      {"trailing %", {}, "trailing %"},
      {"%ld", {FormatArg(1.5)}, "%ld"},
  };
  for (const Case& c : cases) {
    Formatted f = cformat(c.format, c.args, 100);
    EXPECT_EQ(f.text, c.out) << c.format;
    EXPECT_TRUE(f.bad) << c.format;
  }
  EXPECT_FALSE(cformat("plain %d", {1}, 100).bad);
}

// The size counts a closing zero byte, so 4 leaves room for "abc".
TEST(CheckedFormat, OutputIsCutAtTheBuffer) {
  EXPECT_EQ(cformat("%s", {std::string(5000, 'x')}, 2000).text.size(), 1999u);
  EXPECT_EQ(cformat("%5000d", {1}, 400).text.size(), 399u);
  EXPECT_EQ(cformat("abcdef", {}, 4).text, "abc");
}

}  // namespace
}  // namespace line
