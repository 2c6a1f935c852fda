// The caller's preferences screen: each key's change, what is saved and what
// an abort throws away.
#include "board/users/preferenceseditor.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/board/users/usercommandsfixture.h"

namespace board::users {
namespace {

using testing::UserCommandsTest;

// Drives the preferences screens with typed keys, then checks the output, the caller's record in
// memory and the records read back from disk. The caller is user 7, Ann Smith; user 1, Bob Jones,
// owns a name that is taken and is the one edited in the sysop tests. Each run first copies
// original into memory and into the file, so a test moves its starting point by changing original
// and not the record in ctx.
class Preferences : public UserCommandsTest {
 protected:
  Preferences() {
    putuser(1, named("Bob Jones", 3));
    ctx.user.record.title = "Dr.";
    ctx.user.record.rows = 24;
    // An empty caption takes the fourth field off the caller's screen, and key 4 then changes
    // nothing. Keys count from 1, the array from 0.
    ctx.config.userinfo[3] = "";
    ctx.config.userinfo[4] = "Hobby";
    original = ctx.user.record;
    putuser(7, original);
  }
  // Runs the screen with keys from the caller's stored record; the output.
  std::string edit(const std::vector<std::string_view>& typed, bool newuser = false) {
    ctx.user.record = original;
    putuser(7, original);
    // Keys that an earlier screen left unread would otherwise be taken as answers by this one.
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
  // A row count of 3 is stored as 0, t with a space before it leaves the rows to the terminal, and
  // Q keeps changes just as s does. Three refused names are followed by zed zebra, stored as Zed
  // Zebra, while an empty answer keeps the old name. Each u moves one step: automatic to UTF-8, to
  // CP437 and back to automatic.
  const Case cases[] = {
      {{"w", "s"}, [](const UserRecord& u) { return (u.flags & kFlagAnsi) != 0; }, "ansi"},
      {{"#", "Q"},
       [](const UserRecord& u) { return (u.flags & kFlagFullScreenEditor) != 0; },
       "editor"},
      {{"z", "3\r", "s"}, [](const UserRecord& u) { return u.rows == 0; }, "too few rows"},
      {{"z", "40\r", "s"}, [](const UserRecord& u) { return u.rows == 40; }, "rows"},
      {{"z", " t\r", "s"},
       [](const UserRecord& u) { return u.rows == line::kAskTerminalRows; },
       "rows from the terminal"},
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
      {{"u", "s"}, [](const UserRecord& u) { return u.charset == CharsetChoice::Utf8; }, "utf-8"},
      {{"u", "u", "s"},
       [](const UserRecord& u) { return u.charset == CharsetChoice::Cp437; },
       "cp437"},
      {{"u", "u", "u", "s"},
       [](const UserRecord& u) { return u.charset == CharsetChoice::Automatic; },
       "automatic"},
  };
  for (const Case& c : cases) {
    const std::string out = edit(c.typed);
    EXPECT_TRUE(c.check(user(7))) << c.what << "\n" << out;
    EXPECT_TRUE(c.check(ctx.user.record)) << c.what;
  }
}

TEST_F(Preferences, TheNameKeyRefusesTakenNumberAndShortNames) {
  // The name bob jones belongs to user 1, whose number comes with item 490. 12 and zo are turned
  // down as well, and the empty answer ends the question with the old name kept.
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
  // Rows left to the terminal show what it has now (none said: the usual 24).
  original.rows = line::kAskTerminalRows;
  // Item 513 takes a number and a text: the text is empty for a fixed 24 and holds item 776 when
  // the terminal decides.
  const std::string asked = edit({"q"});
  EXPECT_NE(asked.find("<513 24<776>>"), std::string::npos) << asked;
  EXPECT_NE(out.find("[2] Age: "), std::string::npos);
  EXPECT_NE(out.find("[5] Hobby: "), std::string::npos);
  EXPECT_EQ(out.find("[4]"), std::string::npos);
  EXPECT_NE(out.find("[#] Editor: Line Editor"), std::string::npos);
  EXPECT_NE(out.find("<762 <763>>"), std::string::npos);  // characters: automatic
  EXPECT_NE(out.find("<525>"), std::string::npos);        // nothing changed
  EXPECT_NE(edit({"s"}, true).find("<514>"), std::string::npos);
  EXPECT_NE(edit({"s"}, true).find("<524>"), std::string::npos);  // a new user always saves
}

// A choice saved takes effect at once; an automatic one keeps what the call found.
TEST_F(Preferences, TheCharacterSetChosenIsUsedAtOnce) {
  edit({"u", "s"});
  EXPECT_EQ(ctx.term.charset(), line::Charset::Utf8);
  // edit starts from original, so each choice is written there before the next u: UTF-8 steps on
  // to CP437, and CP437 to automatic, which leaves the terminal at CP437.
  original.charset = CharsetChoice::Utf8;
  edit({"u", "s"});
  EXPECT_EQ(ctx.term.charset(), line::Charset::Cp437);
  original.charset = CharsetChoice::Cp437;
  edit({"u", "s"});
  EXPECT_EQ(ctx.term.charset(), line::Charset::Cp437);
}

TEST_F(Preferences, AbortingLeavesTheRecordAsStored) {
  // Several kinds of change are made before a drops them. The file must still hold the original,
  // and the copy in memory must be put back too, or a later save would store the dropped values.
  const std::string out = edit({"w", "1", "Rome\r", "z", "0\r", "a"});
  EXPECT_NE(out.find("<526>"), std::string::npos);
  const UserRecord stored = user(7);
  EXPECT_EQ(stored.flags, original.flags);
  EXPECT_EQ(stored.userinfo[0], original.userinfo[0]);
  EXPECT_EQ(ctx.user.record.rows, 24);
  EXPECT_EQ(ctx.user.record.userinfo[0], original.userinfo[0]);
}

// The sysop's modes over user 1, from a remote call by a level-9 caller.
class SysopEditor : public Preferences {
 protected:
  SysopEditor() {
    // Level 9 has to go into original as well, because the base constructor took its copy before
    // this and editone restores from it.
    ctx.user.record.level = 9;
    original = ctx.user.record;
    UserRecord bob = named("Bob Jones", 3, 100);
    bob.accessflags = "AB";
    putuser(1, bob);
    ctx.config.remotesysoppassword = "magic";
  }
  // Puts back the caller but not the user being edited, so what one call does to user 1 is still
  // there for the next call in the same test.
  std::string editone(EditMode mode, const std::vector<std::string_view>& typed,
                      std::string_view who = "1") {
    ctx.user.record = original;
    putuser(7, original);
    script.clear();
    for (std::string_view k : typed) type(k);
    edituser(ctx, mode, who);
    EXPECT_FALSE(ctx.term.callended()) << "the screen did not end";
    return sent();
  }
  // Joins the console's cells row by row with no line breaks, so a text found here may also run
  // from the end of one row into the next.
  std::string localscreen() {
    std::string text;
    for (int r = 0; r < platform::Console::rows; ++r)
      for (int c = 0; c < platform::Console::columns; ++c)
        text += static_cast<char>(ctx.console->cell(r, c).ch);
    return text;
  }
};

TEST_F(SysopEditor, TheSysopsKeysChangeTheChosenUser) {
  struct Case {
    std::vector<std::string_view> typed;
    std::function<bool(const UserRecord&)> check;
    const char* what;
  };
  // Each case starts from 100 credits and access flags AB. Turning A off leaves a space before B,
  // C takes that space, and A, switched on again, goes to the end: CBA. Time is typed as minutes
  // left but stored as minutes used, so 25 of the level's 60 gives 35. New delayed credits go into
  // the second of the two fields, with the first at 0.
  const Case cases[] = {
      {{"c", "500\r", "s"}, [](const UserRecord& u) { return u.credits == 500; }, "credits"},
      {{"c", "\r", "s"}, [](const UserRecord& u) { return u.credits == 100; }, "credits kept"},
      {{"d", "70\r", "s"},
       [](const UserRecord& u) { return u.delayedcredits1 == 0 && u.delayedcredits2 == 70; },
       "delayed credits"},
      {{"l", "4\r", "s"}, [](const UserRecord& u) { return u.level == 4; }, "level"},
      {{"o", "a", "o", "c", "o", "a", "s"},
       [](const UserRecord& u) { return u.accessflags == "CBA"; },
       "flags off, appended, back in the space"},
      {{"t", "25\r", "s"}, [](const UserRecord& u) { return u.minutesused == 35; }, "minutes"},
      {{"%", "Prof.\r", "^", "the Elder\r", "s"},
       [](const UserRecord& u) { return u.title == "Prof." && u.surname == "the Elder"; },
       "title and surname"},
      {{"7", "seventh\r", "s"},
       [](const UserRecord& u) { return u.userinfo[6] == "seventh"; },
       "any field"},
      {{"c", "900\r", "a"}, [](const UserRecord& u) { return u.credits == 100; }, "abort"},
  };
  for (const Case& c : cases) {
    putuser(1, [&] {
      UserRecord bob = named("Bob Jones", 3, 100);
      bob.accessflags = "AB";
      return bob;
    }());
    const std::string out = editone(EditMode::Sysop, c.typed);
    EXPECT_TRUE(c.check(user(1))) << c.what << "\n" << out;
    EXPECT_EQ(ctx.user.record.name, "Ann Smith") << c.what;
    EXPECT_EQ(ctx.user.usernumber, UserNumber{7});
  }
}

TEST_F(SysopEditor, TheScreenShowsTheRecordButNeverThePassword) {
  const std::string out = editone(EditMode::Sysop, {"q"});
  EXPECT_NE(out.find("[%] Title:   [N] Name: Bob Jones  [^] Surname: \r\n"), std::string::npos)
      << out;
  EXPECT_NE(out.find("<505 AB>"), std::string::npos);
  EXPECT_NE(out.find("<506 100>"), std::string::npos);
  EXPECT_NE(out.find("<508 60>"), std::string::npos);
  EXPECT_NE(out.find("<509 3>"), std::string::npos);
  EXPECT_NE(out.find("[6] : \r\n"), std::string::npos);
  EXPECT_EQ(out.find("<504"), std::string::npos) << "the password line is the local screen's";
  EXPECT_NE(localscreen().find("not set"), std::string::npos) << localscreen();
}

TEST_F(SysopEditor, GuardedChangesNeedTheRemotePasswordOrTheFullMode) {
  // Another user's name: asked again while the password is not given.
  editone(EditMode::Sysop, {"n", "ann smith\r", "\r", "\r", "s"});
  // The name ann smith belongs to user 7. The first empty answer withholds the password, and the
  // second ends the name question that comes up again.
  EXPECT_EQ(user(1).name, "Bob Jones");
  // A level of 8 or more, from the line: refused without the password.
  editone(EditMode::Sysop, {"l", "9\r", "\r", "s"});
  EXPECT_EQ(user(1).level, 3);
  editone(EditMode::Sysop, {"l", "9\r", "magic\r", "s"});
  EXPECT_EQ(user(1).level, 9);
  // A password only from the board's own keyboard.
  EXPECT_NE(editone(EditMode::FullSysop, {"p", "s"}).find("<527>"), std::string::npos);
  // The name given twice in the full mode.
  const std::string out = editone(EditMode::FullSysop, {"n", "ann smith\r", "s"});
  EXPECT_NE(out.find("<519>"), std::string::npos) << out;
  EXPECT_EQ(user(1).name, "Ann Smith");
}

TEST_F(SysopEditor, AUserAboveTheSysopIsRefusedInTheGuardedMode) {
  ctx.user.record.level = 5;
  original = ctx.user.record;
  putuser(1, named("Bob Jones", 9));
  EXPECT_NE(editone(EditMode::Sysop, {"c", "1\r", "s"}).find("<502>"), std::string::npos);
  EXPECT_EQ(user(1).credits, 0);
  // The full mode does not hold the caller to the other user's level, so a level 5 caller can
  // change a level 9 user.
  editone(EditMode::FullSysop, {"c", "1\r", "s"});
  EXPECT_EQ(user(1).credits, 1);
}

}  // namespace
}  // namespace board::users
