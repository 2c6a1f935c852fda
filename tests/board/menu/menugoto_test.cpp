// Changing menus: the goto family, the history of gotoprev, and the [do]
// interpreter with its labels, jumps and error texts.
#include "board/menu/doblockinterpreter.h"
#include "tests/board/menu/menucyclefixture.h"

namespace board::menu::testing {
namespace {

// Seventeen gotos leave Main and H1 to H16 behind, but the history keeps only the newest fifteen,
// H2 to H16. Fifteen steps back therefore end in H2, and the last two of the seventeen change
// nothing.
TEST_F(MenuCycleTest, GotoprevAfterSeventeenGotosReturnsThroughTheLastFifteen) {
  for (int i = 1; i <= 17; ++i)
    writemenu("H" + std::to_string(i) + ".MNU", "[menu]\nb, gotoprev, 0, ^Back;\n");
  startcall();
  for (int i = 1; i <= 17; ++i) gotomenu(ctx, "h" + std::to_string(i) + ".mnu");
  EXPECT_EQ(ctx.menu.prefix, "H17");

  std::vector<std::string> visited;
  for (int i = 0; i < 17; ++i) {
    turn("b");
    visited.push_back(ctx.menu.prefix);
  }
  std::vector<std::string> expected;
  for (int i = 16; i >= 2; --i) expected.push_back("H" + std::to_string(i));
  expected.push_back("H2");  // the history is used up: gotoprev does nothing
  expected.push_back("H2");
  EXPECT_EQ(visited, expected);
}

// The first menu of a call leaves no entry in the history, so there is nothing to return to, and
// the failed step must not add one.
TEST_F(MenuCycleTest, GotoprevWithAnEmptyHistoryDoesNothing) {
  writemenu("BACK.MNU", "[menu]\nb, gotoprev, 0, ^Back;\n");
  ctx.config.firstmenu = "back.mnu";
  startcall();
  turn("b");
  EXPECT_EQ(ctx.menu.prefix, "Back");
  EXPECT_TRUE(ctx.menu.history.empty());
}

TEST_F(MenuCycleTest, ADoOnlyMenuPassesTheCallerOn) {
  startcall();
  const std::string out = turn("d");
  EXPECT_NE(out.find("passing through\r\n"), std::string::npos) << out;
  EXPECT_EQ(ctx.menu.prefix, "Other");
  // Going back lands in the menu before it, not in its [do] block again.
  EXPECT_EQ(turn("b").find("passing through"), std::string::npos);
  EXPECT_EQ(ctx.menu.prefix, "Main");
}

// The block of falloff.mnu ends without a goto and the file has no [menu] part to show, so the
// caller is put in the first menu. The prefix stays at the error text although main.mnu is the
// current menu.
TEST_F(MenuCycleTest, ABlockThatFallsOffItsEndLandsInTheFirstMenu) {
  startcall();
  turn("f");
  EXPECT_EQ(ctx.menu.prefix, "MNU Error");
  EXPECT_EQ(ctx.menu.currentmenu, "main.mnu");
  const std::string local = localscreen();
  EXPECT_NE(local.find("Fell off the end of [do] block of falloff.mnu.  A .MNU file without a "
                       "[menu]"),
            std::string::npos)
      << local;
  EXPECT_NE(local.find("Error reading menu file \"falloff.mnu\""), std::string::npos) << local;
  // Keys are qualified by the prefix, so only unqualified entries answer there.
  EXPECT_EQ(turn("g"), "MNU Error: Global\r\nglobal entry\r\n");
}

TEST_F(MenuCycleTest, ABlockEndingInAGotoThatChangesNothingSaysSo) {
  startcall();
  const std::string out = turn("e");
  // This error is looked for in what the caller receives, not on the local screen. The empty
  // quotes are the two parameters that the goto did not have.
  EXPECT_NE(out.find("\r\n\a\aERROR ERROR -- bbscmd.c, fExitMenu == 0\r\n\r\n'goto' '' ''\r\n"),
            std::string::npos)
      << out;
}

// A goto that fails must leave the history alone too; an entry for the menu that was never left
// would make the next gotoprev a step to nowhere.
TEST_F(MenuCycleTest, AMissingMenuLeavesTheCallerWhereTheyWere) {
  writemenu("WAY.MNU", "[menu]\nz, goto nosuch.mnu, 0, ^Nowhere;\n");
  ctx.config.firstmenu = "way.mnu";
  startcall();
  turn("z");
  EXPECT_EQ(ctx.menu.prefix, "Way");
  EXPECT_EQ(ctx.menu.currentmenu, "way.mnu");
  EXPECT_NE(localscreen().find("Error reading menu file \"nosuch.mnu\""), std::string::npos);
  EXPECT_TRUE(ctx.menu.history.empty());
}

TEST_F(MenuCycleTest, AMissingFirstMenuLeavesTheHistoryEmpty) {
  ctx.config.firstmenu = "absent.mnu";
  startcall();
  EXPECT_TRUE(ctx.menu.history.empty());
  EXPECT_EQ(ctx.menu.prefix, "NoFirstMenu");
  EXPECT_NE(localscreen().find("Error reading menu file \"absent.mnu\""), std::string::npos);
}

// The first round prints an empty %entry%, as nothing has been typed yet. The key a makes the if
// jump back to the label, so the second round prints "a"; b fails the test and the block goes on.
// The unknown command is reported on the local screen and skipped, and the goto after it still
// runs.
TEST_F(MenuCycleTest, DoBlockLabelsInputAndIf) {
  writemenu("LOOP.MNU",
            "[do]\n"
            "; a comment\n"
            ":top\n"
            "print round %entry%\n"
            "input 1\n"
            "if %entry% == a goto :top\n"
            "frobnicate now\n"
            "goto other.mnu\n");
  ctx.config.firstmenu = "loop.mnu";
  // The block runs inside startcall, so its keys have to be queued first.
  peer->send("ab");
  startcall();
  const std::string out = sent();
  EXPECT_NE(out.find("round \r\na\r\nround a\r\nb\r\n"), std::string::npos) << out;
  EXPECT_EQ(ctx.menu.prefix, "Other");
  EXPECT_NE(localscreen().find("Unknown command 'frobnicate' in [do] block of 'loop.mnu'"),
            std::string::npos);
}

// A jump to a label that does not exist ends the block. The caller lands in the first menu under
// the error prefix, even though jump.mnu has a [menu] part of its own.
TEST_F(MenuCycleTest, AMissingLabelIsReported) {
  writemenu("JUMP.MNU", "[do]\ngoto :nowhere\n:elsewhere\n[menu]\nm, goto main.mnu, 0, ^M;\n");
  writemenu("START.MNU", "[menu]\nj, goto jump.mnu, 0, ^J;\n");
  ctx.config.firstmenu = "start.mnu";
  startcall();
  turn("j");
  EXPECT_NE(localscreen().find("Goto label \"nowhere\" not found in [do] block of jump.mnu."),
            std::string::npos)
      << localscreen();
  EXPECT_EQ(ctx.menu.prefix, "MNU Error");
}

// Without ANSI the comparison fails and ifnot takes its goto; with ANSI the line does nothing and
// the next one runs. The target here is a menu, not a label.
TEST_F(MenuCycleTest, IfnotEntersItsTargetForCallersWithoutAnsi) {
  writemenu("ANSI.MNU", "[do]\nifnot %ansi% == 1 goto other.mnu\ngoto sysop.mnu\n");
  for (bool ansi : {false, true}) {
    ctx.user.record.flags = ansi ? kFlagAnsi : 0;
    ctx.config.firstmenu = "ansi.mnu";
    startcall();
    EXPECT_EQ(ctx.menu.prefix, ansi ? "Sysop" : "Other");
  }
}

TEST_F(MenuCycleTest, GotoIfAccess) {
  struct Case {
    std::string flags;
    std::string line;
    std::string prefix;
    std::string shown;
  };
  // One matching letter is enough: a caller with AB passes XB through the B but fails XY. The
  // "not" form enters its target when no letter matches. Where the jump is not taken, the words
  // after the menu name are shown and the block goes on to its next line, which leads back to
  // Start. A line with too few parameters reports an error and goes on as well.
  const Case cases[] = {
      {"AB", "gotoifaccess XB other.mnu", "Other", ""},
      {"AB", "gotoifaccess XY other.mnu No way in.", "Start", "No way in.\r\n\r\n"},
      {"AB", "gotoifnotaccess XY other.mnu", "Other", ""},
      {"AB", "gotoifnotaccess A other.mnu Members only.", "Start", "Members only.\r\n\r\n"},
      {"AB", "gotoifaccess A", "Start", "Error: \"gotoifaccess\" needs at least two parameters."},
  };
  for (const Case& c : cases) {
    writemenu("TRY.MNU", "[do]\n" + c.line + "\ngoto start.mnu\n");
    // The entry's description prints nothing, so the output compared below is just the prompt and
    // the block's own text.
    writemenu("START.MNU", "[menu]\nt, goto try.mnu, 0, ^^;\n");
    ctx.user.record.accessflags = c.flags;
    ctx.config.firstmenu = "start.mnu";
    startcall();
    sent();
    const std::string out = turn("t");
    EXPECT_EQ(ctx.menu.prefix, c.prefix) << c.line;
    EXPECT_EQ(out, "Start: " + c.shown) << c.line;
  }
}

TEST_F(MenuCycleTest, GototransSetsTheAreaAndNeedsADirectory) {
  std::filesystem::create_directories(dir / "dl");
  // The command enters this menu itself once the area is set, so the file has to exist.
  writemenu("X-FER.MNU", "[menu]\nm, goto main.mnu, 0, ^M;\n");
  const std::string dl = (dir / "dl").string();
  startcall();
  // The command is called directly here, so the count that the menu cycle would set is filled in
  // by hand.
  ctx.menu.parametercount = 2;
  // The second parameter repeats the directory before the area's name; only what follows the
  // directory becomes transname.
  const std::string rest = dl + " Big Area";
  gototranscommand(ctx,
                   CommandCall{.command = "gototrans", .first = dl, .second = rest, .count = 2});
  EXPECT_EQ(ctx.menu.prefix, "X-Fer");
  EXPECT_EQ(ctx.xfer.dldir, dl);
  EXPECT_EQ(ctx.xfer.uldir, dl);
  EXPECT_EQ(ctx.xfer.transname, "Big Area");

  sent();
  ctx.menu.parametercount = 1;
  // A directory that does not exist gives the text item about the area, while a call with no
  // parameter at all gives the error about the menu file.
  gototranscommand(ctx, CommandCall{.command = "gototrans", .first = "/nonexistent/dir"});
  EXPECT_EQ(sent(), "No such area.\r\n");
  gototranscommand(ctx, CommandCall{.command = "gototrans"});
  EXPECT_EQ(sent(), "Missing parameters to gototrans in .mnu file\r\n\r\n");
}

// Text set by the location command outlasts ordinary turns in the same menu, and the next menu
// change replaces it with the menu's own name.
TEST_F(MenuCycleTest, ActivityTextPriorities) {
  startcall();
  EXPECT_EQ(ctx.menu.activity, "Main");
  locationcommand(ctx, CommandCall{.command = "location", .first = "reading", .second = "news"});
  turn("w");
  EXPECT_EQ(ctx.menu.activity, "reading news") << "the cycle's refresh does not replace it";
  turn("o");
  EXPECT_EQ(ctx.menu.activity, "Other") << "a menu change does";
}

TEST_F(MenuCycleTest, NestedMenuRunsUntilReturnfromspecial) {
  writemenu("SPECIAL.MNU", "[menu]\nr, returnfromspecial, 0, ^Done;\n");
  startcall();
  // The nested menu has no entry for w, so it must carry on after that key; r then ends it.
  peer->send("wr");
  const int top = ctx.menu.history.top();
  nestedmenu(ctx, "special.mnu");
  EXPECT_TRUE(ctx.menu.specialmenudone);
  // The prefix is still the nested menu's, while currentmenu names the menu that called it.
  EXPECT_EQ(ctx.menu.prefix, "Special");
  EXPECT_EQ(ctx.menu.history.top(), top) << "a nested menu is nothing to go back to";
  EXPECT_EQ(ctx.menu.currentmenu, "main.mnu");
}

// A [do] block that goes back keeps the history whole.
TEST_F(MenuCycleTest, ADoBlockGoingBackReturnsWhereTheCallerCameFrom) {
  // The block is entered from mid.mnu and returns there at once. The second step back has to reach
  // other.mnu; an entry left over from the block's own visit would lead somewhere else.
  writemenu("BACKDO.MNU", "[do]\nprint done\ngotoprev\n");
  writemenu("MID.MNU", "[menu]\nk, goto backdo.mnu, 0, ^;\n");
  startcall();
  gotomenu(ctx, "other.mnu");
  gotomenu(ctx, "mid.mnu");
  turn("k");
  EXPECT_EQ(ctx.menu.currentmenu, "mid.mnu");
  gotoprevcommand(ctx, CommandCall{});
  EXPECT_EQ(ctx.menu.currentmenu, "other.mnu");
}

// One menu jumps to its own label without end, and the other two send the caller back and forth.
// Both kinds of loop must reach the same limit.
TEST_F(MenuCycleTest, EndlessDoBlockLoopsStopInsteadOfExhaustingTheStack) {
  writemenu("SPIN.MNU", "[do]\n:top\ngoto :top\n");
  writemenu("PING.MNU", "[do]\ngoto pong.mnu\n");
  writemenu("PONG.MNU", "[do]\ngoto ping.mnu\n");
  for (std::string menu : {"spin.mnu", "ping.mnu"}) {
    startcall();
    gotomenu(ctx, menu);
    // The depth must be counted back down as the calls unwind, or later menu changes would start
    // with part of the limit used up.
    EXPECT_EQ(ctx.menu.menudepth, 0);
    EXPECT_NE(localscreen().find("Menus nested too deeply"), std::string::npos) << menu;
    EXPECT_EQ(ctx.menu.prefix, "MNU Error") << menu;
    EXPECT_EQ(ctx.menu.currentmenu, "main.mnu") << menu;
    sent();
    EXPECT_EQ(turn("g"), "MNU Error: Global\r\nglobal entry\r\n") << menu;
  }
}

// A caller who hangs up ends every loop that waits for them: a [do] block that
// asks again and again, a nested menu, the menu cycle itself.
TEST_F(MenuCycleTest, AHangUpEndsLoopingMenusAndTheCycle) {
  writemenu("ASK.MNU", "[do]\n:again\ninput 5 Name?\ngoto :again\n");
  writemenu("SPECIAL.MNU", "[menu]\nr, returnfromspecial, 0, ^Done;\n");
  startcall();
  sent();
  // Enough for one answer only. The second question finds no keys, and the idle hook set below
  // then drops the carrier in the middle of the loop.
  peer->send("ab\r");
  ctx.term.hooks().idle = [this] { peer->setcarrier(false); };
  gotomenu(ctx, "ask.mnu");
  EXPECT_EQ(ctx.term.callend(), line::CallEnd::CarrierLost);
  const std::string out = sent();
  EXPECT_EQ(out, "Name? ab\r\nName? ");
  EXPECT_EQ(localscreen().find("nested too deeply"), std::string::npos);
  // After the hang-up the nested menu has to return although returnfromspecial never ran, so
  // specialmenudone stays false. The cycle after it must not even show a prompt.
  nestedmenu(ctx, "special.mnu");
  EXPECT_FALSE(ctx.menu.specialmenudone);
  menucycle(ctx);
  EXPECT_EQ(sent(), "");
}

// The second part is the unsplit rest after one space, so "print Hello  there" keeps a leading
// space in " there". The count covers these two parts, not the words: "let x = 5" counts 2.
TEST(DoLineSplit, CommandWordFirstWordAndRest) {
  struct Case {
    std::string line;
    std::string word, first, second;
    int count;
  };
  const Case cases[] = {
      {"cls", "cls", "", "", 0},
      {"goto main.mnu", "goto", "main.mnu", "", 1},
      {"let x = 5", "let", "x", "= 5", 2},
      {"print Hello  there", "print", "Hello", " there", 2},
  };
  for (const Case& c : cases) {
    const DoLine split = splitdoline(c.line);
    EXPECT_EQ(split.word, c.word) << c.line;
    EXPECT_EQ(split.first, c.first) << c.line;
    EXPECT_EQ(split.second, c.second) << c.line;
    EXPECT_EQ(split.count, c.count) << c.line;
  }
}

}  // namespace
}  // namespace board::menu::testing
