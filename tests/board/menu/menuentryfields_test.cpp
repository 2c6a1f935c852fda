/*
 * Checks two parsers of menu entry fields with tables of cases, one turning the level field into a
 * 16-bit number or nothing, the other cutting the command field into a name and up to two
 * parameters.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "board/menu/menublock.h"

namespace board::menu {
namespace {

// Leading digits count and the rest is ignored, so "5abc" is 5. Values outside 16 bits stop at the
// limits: 99999 gives 32767. Text without a number gives nothing, and so does "-0", although "0"
// is a valid level.
TEST(MenuEntryLevel, ConvertsLikeTheBoardAlwaysHas) {
  const struct {
    const char* field;
    std::optional<std::int16_t> level;
  } cases[] = {
      {"0", 0},           {"10", 10},           {"-1", -1},           {"-2", -2},
      {"+3", 3},          {"007", 7},           {"5abc", 5},          {"9 \n", 9},
      {"99999", 32767},   {"-99999", -32768},   {"123456789", 32767}, {"zero", std::nullopt},
      {"", std::nullopt}, {"-0", std::nullopt}, {"-", std::nullopt},  {"x5", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(menuentrylevel(c.field), c.level) << '"' << c.field << '"';
}

// Just one separator is dropped before the second parameter, so a second space, or the line feed
// after a carriage return, stays in it. A missing parameter is nullopt, not an empty string.
TEST(MenuCommandField, SplitsIntoNameAndTwoParameters) {
  const struct {
    const char* field;
    const char* name;
    std::optional<std::string> first;
    std::optional<std::string> second;
  } cases[] = {
      {"logoff", "logoff", std::nullopt, std::nullopt},
      {"goto main.mnu", "goto", "main.mnu", std::nullopt},
      {"goto main.mnu ", "goto", "main.mnu", std::nullopt},
      {"display  a.ans  two words", "display", "a.ans", " two words"},
      {"display\ta.ans\tb", "display", "a.ans", "b"},
      {"goto\nmain.mnu\r\nrest of it", "goto", "main.mnu", "\nrest of it"},
      {"  padded", "padded", std::nullopt, std::nullopt},
      {"", "", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    const CommandWords words = splitcommandfield(c.field);
    EXPECT_EQ(words.name, c.name) << '"' << c.field << '"';
    EXPECT_EQ(words.first, c.first) << '"' << c.field << '"';
    EXPECT_EQ(words.second, c.second) << '"' << c.field << '"';
  }
}

}  // namespace
}  // namespace board::menu
