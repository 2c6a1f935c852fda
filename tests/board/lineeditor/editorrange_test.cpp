/*
 * Drives the line editor's parsing with tables of typed lines. A line is first judged to be a
 * command or text, and a command gives its letter and the rest of the line unchanged. That rest is
 * what the range tests feed in, together with the last line of the text. A number answered to a
 * prompt goes through a parser of its own. The tests share no state, so a case can be added to a
 * table without touching the others.
 */
#include "board/lineeditor/editorrange.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace board::mail {
namespace {

struct CommandCase {
  const char* line;
  std::optional<char> letter;  // none: the line is text
  const char* arguments;
};

TEST(EditorCommandLine, CommandOrText) {
  const CommandCase cases[] = {
      {"/s", 's', ""},
      {".S", 's', ""},
      {"/L 3-", 'l', " 3-"},
      {"/l123456789", 'l', "123456789"},   // 11 characters: still a command
      {"/l1234567890", std::nullopt, ""},  // 12 characters: text
      {"/this is my text", std::nullopt, ""},
      {"", std::nullopt, ""},
      {"hello", std::nullopt, ""},
      {" /s", std::nullopt, ""},
      {"/", '\0', ""},
  };
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.line);
    const std::optional<EditorCommand> command = parsecommand(c.line);
    // ASSERT rather than EXPECT: a mismatch has to stop here, because the letter is dereferenced
    // below.
    ASSERT_EQ(command.has_value(), c.letter.has_value());
    if (!command) continue;
    // The letter comes back in lower case. A lone "/" is still a command, with '\0' as its letter,
    // which differs from having no letter.
    EXPECT_EQ(command->letter, *c.letter);
    EXPECT_EQ(command->arguments, c.arguments);
  }
}

struct RangeCase {
  const char* arguments;
  RangeSeparator separator;
  int first, last;
  // False when no number leads the arguments, so "x" gives 1 to 20 just as "" does.
  bool given;
};

TEST(EditorCommandLine, Ranges) {
  constexpr int kLastLine = 20;
  const RangeCase cases[] = {
      {"", RangeSeparator::Any, 1, 20, false},
      {"   ", RangeSeparator::Any, 1, 20, false},
      {"x", RangeSeparator::Any, 1, 20, false},
      {"3", RangeSeparator::Any, 3, 3, true},
      {" 3", RangeSeparator::Any, 3, 3, true},
      {"3-", RangeSeparator::Any, 3, 20, true},
      {"3,", RangeSeparator::Any, 3, 20, true},
      {"3x", RangeSeparator::Any, 3, 3, true},
      {"3-9", RangeSeparator::Any, 3, 9, true},
      {"3,9", RangeSeparator::Any, 3, 9, true},
      {"3 9", RangeSeparator::Any, 3, 9, true},
      {"3x 9", RangeSeparator::Any, 3, 9, true},
      {"0", RangeSeparator::Any, 0, 0, true},
      {"-4", RangeSeparator::Any, -4, -4, true},
      {"9-3", RangeSeparator::Any, 9, 3, true},
      {"99999999999999999999", RangeSeparator::Any, 2147483647, 2147483647, true},
      {"3-9", RangeSeparator::DashOnly, 3, 9, true},
      {"3,9", RangeSeparator::DashOnly, 3, 3, true},
      {"3-", RangeSeparator::DashOnly, 3, 3, true},
      {"3", RangeSeparator::DashOnly, 3, 3, true},
      {"", RangeSeparator::DashOnly, 1, 20, false},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.arguments);
    const LineRange range = parserange(c.arguments, kLastLine, c.separator);
    EXPECT_EQ(range.first, c.first);
    EXPECT_EQ(range.last, c.last);
    EXPECT_EQ(range.given, c.given);
  }
}

TEST(EditorCommandLine, AnsweredLineNumbers) {
  // Zero also means that no number was found, as for "abc" and "-".
  const std::pair<const char*, int> cases[] = {
      {"", 0}, {"abc", 0}, {"7", 7}, {" 12 ", 12}, {"5x", 5}, {"-2", -2}, {"+4", 4}, {"-", 0},
  };
  for (const auto& [answer, number] : cases) EXPECT_EQ(parselinenumber(answer), number) << answer;
}

}  // namespace
}  // namespace board::mail
