// The caller's preferences screen: each key's change, what is saved and what
// an abort throws away.
#include "board/users/preferenceseditor.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/board/users/usercommandsfixture.h"

namespace board::users {
namespace {

using testing::UserCommandsTest;

class Preferences : public UserCommandsTest {
 protected:
  Preferences() {
    putuser(1, named("Bob Jones", 3));
    ctx.user.record.title = "Dr.";
    ctx.user.record.rows = 24;
    ctx.config.userinfo[3] = "";
    ctx.config.userinfo[4] = "Hobby";
    original = ctx.user.record;
    putuser(7, original);
  }
  // Runs the screen with keys from the caller's stored record; the output.
  std::string edit(const std::vector<std::string_view>& typed, bool newuser = false) {
    ctx.user.record = original;
    putuser(7, original);
    script.clear();
    for (std::string_view k : typed) type(k);
    editpreferences(ctx, newuser);
    EXPECT_FALSE(ctx.term.callended()) << "the screen did not end";
    return sent();
  }
  UserRecord original;
};

TEST_F(Preferences, EachKeyChangesItsSettingAndSaving) {
  struct Case {
    std::vector<std::string_view> typed;
    std::function<bool(const UserRecord&)> check;
    const char* what;
  };
  const Case cases[] = {
      {{"w", "s"}, [](const UserRecord& u) { return (u.flags & kFlagAnsi) != 0; }, "ansi"},
      {{"#", "Q"},
       [](const UserRecord& u) { return (u.flags & kFlagFullScreenEditor) != 0; },
       "editor"},
      {{"z", "3\r", "s"}, [](const UserRecord& u) { return u.rows == 0; }, "too few rows"},
      {{"z", "40\r", "s"}, [](const UserRecord& u) { return u.rows == 40; }, "rows"},
      {{"x", "y", "y", "n", "s"},
       [](const UserRecord& u) { return u.stopaftermessage == 1 && u.readoneold == 0; },
       "flags"},
      {{"%", "s"}, [](const UserRecord& u) { return u.title.empty(); }, "title"},
      {{"1", "Paris\r", "5", "chess\r", "s"},
       [](const UserRecord& u) { return u.userinfo[0] == "Paris" && u.userinfo[4] == "chess"; },
       "fields"},
      {{"4", "?", "s"}, [](const UserRecord& u) { return u.userinfo[3].empty(); }, "unasked field"},
      {{"n", "bob jones\r", "12\r", "zo\r", "zed zebra\r", "s"},
       [](const UserRecord& u) { return u.name == "Zed Zebra"; },
       "name"},
      {{"n", "\r", "s"}, [](const UserRecord& u) { return u.name == "Ann Smith"; }, "name kept"},
  };
  for (const Case& c : cases) {
    const std::string out = edit(c.typed);
    EXPECT_TRUE(c.check(user(7))) << c.what << "\n" << out;
    EXPECT_TRUE(c.check(ctx.user.record)) << c.what;
  }
}

TEST_F(Preferences, TheNameKeyRefusesTakenNumberAndShortNames) {
  const std::string out = edit({"n", "bob jones\r", "12\r", "zo\r", "\r", "s"});
  EXPECT_NE(out.find("<490 1>"), std::string::npos);
  EXPECT_NE(out.find("<492>"), std::string::npos);
  EXPECT_NE(out.find("<493>"), std::string::npos);
  EXPECT_EQ(user(7).name, "Ann Smith");
}

TEST_F(Preferences, TheScreenShowsTheSettingsAndTheAskedFields) {
  const std::string out = edit({"q"});
  EXPECT_NE(out.find("[%] Erase title  <503 Ann Smith>"), std::string::npos) << out;
  EXPECT_NE(out.find("<513 24>"), std::string::npos);
  EXPECT_NE(out.find("[2] Age: "), std::string::npos);
  EXPECT_NE(out.find("[5] Hobby: "), std::string::npos);
  EXPECT_EQ(out.find("[4]"), std::string::npos);
  EXPECT_NE(out.find("[#] Editor: Line Editor"), std::string::npos);
  EXPECT_NE(out.find("<525>"), std::string::npos);  // nothing changed
  EXPECT_NE(edit({"s"}, true).find("<514>"), std::string::npos);
  EXPECT_NE(edit({"s"}, true).find("<524>"), std::string::npos);  // a new user always saves
}

TEST_F(Preferences, AbortingLeavesTheRecordAsStored) {
  const std::string out = edit({"w", "1", "Rome\r", "z", "0\r", "a"});
  EXPECT_NE(out.find("<526>"), std::string::npos);
  const UserRecord stored = user(7);
  EXPECT_EQ(stored.flags, original.flags);
  EXPECT_EQ(stored.userinfo[0], original.userinfo[0]);
  EXPECT_EQ(ctx.user.record.rows, 24);
  EXPECT_EQ(ctx.user.record.userinfo[0], original.userinfo[0]);
}

}  // namespace
}  // namespace board::users
