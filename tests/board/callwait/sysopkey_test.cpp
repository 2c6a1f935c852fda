/*
 * A caller is logged on in memory, scan codes go straight into sysopkey, and the tests look at
 * what changed: the user's record and line state, the sysop's screen, and what went out to the
 * caller. Keys the handler must read for itself are queued on the console beforehand, because the
 * call runs to its end before the test goes on. Screen text and caller text are checked apart,
 * since some keys speak to one side only.
 */
#include "board/callwait/sysopkey.h"

#include "callwaitfixture.h"

namespace board::testing {
namespace {

namespace sc = platform::scan;

class SysopKeyTest : public CallWaitTest {
 protected:
  // Both minute counters start at 30 and not at zero, so that Up and Down each have room to move
  // them. The fixture's 250 credits stay in force where a test sets none.
  SysopKeyTest() {
    callerloggedon();
    ctx.user.line.minutesusedtoday = 30;
    ctx.user.record.minutesused = 30;
  }
};

// A starting state, the keys pressed in order and the state wanted afterwards. Minutes have no
// starting field because the constructor has already set them to 30.
struct AdjustCase {
  const char* name;
  std::vector<std::uint8_t> keys;
  int levelbefore;
  int creditsbefore;
  int level;
  int credits;
  int minutesused;
};

class SysopAdjustTest : public SysopKeyTest, public ::testing::WithParamInterface<AdjustCase> {};

TEST_P(SysopAdjustTest, KeysChangeLevelTimeAndCredits) {
  const AdjustCase& c = GetParam();
  // The level lives in two places, the line state and the stored record. They start equal and are
  // checked separately below, so a key that changes one alone fails.
  ctx.user.line.accesslevel = c.levelbefore;
  ctx.user.record.level = static_cast<std::int16_t>(c.levelbefore);
  ctx.user.record.credits = c.creditsbefore;
  // Ignored keys such as F6 must return 0 as well.
  for (std::uint8_t key : c.keys) EXPECT_EQ(sysopkey(ctx, key), 0);
  EXPECT_EQ(ctx.user.line.accesslevel, c.level);
  EXPECT_EQ(ctx.user.record.level, c.level);
  EXPECT_EQ(ctx.user.record.credits, c.credits);
  EXPECT_EQ(ctx.user.line.minutesusedtoday, c.minutesused);
  EXPECT_EQ(ctx.user.record.minutesused, c.minutesused);
}

// F3 adds ten levels, 9 to 19, but takes a deleted user's -1 to 10 and not to 9. Time is kept as
// minutes used, so giving ten more lowers 30 to 20. A press of Left is worth 100 credits, and with
// 50 held the result stops at 0 and not at -50.
INSTANTIATE_TEST_SUITE_P(
    Keys, SysopAdjustTest,
    ::testing::Values(AdjustCase{"F3OnNineGivesNineteen", {sc::F3}, 9, 0, 19, 0, 30},
                      AdjustCase{"F3TwiceGivesTheLevelBack", {sc::F3, sc::F3}, 4, 0, 4, 0, 30},
                      AdjustCase{"F3OnADeletedUserGivesTen", {sc::F3}, -1, 0, 10, 0, 30},
                      AdjustCase{"UpGivesTenMinutesMore", {sc::Up}, 5, 0, 5, 0, 20},
                      AdjustCase{"DownTakesTenMinutes", {sc::Down, sc::Down}, 5, 0, 5, 0, 50},
                      AdjustCase{"RightAddsCredits", {sc::Right}, 5, 50, 5, 150, 30},
                      AdjustCase{"LeftStopsAtZero", {sc::Left}, 5, 50, 5, 0, 30},
                      AdjustCase{"OtherKeysAreIgnored", {sc::F6, sc::PgUp}, 5, 50, 5, 50, 30}),
    [](const ::testing::TestParamInfo<AdjustCase>& param) { return param.param.name; });

TEST_F(SysopKeyTest, ChangesRedrawTheStatusBar) {
  // One press adds 100 to the fixture's 250, and the bar must show 350 without a separate redraw
  // call.
  sysopkey(ctx, sc::Right);
  EXPECT_NE(row(1).find("Credit: 350"), std::string::npos) << row(1);
}

TEST_F(SysopKeyTest, ArrowsDoNothingInTheFullScreenEditor) {
  // The full screen editor needs the arrows for itself, so the 250 credits and 30 minutes must
  // stay as they were.
  ctx.term.seteditorkeys(true);
  sysopkey(ctx, sc::Right);
  sysopkey(ctx, sc::Up);
  EXPECT_EQ(ctx.user.record.credits, 250);
  EXPECT_EQ(ctx.user.line.minutesusedtoday, 30);
}

TEST_F(SysopKeyTest, AltQTogglesLocalVideoAndSaysSoEitherWay) {
  sysopkey(ctx, sc::altletter('q'));
  EXPECT_TRUE(ctx.term.localvideooff());
  EXPECT_NE(screentext().find("LOCAL VIDEO OFF, press ALT+Q to turn it back on"),
            std::string::npos);
  // The second search cannot be met by the first message still on the screen, since that one reads
  // OFF and not ON.
  sysopkey(ctx, sc::altletter('q'));
  EXPECT_FALSE(ctx.term.localvideooff());
  EXPECT_NE(screentext().find("LOCAL VIDEO ON"), std::string::npos);
}

TEST_F(SysopKeyTest, F5TellsTheCallerAndEndsTheCall) {
  sysopkey(ctx, sc::F5);
  EXPECT_EQ(ctx.term.callend(), line::CallEnd::Forced);
  EXPECT_NE(callersaw().find("\r\nThe sysop needs the line.\r\n\r\n"), std::string::npos);
}

TEST_F(SysopKeyTest, F4WithoutAUserSaysSo) {
  ctx.user.loaded = false;
  sysopkey(ctx, sc::F4);
  EXPECT_NE(screentext().find("No user logged on"), std::string::npos);
}

TEST_F(SysopKeyTest, F4ShowsTheCallersDetailsLocallyOnly) {
  sysopkey(ctx, sc::F4);
  EXPECT_NE(screentext().find("Ann Smith"), std::string::npos);
  // The details are for the sysop alone; nothing may reach the line.
  EXPECT_EQ(callersaw(), "");
}

// The editor asks for the user when the record cannot be read; Enter ends it.
TEST_F(SysopKeyTest, F7KeepsTheCallersLine) {
  ctx.term.printboth("Your choice: ");
  // Reading takes what was sent so far, so the later check sees only what F7 itself sent.
  callersaw();
  ctx.console->pushkey({'\r', 0x1C});
  sysopkey(ctx, sc::F7);
  const std::string saw = callersaw();
  // The caller gets a blank line first and the unfinished prompt again last, and so can go on
  // answering it.
  EXPECT_EQ(saw.rfind("\r\n\r\n", 0), 0U) << saw;
  EXPECT_TRUE(saw.ends_with("Your choice: ")) << saw;
}

// The next output goes on right below the last, whichever way the bar goes.
TEST_F(SysopKeyTest, F9TogglesTheStatusBarAndOutputGoesOnBelow) {
  // The row is taken once, after "before", and converted from window to screen coordinates. The
  // later texts must land on that row and the next, even though the bar was switched in between.
  ctx.screen.congoto({5, 1});
  ctx.term.printlocal("before\n");
  // The cursor's row on the screen, from 0.
  const int cursor = line::onscreen(ctx.screen.congetwindow(), ctx.screen.conwhere()).row;
  sysopkey(ctx, sc::F9);
  EXPECT_TRUE(ctx.call.statushidden);
  ctx.term.printlocal("after\n");
  EXPECT_EQ(row(cursor - 1).rfind("before", 0), 0U) << screentext();
  EXPECT_EQ(row(cursor).rfind("after", 0), 0U) << screentext();
  sysopkey(ctx, sc::F9);
  EXPECT_FALSE(ctx.call.statushidden);
  ctx.term.printlocal("again\n");
  EXPECT_EQ(row(cursor + 1).rfind("again", 0), 0U) << screentext();
}

// Called without a scan code, the handler reads it only after a local key.
TEST_F(SysopKeyTest, WithoutAScanCodeOnlyALocalKeyCounts) {
  ctx.console->pushkey({0, sc::Right});
  ASSERT_EQ(ctx.term.localgetkey(), 0);  // the 0 of the extended key
  // The scan code is still waiting in the console here. With the last key marked as remote the
  // handler must leave it there, and the second call then finds the same code and adds the 100
  // credits.
  ctx.term.setlastkeylocal(false);
  EXPECT_EQ(sysopkey(ctx, 0), 0);
  EXPECT_EQ(ctx.user.record.credits, 250);
  ctx.term.setlastkeylocal(true);
  EXPECT_EQ(sysopkey(ctx, 0), 0);
  EXPECT_EQ(ctx.user.record.credits, 350);
}

TEST_F(SysopKeyTest, F1ShowsTheHelpScreenAndPutsTheRowsBack) {
  const std::string dir = ::testing::TempDir() + "qar-f1help";
  std::filesystem::create_directories(dir);
  {
    // The inner block closes the stream, so the text is on disk before the handler opens the file.
    std::ofstream out(dir + "/f1help.txt", std::ios::binary);
    out << "F2 chat\r\nF3 temporary sysop\r\n";
  }
  ctx.config.textdir = dir;
  ctx.term.printlocal("before the help\n");
  const std::string before = screentext();
  // The space is queued first because the help screen waits for a key.
  ctx.console->pushkey({' ', 0x39});
  sysopkey(ctx, sc::F1);
  EXPECT_EQ(screentext(), before);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace board::testing
