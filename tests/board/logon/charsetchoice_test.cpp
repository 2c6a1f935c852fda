// The caller's character set at logon: the record's choice, the terminal
// type, or the question asked once and kept.
#include "board/logon/charsetchoice.h"

#include <gtest/gtest.h>

#include "tests/board/users/usercommandsfixture.h"

namespace board {
namespace {

class CharsetChoiceTest : public testing::UserCommandsTest {
 protected:
  // Logs on user 7 with choice stored, the terminal having named type.
  std::string logon(CharsetChoice choice, platform::TerminalType type,
                    std::initializer_list<std::string_view> typed = {}) {
    UserRecord u = named("Ann Smith", 3);
    u.charset = choice;
    putuser(7, u);
    ctx.user.usernumber = UserNumber{7};
    ctx.user.record = u;
    ctx.term.newcall();
    peer->setterminaltype(type);
    ctx.term.awaitterminaltype(ctx.clock.millis() + 2000);
    keys(typed);
    choosecharset(ctx);
    return sent();
  }
};

TEST_F(CharsetChoiceTest, TheRecordsChoiceThenTheTerminalTypeDecide) {
  struct Case {
    CharsetChoice choice;
    const char* type;
    line::Charset charset;
  };
  const Case cases[] = {
      {CharsetChoice::Utf8, "", line::Charset::Utf8},
      {CharsetChoice::Cp437, "xterm", line::Charset::Cp437},
      {CharsetChoice::Utf8, "ANSI", line::Charset::Utf8},
      {CharsetChoice::Automatic, "xterm", line::Charset::Utf8},
      {CharsetChoice::Automatic, "ANSI", line::Charset::Cp437},
  };
  for (const Case& c : cases) {
    const std::string out = logon(c.choice, {c.type, true});
    EXPECT_EQ(out.find("<760>"), std::string::npos) << c.type << ": no question";
    EXPECT_EQ(ctx.term.charset(), c.charset) << c.type;
    EXPECT_EQ(user(7).charset, c.choice) << "nothing stored";
  }
}

// Asked in UTF-8 (the question's box shows only on a terminal that is),
// answered once, kept in the record and used from then on.
TEST_F(CharsetChoiceTest, ATerminalThatTellsNothingIsAskedOnceAndTheAnswerKept) {
  struct Case {
    const char* answer;
    CharsetChoice stored;
    line::Charset charset;
  };
  const Case cases[] = {
      {"y", CharsetChoice::Utf8, line::Charset::Utf8},
      {"N", CharsetChoice::Cp437, line::Charset::Cp437},
  };
  for (const Case& c : cases) {
    const std::string out = logon(CharsetChoice::Automatic, {"vt100", true}, {"x", c.answer});
    EXPECT_NE(out.find("<760>"), std::string::npos) << out;
    EXPECT_NE(out.find("<761>"), std::string::npos) << out;
    EXPECT_EQ(user(7).charset, c.stored);
    EXPECT_EQ(ctx.term.charset(), c.charset);
    // The next call: no question.
    const std::string again = logon(user(7).charset, {"vt100", true});
    EXPECT_EQ(again.find("<760>"), std::string::npos);
    EXPECT_EQ(ctx.term.charset(), c.charset);
  }
}

TEST_F(CharsetChoiceTest, ACallerWhoHangsUpAtTheQuestionHasChosenNothing) {
  logon(CharsetChoice::Automatic, {"", true});
  EXPECT_TRUE(ctx.term.callended());
  EXPECT_EQ(user(7).charset, CharsetChoice::Automatic);
}

TEST_F(CharsetChoiceTest, AnotherBoardsNetworkLogonIsLeftAlone) {
  ctx.logon.networklogin = true;
  const std::string out = logon(CharsetChoice::Automatic, {"", true}, {"y"});
  EXPECT_EQ(out.find("<760>"), std::string::npos);
  EXPECT_EQ(ctx.term.charset(), line::Charset::Cp437);
}

}  // namespace
}  // namespace board
