/*
 * Checks the wildcard matcher and the name capitaliser against tables of literal rows. Each row
 * runs as a test instance of its own, so one failing row does not hide the next. The matcher has
 * to use up the whole text with the whole pattern, and a separate test with 20000 letters guards
 * its running time.
 */
#include "line/textutil.h"

#include <gtest/gtest.h>

#include <string>

namespace line {
namespace {

struct MatchCaseRow {
  const char* text;
  const char* pattern;
  MatchCase matchcase;
  bool matches;
};

// A star takes a run of characters, even an empty one, while a question mark takes exactly one. So
// "ac" fails against a?c: the question mark uses up the c and nothing is left for the last letter.
const MatchCaseRow kMatches[] = {
    {"", "", MatchCase::Ignore, true},
    {"", "*", MatchCase::Ignore, true},
    {"", "**", MatchCase::Ignore, true},
    {"", "?", MatchCase::Ignore, false},
    {"a", "", MatchCase::Ignore, false},
    {"abc", "abc", MatchCase::Ignore, true},
    {"abc", "ab", MatchCase::Ignore, false},
    {"ab", "abc", MatchCase::Ignore, false},
    {"abc", "a?c", MatchCase::Ignore, true},
    {"ac", "a?c", MatchCase::Ignore, false},
    {"abc", "???", MatchCase::Ignore, true},
    {"abc", "????", MatchCase::Ignore, false},
    {"abc", "*", MatchCase::Ignore, true},
    {"abc", "a*", MatchCase::Ignore, true},
    {"abc", "*c", MatchCase::Ignore, true},
    {"abc", "*b", MatchCase::Ignore, false},
    {"abc", "a*b*c", MatchCase::Ignore, true},
    {"abc", "a***c", MatchCase::Ignore, true},
    {"abcbc", "a*bc", MatchCase::Ignore, true},  // the star must give back a "bc"
    {"abcbd", "a*bc", MatchCase::Ignore, false},
    {"mississippi", "m*iss*ppi", MatchCase::Ignore, true},
    {"mississippi", "m*iss*ppix", MatchCase::Ignore, false},
    {"x*y", "x\\*y", MatchCase::Ignore, false},  // no escapes: "\\" is a plain character
    {"a*c", "a*c", MatchCase::Exact, true},
    {"README.TXT", "*.txt", MatchCase::Ignore, true},
    {"README.TXT", "*.txt", MatchCase::Exact, false},
    {"readme.txt", "README.TXT", MatchCase::Ignore, true},
    {"readme.txt", "README.TXT", MatchCase::Exact, false},
    {"ReadMe", "ReadMe", MatchCase::Exact, true},
    {"`", "@", MatchCase::Ignore, false},  // 0x20 apart, but no letters
    {"{", "[", MatchCase::Ignore, false},
    {"\x81", "\x81", MatchCase::Exact, true},
    {"\xe1", "\xc1", MatchCase::Ignore, false},  // only plain letters fold
};

class WildmatchTest : public testing::TestWithParam<MatchCaseRow> {};

TEST_P(WildmatchTest, MatchesTheWholeText) {
  const MatchCaseRow& row = GetParam();
  EXPECT_EQ(wildmatch(row.text, row.pattern, row.matchcase), row.matches)
      << '"' << row.text << "\" against \"" << row.pattern << '"';
}

INSTANTIATE_TEST_SUITE_P(Table, WildmatchTest, testing::ValuesIn(kMatches));

// A pattern built to force every star to retry returns at all only when the
// retries are bounded; the naive recursion would not finish in a lifetime.
TEST(Wildmatch, ManyStarsAgainstALongTextFinish) {
  const std::string text(20000, 'a');
  EXPECT_FALSE(wildmatch(text, "a*a*a*a*a*a*a*a*a*a*b", MatchCase::Ignore));
  EXPECT_FALSE(wildmatch(text, "a*b*c", MatchCase::Ignore));
  // The added letters give b and c a place to match at the very end, after the stars have passed
  // 20000 letters.
  EXPECT_TRUE(wildmatch(text + "bc", "a*b*c", MatchCase::Ignore));
  EXPECT_TRUE(wildmatch(text, "*a*a*a*a*a*a*a*a*a*a", MatchCase::Ignore));
}

struct NameRow {
  const char* typed;
  const char* stored;
};

// A name typed in one case gets capitals at word starts, also after a hyphen; a name of mixed case
// stays as typed, so "john SMITH" keeps its small j. An apostrophe or digit inside a word starts
// no new one, as in O'neil and R2d2, but a leading apostrophe is passed over: 'bob becomes 'Bob.
const NameRow kNames[] = {
    {"JOHN SMITH", "John Smith"},
    {"john smith", "John Smith"},
    {"mary-ann o'neil", "Mary-Ann O'neil"},
    {"MARY-ANN O'NEIL", "Mary-Ann O'neil"},
    {"McDonald", "McDonald"},
    {"john SMITH", "john SMITH"},
    {"j", "J"},
    {"", ""},
    {"1234", "1234"},
    {"  bob  ", "  Bob  "},
    {"'bob", "'Bob"},
    {"r2d2 unit", "R2d2 Unit"},
    {"JOHN  SMITH", "John  Smith"},
};

class CapnameTest : public testing::TestWithParam<NameRow> {};

TEST_P(CapnameTest, CapitalisesSingleCaseNames) {
  // capname changes the string it is given, so it gets a copy of the literal.
  std::string name = GetParam().typed;
  capname(name);
  EXPECT_EQ(name, GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Table, CapnameTest, testing::ValuesIn(kNames));

}  // namespace
}  // namespace line
