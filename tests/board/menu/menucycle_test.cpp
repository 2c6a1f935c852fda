// The menu cycle over the fixture menus: keys and command lines, access
// levels, default entries, the next-menu countdown and other menus' keys.
#include "tests/board/menu/menucyclefixture.h"

namespace board::menu::testing {
namespace {

// Entering the first menu runs its block, so the greeting is already in the output before any key
// is typed.
TEST_F(MenuCycleTest, FirstMenuRunsItsDoBlockPastTheLineAnIfJumpsOver) {
  startcall();
  const std::string out = sent();
  EXPECT_NE(out.find("Hello John\r\n"), std::string::npos) << out;
  EXPECT_EQ(out.find("not reached"), std::string::npos) << out;
  EXPECT_EQ(ctx.menu.prefix, "Main");
}

TEST_F(MenuCycleTest, KeysAndCommandLines) {
  struct Case {
    std::string keys;
    std::string shown;
  };
  // Each expected text begins with the prompt, which the cycle shows before it reads. A single key
  // is answered with the entry's description, while a command line echoes the typed words and
  // hands them to the command. A leading space starts a command line just as a slash does and is
  // echoed as one: " x 5 6" shows "/x 5 6". A key without an entry of its own, such as q or
  // return, runs the menu's default entry.
  const Case cases[] = {
      {"x", "Main: Print it\r\n\r\n"},
      {"/x 5\r", "Main: /x 5\r\n\r\n5\r\n"},
      {" x 5 6\r", "Main: /x 5 6\r\n\r\n5 6\r\n"},
      {"u", "Main: Desc John %\r\n"},
      {"w", "Main: Two line ends\r\n\r\n"},
      {"q", "Main: No key\r\n"},
      {"\r", "Main: No key\r\n"},
      {"g", "Main: Global\r\nglobal entry\r\n"},
      {"c", "Main: Program\r\nprogram output\r\n"},
      // Typed words do not fill let's assignment; a sysop entry's do.
      {"/k x=5\r",
       "Main: /k x=5\r\n\r\nSyntax error: let statement\r\nUsage: let <variable> = "
       "<value>\r\n\r\n"},
      {"/j y=7\r", "Main: /j y=7\r\n\r\n"},
  };
  startcall();
  sent();
  // The cases share one call, so variables set by one are still there for the checks after the
  // loop.
  for (const Case& c : cases) EXPECT_EQ(turn(c.keys), c.shown) << c.keys;
  EXPECT_EQ(ctx.menu.letvariables.find("x"), nullptr);
  ASSERT_NE(ctx.menu.letvariables.find("y"), nullptr);
  EXPECT_EQ(*ctx.menu.letvariables.find("y"), "7");
}

// Either the level or the sublevel can open an entry: for v, level 5 is refused with sublevel 0
// and let in with sublevel 9. Access is tested before the local-only rule, so s tells level 5
// "Access denied." and level 9 "Local only."
TEST_F(MenuCycleTest, AccessLevelsInARemoteCall) {
  struct Case {
    int level;
    int sublevel;
    std::string keys;
    std::string shown;  // after the prompt
  };
  const Case cases[] = {
      {9, 0, "h", "\r\n\r\nAccess denied.\r\n"},
      {9, 0, "/h\r", "/h\r\n\r\nAccess denied.\r\n"},
      {9, 0, "s", "\r\n\r\nLocal only.\r\n"},
      {5, 0, "s", "\r\n\r\nAccess denied.\r\n"},
      {5, 0, "v", "\r\n\r\nAccess denied.\r\n"},
      {5, 9, "v", "Sub\r\n"},
      {9, 0, "v", "Sub\r\n"},
  };
  for (const Case& c : cases) {
    ctx.user.record.level = static_cast<std::int16_t>(c.level);
    ctx.user.record.sublevel[0] = static_cast<std::int16_t>(c.sublevel);
    // Starting the call again puts each case in the first menu, whatever the case before it did.
    startcall();
    sent();
    EXPECT_EQ(turn(c.keys), "Main: " + c.shown) << c.level << " " << c.keys;
  }
}

TEST_F(MenuCycleTest, LocalOnlyEntryRunsForTheSysopAtTheConsole) {
  struct Case {
    int level;
    std::string prefix;
  };
  const Case cases[] = {{5, "Main"}, {8, "Main"}, {9, "Sysop"}, {10, "Sysop"}};
  // With a local logon the console rule is met, so only the level decides: 8 stays in Main and 9
  // gets through.
  ctx.term.setlocallogon(true);
  for (const Case& c : cases) {
    ctx.user.record.level = static_cast<std::int16_t>(c.level);
    startcall();
    // Calls the key lookup directly, without the cycle's prompt and key reading.
    chooseentry(ctx, "s", KeyMode::SingleKey);
    EXPECT_EQ(ctx.menu.prefix, c.prefix) << c.level;
  }
}

// The way to Lonely leads through Other, with o and then i. Lonely has no default entry, so both a
// single key and a command line that match nothing end in the text item.
TEST_F(MenuCycleTest, UnmatchedKeyWithoutDefaultEntryGetsItem257) {
  startcall();
  turn("o");
  turn("i");
  EXPECT_EQ(ctx.menu.prefix, "Lonely");
  EXPECT_EQ(turn("z"), "Lonely: \r\n\r\nNo such command.\r\n");
  EXPECT_EQ(turn("/zz\r"), "Lonely: /zz\r\n\r\nNo such command.\r\n");
}

// The key n only arms the change: the menu stays until one more command, here w, has run. In the
// second half o goes to another menu before the countdown ends, which cancels it. After m leads
// back to Main, w therefore leaves the caller there.
TEST_F(MenuCycleTest, NextMenuChangesAfterTheFollowingCommandUnlessAGotoCameFirst) {
  startcall();
  turn("n");
  EXPECT_EQ(ctx.menu.prefix, "Main");
  turn("w");
  EXPECT_EQ(ctx.menu.prefix, "Other");

  turn("m");
  turn("n");
  turn("o");
  turn("m");
  turn("w");
  EXPECT_EQ(ctx.menu.prefix, "Main");
}

TEST_F(MenuCycleTest, AnotherMenusKeyRunsOnlyWhereAWayLeadsThere) {
  // Both settings must give the same results: a menu loaded in advance is no more reachable than
  // one read when it is needed. Main has a way to Other, so its key p runs from there; Lonely has
  // none, so the key is refused.
  for (std::string preload : {" ", " OTHER.MNU "}) {
    ctx.config.preload = preload;
    startcall();
    sent();
    const std::string frommain = turn("/other/p\r");
    EXPECT_NE(frommain.find("from other\r\n"), std::string::npos) << preload << frommain;
    EXPECT_EQ(ctx.menu.prefix, "Main");
    EXPECT_EQ(turn("x"), "Main: Print it\r\n\r\n") << "the current menu is loaded again";

    turn("o");
    turn("i");
    sent();
    EXPECT_EQ(turn("/other.p\r"), "Lonely: /other.p\r\n\r\nNo such command.\r\n") << preload;
  }
}

TEST_F(MenuCycleTest, TimeWarnings) {
  struct Case {
    std::int64_t minutesused;
    std::string shown;
  };
  const Case cases[] = {
      {90, ""},
      {98, ""},
      {99, "11 minutes left.\r\n"},
      {108, "2 minutes left.\r\n"},
      {109, "Last minute!\r\n"},
      {110, "Last minute!\r\n"},
  };
  // The fixture user has level 9 and the call clock has not moved, so minutesused alone decides
  // what is left. 98 used leaves 12 and says nothing; 99 leaves 11 and gives the first warning;
  // 109 and 110 leave 1 and 0 and both count as the last minute. Only 111, past the limit, ends
  // the call.
  ctx.config.minutesperdaylevel[9] = 110;
  for (const Case& c : cases) {
    ctx.user.record.minutesused = static_cast<std::int32_t>(c.minutesused);
    timewarning(ctx);
    EXPECT_EQ(sent(), c.shown) << c.minutesused;
  }
  ctx.user.record.minutesused = 111;
  timewarning(ctx);
  EXPECT_EQ(ctx.term.callend(), line::CallEnd::TimeUsedUp);
  EXPECT_EQ(sent(), "Out of time.\r\n");
}

// The menu prompt says its own words before an idle logoff; other waits keep theirs.
TEST_F(MenuCycleTest, IdleCallerAtThePromptGetsTheMenusText) {
  startcall();
  sent();
  // No keys are queued, so the prompt waits until this one-minute limit ends the call.
  ctx.linesettings.sleepminutes = 1;
  menucycle(ctx);
  EXPECT_EQ(ctx.term.callend(), line::CallEnd::IdleLogoff);
  const std::string out = sent();
  EXPECT_NE(out.find("Nobody at the menu."), std::string::npos) << out;
  EXPECT_EQ(out.find("Idle elsewhere."), std::string::npos);
  // The prompt has to put the usual item back even when its own wait ended in the logoff.
  EXPECT_EQ(ctx.term.idlelogoffitem(), line::kIdleLogoffItem);
}

TEST_F(MenuCycleTest, Prompts) {
  struct Case {
    std::string prefix;
    std::string custom;
    bool ansi;
    std::string shown;
  };
  // A custom prompt replaces the one chosen by the prefix, and "noprompt" leaves only the colour
  // reset for ANSI callers. Known variables are filled in. Sequences that look like printf formats
  // come out as plain text, with a percent sign closing the last one.
  const Case cases[] = {
      {"Main", "", false, "Main: "},
      {"Main", "", true, "\x1b[0mMain: "},
      {"Bbs", "", false, "Bbs: "},
      {"Msg", "", false, "01- [none] Msg: "},
      {"Sub", "", false, " (none) Sub: "},
      {"Bank", "", false, "Bank with 250 credits Bank: "},
      {"X-fer", "", false, "[***] X-fer: "},
      {"Other", "Hi %name%> ", false, "Hi John> "},
      {"Other", "%s%n%x", false, "%s%n%x%"},
      {"Other", "noprompt", false, ""},
      {"Other", "noprompt", true, "\x1b[0m"},
  };
  ctx.user.record.credits = 250;
  ctx.xfer.transname = "***";
  for (const Case& c : cases) {
    // The prompt is built from these fields alone, so no menu has to be loaded for a case.
    ctx.menu.prefix = c.prefix;
    ctx.menu.customprompt = c.custom;
    ctx.user.record.flags = c.ansi ? kFlagAnsi : 0;
    showprompt(ctx);
    EXPECT_EQ(sent(), c.shown) << c.prefix << " " << c.custom;
  }
}

TEST_F(MenuCycleTest, TypedWordsNeverSetWhatCreditsBuy) {
  // The entries name no level, time or price, so words from the caller's line are the only ones
  // the commands could pick up. The unchanged record proves that they are not used.
  writemenu("BANK.MNU", "[menu]\nl, buylevel, 0, ^Level;\nt, buytime, 0, ^Time;\n");
  gotomenu(ctx, "BANK.MNU");
  sent();
  ctx.user.record.level = 5;
  ctx.user.record.credits = 100;
  // The keys after the return answer any question the command might ask, so a purchase cannot fail
  // merely for want of a confirmation.
  turn("/l 6 0\ry");
  turn("/t 0 500\r0\r");
  EXPECT_EQ(ctx.user.record.level, 5);
  EXPECT_EQ(ctx.user.record.credits, 100);
  EXPECT_EQ(ctx.user.record.minutesused, 0);
}

// Blanks and tabs before a word are dropped. The fourth word takes the whole rest of the line with
// its inner spaces, so "a b c d e  f" ends in "d e  f".
TEST_F(MenuCycleTest, SplitWords) {
  struct Case {
    std::string input;
    std::array<std::string, 4> words;
  };
  const Case cases[] = {
      {"", {"", "", "", ""}},         {"  x", {"x", "", "", ""}},
      {"x 5", {"x", "5", "", ""}},    {"a b c d e  f", {"a", "b", "c", "d e  f"}},
      {"\tq\t1", {"q", "1", "", ""}},
  };
  for (const Case& c : cases) EXPECT_EQ(splitfourwords(c.input), c.words) << c.input;
}

}  // namespace
}  // namespace board::menu::testing
