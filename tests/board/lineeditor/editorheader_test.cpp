/*
 * Tests how the caller's name and the header of a message are put together, using plain fields in
 * place of a board context. The text items and the report of a bad format reach messageheader as
 * callbacks, which the fixture serves from a map and a counter.
 */
#include "board/lineeditor/editorheader.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace board::mail {
namespace {

TEST(DisplayName, TitleAndSurnameOnlyWhenSet) {
  const std::pair<CallerNames, const char*> cases[] = {
      {{"", "Ann", "", UserNumber{7}}, "Ann"},
      {{"Sysop", "Ann", "", UserNumber{7}}, "[Sysop] Ann"},
      {{"", "Ann", "the Bold", UserNumber{7}}, "Ann [the Bold]"},
      {{"Dr", "Ann", "Smith", UserNumber{7}}, "[Dr] Ann [Smith]"},
  };
  for (const auto& [caller, shown] : cases) EXPECT_EQ(displayname(caller), shown);
}

class MessageHeader : public ::testing::Test {
 protected:
  std::string header(HeaderType type) {
    // The stated return type makes the lambda give a view of the string in the map; a deduced one
    // would return a copy. A number not in the map yields an empty item.
    return messageheader(
        type, fields, [this](int n) -> std::string_view { return items[n]; },
        [this](std::string_view) { ++badformats; });
  }
  HeaderFields fields{{"Dr", "Ann", "", UserNumber{7}}, "Sunday, January 5, 1:05pm", 250};
  std::map<int, std::string> items{{340, "Feedback from %s  %d\r\n%s\r\n\r\n"},
                                   {342, "BOOM\r\n"},
                                   {343, "By Anonymous\r\n\r\n"},
                                   {344, "%s #%d\r\n"}};
  int badformats = 0;
};

TEST_F(MessageHeader, EachType) {
  // Items come with CR LF and leave with LF alone. Type 6 takes the plain name without the title,
  // and numbers outside 1 to 7 give no header.
  const std::pair<int, const char*> cases[] = {
      {0, ""},
      {1, "By [Dr] Ann  7\nSunday, January 5, 1:05pm\n\n"},
      {2,
       "From [Dr] Ann  7\nSunday, January 5, 1:05pm\n\n"
       "  [Space] Next / [A] Abort / [P] Pause\n\n"},
      {3,
       "There is a check for 250 credits enclosed!                       \n"
       "From [Dr] Ann  7\nSunday, January 5, 1:05pm\n\n"
       "  [Space] Next / [A] Abort / [P] Pause\n\n"},
      {4, "BOOM\n"},
      {5, "By Anonymous\n\n"},
      {6, "Ann #7\n"},
      {7, "Feedback from [Dr] Ann  7\nSunday, January 5, 1:05pm\n\n"},
      {8, ""},
      {-1, ""},
  };
  for (const auto& [type, text] : cases)
    EXPECT_EQ(header(static_cast<HeaderType>(type)), text) << "type " << type;
  EXPECT_EQ(badformats, 0);
}

TEST_F(MessageHeader, SysopEditedHeadersCannotOverrunOrCrash) {
  // A text that is too long is cut to one below the limit, not rejected.
  items[343] = std::string(5000, 'x');
  EXPECT_EQ(header(HeaderType::Anonymous), std::string(kHeaderLimit - 1, 'x'));
  // The name fills the first %s. The placeholders after it do not match the item's values, which
  // has to be reported through the callback instead of reading or writing stray memory.
  items[344] = "%s %s %n %d\n";
  const std::string bad = header(HeaderType::MenuUse);
  EXPECT_EQ(bad.substr(0, 4), "Ann ");
  EXPECT_GT(badformats, 0);
}

}  // namespace
}  // namespace board::mail
