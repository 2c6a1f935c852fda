// The user commands over a small USERLOG.DAT: the password change, the views,
// the listings and searches, the caller log and the charts from calltime.txt.
#include <gtest/gtest.h>

#include <fstream>

#include "board/users/usercommands.h"
#include "board/users/userpassword.h"
#include "tests/board/users/usercommandsfixture.h"

namespace board::users {
namespace {

using testing::UserCommandsTest;

// Runs the user commands against a small board and checks the printed items and the stored
// records. The constructor writes Bob at level 3, Carl at 9, a deleted user at -1 and Dee at 5,
// and then the caller, Ann, who is user 7; the totals, searches and time sums in the tests rest on
// these values. A test calls a command through run, with keys queued beforehand when it asks
// something, and reads changes back from the file with user.
class UserCommands : public UserCommandsTest {
 protected:
  UserCommands() {
    UserRecord bob = named("Bob Jones", 3, 250);
    bob.calls = 12;
    bob.userinfo = {"Oslo", "41", "secret phone", "", "", "", "", "", ""};
    putuser(1, bob);
    putuser(2, named("Carl Sysop", 9, 9000));
    putuser(3, named("Gone User", -1, 5000));
    UserRecord dee = named("Dee Smith", 5, 250);
    dee.userinfo[1] = "19";
    dee.minutesused = 20;
    dee.delayedcredits1 = 3;
    dee.delayedcredits2 = 4;
    dee.accessflags = "AB";
    putuser(4, dee);
    ctx.user.record.credits = 100;
    ctx.user.record.userinfo = {"Bergen", "33", "", "", "", "", "", "", ""};
    // Has to come before the record is written, so that the file holds the hash the password tests
    // check against.
    EXPECT_TRUE(setpassword(ctx.user.record, "Secret"));
    putuser(7, ctx.user.record);
    ctx.system.sysinfo.nextuser = 8;
  }
  void writesys(const std::string& name, const std::string& text) {
    std::ofstream(root / "sys" / name, std::ios::binary) << text;
  }
  static bool has(const std::string& out, std::string_view part) {
    return out.find(part) != std::string::npos;
  }
};

TEST_F(UserCommands, ChangingThePasswordStoresOnlyTheNewHash) {
  // Case does not matter: secret matches Secret, and newer repeated as NEWER is accepted. The
  // refused and empty answers before that pair do not end the command.
  keys({"secret\r", "ab\r", "Newer\r", "other\r", "\r", "newer\r", "NEWER\r"});
  const std::string out = run([&] { changepasswordcommand(ctx, {}); });
  EXPECT_TRUE(has(out, "<495>"));
  EXPECT_TRUE(has(out, "<497>"));
  EXPECT_FALSE(has(out, "newer"));  // typed secrets echo as stars
  UserRecord stored = user(7);
  bool rehashed = false;
  EXPECT_TRUE(checkpassword(stored, "NEWER", rehashed));
  EXPECT_FALSE(checkpassword(stored, "Secret", rehashed));
  EXPECT_TRUE(stored.password.empty());
  EXPECT_EQ(readfile(ctx.logsettings.logfile).find("Newer"), std::string::npos);
}

TEST_F(UserCommands, AWrongOldPasswordChangesNothing) {
  keys({"guess\r", "newer\r", "newer\r"});
  const std::string out = run([&] { changepasswordcommand(ctx, {}); });
  EXPECT_TRUE(has(out, "<499>"));
  EXPECT_FALSE(has(out, "<500>"));
  UserRecord stored = user(7);
  bool rehashed = false;
  EXPECT_TRUE(checkpassword(stored, "secret", rehashed));
}

TEST_F(UserCommands, ListingAddsUpTheCreditsBelowTheSysopLevel) {
  const std::string out = run([&] { listuserscommand(ctx, {}); });
  EXPECT_TRUE(has(out, "<582 City Age>"));
  EXPECT_TRUE(has(out, "<583 1 Bob Jones 3 12 Oslo 41>"));
  EXPECT_TRUE(has(out, "<583 2 Carl Sysop 9 0  >"));
  EXPECT_FALSE(has(out, "Gone User"));
  EXPECT_TRUE(has(out, "<584 600>"));    // 250 + 250 + 100: neither the sysop nor the deleted
  EXPECT_TRUE(has(out, "<585 1 250>"));  // the first of two equally rich
}

TEST_F(UserCommands, AStoppedListingShowsNoTotals) {
  const std::string out = run([&] {
    // A key is already waiting when the list begins, so it stops early, and sums over only some of
    // the users are not printed.
    ctx.term.holdkey(' ');
    listuserscommand(ctx, {});
  });
  EXPECT_FALSE(has(out, "<584"));
  EXPECT_FALSE(has(out, "<585"));
}

TEST_F(UserCommands, SearchingByANumberField) {
  struct Case {
    std::vector<std::string_view> typed;
    std::vector<std::string_view> shown, hidden;
  };
  // The first key picks the field and the second the direction: 1 finds values up to the number, 2
  // values from it upwards, both including the number itself. 40000 is more than a 16-bit level
  // can hold and is turned down. Field 7 is time left, so Dee's 20 minutes used of 60 count as 40.
  // Field 8 compares Age: 33 and 41 pass a limit of 20, Dee's 19 does not.
  const Case cases[] = {
      {{"1", "1", "40000\r"}, {"<572>"}, {"<573"}},
      {{"2", "2", "250\r"},
       {"<574 1 Bob Jones 250>", "<574 2 Carl Sysop 9000>", "<574 4 Dee Smith 250>"},
       {"Ann Smith", "<581>"}},
      {{"1", "1", "3\r"}, {"<573 1 Bob Jones 3>", "<573 3 Gone User -1>"}, {"Dee"}},
      {{"7", "1", "40\r"}, {"<579 4 Dee Smith 40>"}, {"Bob"}},
      {{"6", "2", "101\r"}, {"<581>"}, {"<578"}},
      {{"8", "2", "20\r"}, {"<580 7 Ann Smith Age 33>", "<580 1 Bob Jones Age 41>"}, {"Dee"}},
      {{"9"}, {}, {"<586>"}},
      {{"3", "x"}, {"<586>"}, {"<571>"}},
  };
  for (const Case& c : cases) {
    for (std::string_view k : c.typed) type(k);
    const std::string out = run([&] { userlogbynumbercommand(ctx, {}); });
    EXPECT_TRUE(has(out, "<569 Age>"));
    for (std::string_view part : c.shown) EXPECT_TRUE(has(out, part)) << part << "\n" << out;
    for (std::string_view part : c.hidden) EXPECT_FALSE(has(out, part)) << part << "\n" << out;
    // A case may end with keys unread, and they must not answer the next one.
    script.clear();
  }
}

TEST_F(UserCommands, SearchingByTextAsksAgainUntilAnEmptyAnswer) {
  keys({"oslo\r", "\r"});
  const std::string out = run([&] { userlogbystringcommand(ctx, {.first = "smith", .count = 1}); });
  EXPECT_TRUE(has(out, "<557 City>"));
  EXPECT_TRUE(has(out, "Ann Smith"));
  EXPECT_TRUE(has(out, "Dee Smith"));
  EXPECT_TRUE(has(out, "<558 1 Bob Jones 3 12  Oslo>"));
  // The first word is searched at once; then the caller is asked twice.
  std::size_t asked = 0;
  // Each search restarts one character past the last hit, or it would find the same prompt for
  // ever.
  for (std::size_t at = out.find("<568>"); at != std::string::npos; at = out.find("<568>", at + 1))
    ++asked;
  EXPECT_EQ(asked, 2u);
}

TEST_F(UserCommands, ViewsShowWhatTheirViewerMaySee) {
  const std::string mine = run([&] { viewyourselfcommand(ctx, {}); });
  EXPECT_TRUE(has(mine, "Ann Smith\r\nCity: Bergen\r\nAge: 33\r\n"));
  EXPECT_TRUE(has(mine, "<551 100>"));
  EXPECT_TRUE(has(mine, "<545"));

  const std::string other =
      run([&] { viewusercommand(ctx, {.first = "Bob", .second = "Jones", .count = 2}); });
  EXPECT_TRUE(has(other, "1-Bob Jones\r\nCity: Oslo\r\nAge: 41\r\n<550 3><551 250><552 12>"));
  EXPECT_FALSE(has(other, "secret phone"));

  const std::string sysop = run([&] { sysopviewusercommand(ctx, {.first = "4", .count = 1}); });
  EXPECT_TRUE(has(sysop, "4-Dee Smith"));
  // 60 minutes less Dee's 20 used leaves 40, and her two delayed amounts, 3 and 4, are shown as
  // one sum.
  EXPECT_TRUE(has(sysop, "<547 40><548 7><549 AB>"));
  const std::string full = run([&] { sysopviewusercommand(ctx, {.first = "1", .count = 1}); });
  EXPECT_TRUE(has(full, "secret phone"));
}

TEST_F(UserCommands, TheCallerLogAndTheChartsReadTheSystemFiles) {
  const std::string missing = run([&] { callingtimeschartcommand(ctx, {}); });
  EXPECT_TRUE(has(missing, "Unable to open calltime.txt\r\n\r\n"));

  // A fresh board's list is blank lines waiting for callers; they are not shown.
  writesys("callers.txt", "\r\n\r\n  \r\n  7 Ann Smith  12/20/26\r\n\x1a\r\n");
  const std::string log = run([&] { viewcallerlogcommand(ctx, {}); });
  EXPECT_TRUE(has(log, "<560>"));
  EXPECT_TRUE(has(log, "Ann Smith  12/20/26"));
  EXPECT_FALSE(has(log, "\r\n\r\n")) << log;

  // The first number is the hour and the last the day of the week. Hour 24 is outside 0 to 23, so
  // the hour chart counts 4 calls and the day chart 5. The day falls from 4 to 0 after the third
  // line, which begins a new week: 3 calls in week 1 and 2 in week 0, the latest. The longest bar
  // has 60 stars, so 2 calls give 2 * 60 / 3 = 40.
  writesys("calltime.txt", "10 1 1\n10 5 3\n24 0 4\n9 0 0\n9 30 2\n");
  const std::string hours = run([&] { callingtimeschartcommand(ctx, {}); });
  EXPECT_TRUE(has(hours, "<562 4>"));
  EXPECT_TRUE(has(hours, "<563>"));
  const std::string days = run([&] { callingtimesdayofweekcommand(ctx, {}); });
  EXPECT_TRUE(has(days, "<565 5>"));
  EXPECT_TRUE(has(days, "<566>"));
  const std::string weeks = run([&] { callingtrendweekscommand(ctx, {}); });
  EXPECT_TRUE(has(weeks, "<567>"));
  EXPECT_TRUE(has(weeks, "    1 |     3 " + std::string(60, '*') + "\r\n"));
  EXPECT_TRUE(has(weeks, "    0 |     2 " + std::string(40, '*') + "\r\n"));
}

TEST_F(UserCommands, TheSysopDeletesAUserAtOrBelowTheirLevel) {
  ctx.user.record.level = 5;
  putuser(7, ctx.user.record);
  // With no argument the command asks for the user; 2 is Carl, whose level 9 is above the caller's
  // 5.
  keys({"2\r"});
  EXPECT_TRUE(has(run([&] { sysopdeleteusercommand(ctx, {}); }), "<541>"));
  EXPECT_EQ(user(2).level, 9);
  const std::string out = run([&] { sysopdeleteusercommand(ctx, {.first = "1", .count = 1}); });
  EXPECT_TRUE(has(out, "<542 Bob Jones><543 3>")) << out;
  // Deleting marks the record with level -1 and keeps the name.
  EXPECT_EQ(user(1).level, -1);
  EXPECT_EQ(user(1).name, "Bob Jones");
  EXPECT_EQ(ctx.user.record.name, "Ann Smith");
}

TEST_F(UserCommands, SettingTheTimeLeftOfALevelNeedsTheRemotePassword) {
  ctx.config.remotesysoppassword = "magic";
  keys({"\r"});
  run([&] { sysopsettimeleftcommand(ctx, {}); });
  EXPECT_EQ(user(4).minutesused, 20);

  // After the password come the minutes, 15, and then the level, 5.
  keys({"magic\r", "15\r", "5\r"});
  const std::string out = run([&] { sysopsettimeleftcommand(ctx, {}); });
  EXPECT_TRUE(has(out, "4   Dee Smith      15     \r\n")) << out;
  EXPECT_TRUE(has(out, "7   Ann Smith      15     \r\n")) << out;
  // A time left of 15 is stored as 60 - 15 = 45 minutes used.
  EXPECT_EQ(user(4).minutesused, 45);
  EXPECT_EQ(user(1).minutesused, 0);           // another level
  EXPECT_EQ(ctx.user.record.minutesused, 45);  // the caller is level 5 too
}

}  // namespace
}  // namespace board::users
