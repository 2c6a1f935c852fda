/*
 * Feeds menu files held in memory to the loader and compares the resulting table, the text on the
 * local screen and the result code with exact expectations. A test registers text with addfile,
 * calls load, then reads the shared table, local and opened members that the loader context refers
 * to. gtest builds a new fixture for every test and case, so loads add up only inside one test
 * body. Where a test loads the global menu, that load comes first, because it restarts the table
 * and its entries stay in front of later ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/menu/builtinentries.h"
#include "tests/board/menu/menuloaderfixture.h"

namespace board::menu::testing {
namespace {

using Keys = std::vector<std::string>;

// Test names from the name field of a case table.
template <typename Case>
std::string casename(const ::testing::TestParamInfo<Case>& test) {
  // gtest accepts only letters, digits and underscores here and needs each name to be unique in
  // its suite, so a case name cannot hold spaces or dots.
  return test.param.name;
}

// --- [menu] lines whose fields do not fit ------------------------------------

struct LineCase {
  const char* name;
  const char* block;  // lines after "[menu]"
  // The whole text expected on the local screen, compared exactly; an empty string means the load
  // must stay silent.
  const char* messages;
  Keys keys;  // entries of x.mnu that loaded
};

// Each case starts with an empty table, so the keys found afterwards come from x.mnu alone.
class MenuLineErrors : public MenuLoaderTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(MenuLineErrors, ReportAndDropOnlyTheBadLine) {
  const LineCase& c = GetParam();
  addfile("x.mnu", std::string("[menu]\n") + c.block);
  // A bad line costs only itself: the load is Ready even when no entry is left, as in
  // EndsAfterKey.
  EXPECT_EQ(load("x.mnu"), LoadResult::Ready);
  EXPECT_EQ(local, c.messages);
  EXPECT_EQ(keys(), c.keys);
}

// The message for too few fields has one space before the key when the line stops by its second
// field and two when it stops at the level; OverlongLevel, with eleven digits, gets the second
// form. A line with too many fields is skipped up to its semicolon and reading goes on right
// there, so 'A' loads from the same line in FiveFieldsResumeAfterSemicolon. After a good entry,
// the rest of the line is dropped as a remark. An unknown command is reported by its first word.
const LineCase kLineCases[] = {
    {"TwoFields",
     "Q, logoff;\nA, help, 0, Help;\n",
     "Too few parameters in 'Q' in [menu] block of 'x.mnu'\n",
     {"x\\A"}},
    {"ThreeFields",
     "Q, logoff, 0;\nA, help, 0, Help;\n",
     "Too few parameters in  'Q' in [menu] block of 'x.mnu'\n",
     {"x\\A"}},
    {"FiveFieldsResumeAfterSemicolon",
     "Q, logoff, 0, Bye, x; A, help, 0, Help;\n",
     "Too many parameters in 'Q' in [menu] block of 'x.mnu'\n",
     {"x\\A"}},
    {"CommaInDescription",
     "Q, logoff, 0, Bye, then leave;\nA, help, 0, Help;\n",
     "Too many parameters in 'Q' in [menu] block of 'x.mnu'\n",
     {"x\\A"}},
    {"EndsAfterLevel",
     "Q, logoff, 0\n",
     "Too few parameters in  'Q' in [menu] block of 'x.mnu'\n",
     {}},
    {"EndsAfterKey", "Q", "Too few parameters in 'Q' in [menu] block of 'x.mnu'\n", {}},
    {"LevelWord",
     "Q, logoff, zero, Bye;\nA, help, 0, Help;\n",
     "Non-number for level in 'Q' in [menu] block of 'x.mnu'\n",
     {"x\\A"}},
    {"NegativeZeroLevel",
     "Q, logoff, -0, Bye;\n",
     "Non-number for level in 'Q' in [menu] block of 'x.mnu'\n",
     {}},
    {"UnknownCommand",
     "Q, logout now, 0, Bye;\nA, help, 0, Help;\n",
     "Unknown command 'logout' in [menu] block of 'x.mnu'\n",
     {"x\\A"}},
    {"EmptyCommand", "Q, , 0, Bye;\n", "Unknown command '' in [menu] block of 'x.mnu'\n", {}},
    {"OverlongLevel",
     "Q, logoff, 12345678901, Bye;\nA, help, 0, Help;\n",
     "Too few parameters in  'Q' in [menu] block of 'x.mnu'\n",
     {"x\\A"}},
    {"CommentLines",
     "; a remark, with a comma\n;Q, logoff, 0, Bye;\nA, help, 0, Help;\n",
     "",
     {"x\\A"}},
    {"RemarkAfterSemicolon",
     "Q, logoff, 0, Bye; leaves the board\nA, help, 0, Help;\n",
     "",
     {"x\\Q", "x\\A"}},
    {"EntryOverSeveralLines",
     "Q,\n logoff,\n 0,\n Bye;\nA, help, 0, Help;\n",
     "",
     {"x\\Q", "x\\A"}},
};

// The tests run under names such as Loader/MenuLineErrors.ReportAndDropOnlyTheBadLine/TwoFields.
INSTANTIATE_TEST_SUITE_P(Loader, MenuLineErrors, ::testing::ValuesIn(kLineCases),
                         casename<LineCase>);

TEST_F(MenuLoaderTest, LineWithoutSemicolonSwallowsTheNextEntry) {
  // Line ends do not separate fields, so the first two lines read as Q / logoff A / help / 0 /
  // Help: five fields where four fit. The count is reported before the level 'help' is judged, and
  // reading resumes at B.
  addfile("x.mnu", "[menu]\nQ, logoff\nA, help, 0, Help;\nB, help, 0, More;\n");
  EXPECT_EQ(load("x.mnu"), LoadResult::Ready);
  EXPECT_EQ(local, "Too many parameters in 'Q' in [menu] block of 'x.mnu'\n");
  EXPECT_EQ(keys(), Keys{"x\\B"});
}

// --- the fields of a loaded entry ---------------------------------------------

TEST_F(MenuLoaderTest, EntryFieldsAsWritten) {
  // The lines cover a command with two parameters, one with a single parameter and an empty
  // description, and one with none. The doubled spaces around welcome.ans show which blanks the
  // split keeps.
  addfile("x.mnu",
          "[menu]\n"
          "D, display  welcome.ans  %user% says hi, 5, ^Welcome %user%;\n"
          "G, goto main.mnu, -1, ;\n"
          "L, logoff, -2, Bye;\n");
  ASSERT_EQ(load("x.mnu"), LoadResult::Ready);
  // Stops the test here when the count is wrong, since the checks below index entries 0 to 2.
  ASSERT_EQ(table.inusecount(), 3u);
  const MenuEntry& display = table.inuse()[0];
  // Handlers are compared by address: findtestcommand returns a pointer into the fixture's one
  // command array.
  EXPECT_EQ(display.handler, findtestcommand("display"));
  EXPECT_EQ(display.level, 5);
  // The blank after the comma is dropped, while %user% is stored unexpanded.
  EXPECT_EQ(display.description, "^Welcome %user%");
  EXPECT_EQ(display.first, "welcome.ans");
  // Two blanks follow welcome.ans: the first ends that parameter and the second stays at the front
  // of the rest of the line.
  EXPECT_EQ(display.second, " %user% says hi");
  const MenuEntry& go = table.inuse()[1];
  EXPECT_EQ(go.level, -1);
  EXPECT_EQ(go.description, "G");  // empty field: the key as written
  EXPECT_EQ(go.first, "main.mnu");
  // An absent parameter is nullopt, which differs from an empty string.
  EXPECT_EQ(go.second, std::nullopt);
  const MenuEntry& logoff = table.inuse()[2];
  // Levels below zero are valid and keep their sign; only the spelling -0 is refused, in the
  // NegativeZeroLevel case above.
  EXPECT_EQ(logoff.level, -2);
  EXPECT_EQ(logoff.first, std::nullopt);
}

struct KeyCase {
  const char* name;
  const char* menu;
  MenuMode mode;
  // The key as it stands in the file, which is also the expected description because the test
  // leaves that field empty.
  const char* written;
  const char* stored;
};

// Checks how the menu's file name, the load mode and the written key together give the key that
// the table stores.
class MenuKeys : public MenuLoaderTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(MenuKeys, StoredKey) {
  const KeyCase& c = GetParam();
  addfile(c.menu, std::string("[menu]\n") + c.written + ", help, 0, ;\n");
  ASSERT_EQ(load(c.menu, c.mode), LoadResult::Ready);
  // A global load puts the built-in entries in front, so they are taken off before comparing; the
  // other modes add none.
  const Keys loaded = c.mode == MenuMode::Global ? keysafterbuiltins() : keys();
  EXPECT_EQ(loaded, Keys{c.stored});
  // The description is the key as the file wrote it.
  EXPECT_EQ(table.inuse().back().description, c.written);
}

const KeyCase kKeyCases[] = {
    {"Ordinary", "x-fer.mnu", MenuMode::Ordinary, "D", "x-fer\\D"},
    {"OwnSlash", "x-fer.mnu", MenuMode::Ordinary, "other/K", "other\\K"},
    {"OwnBackslash", "x-fer.mnu", MenuMode::Ordinary, "other\\K", "other\\K"},
    {"BaseNameCut", "abcdefghijklmnopqrstuvwxyz.mnu", MenuMode::Ordinary, "Q",
     "abcdefghijklmnopqrst\\Q"},
    {"BaseNameWithoutDot", "plain", MenuMode::Ordinary, "Q", "plain\\Q"},
    {"Preloaded", "msg.mnu", MenuMode::Preload, "R", "msg\\R"},
    {"Global", "global.mnu", MenuMode::Global, "G", "G"},
    {"GlobalOwnSlash", "global.mnu", MenuMode::Global, "main/G", "main\\G"},
    {"Ver", "x.mnu", MenuMode::Ordinary, "VER", "x\\$ER"},
    {"Version", "x.mnu", MenuMode::Ordinary, "version", "x\\$ersion"},
    {"About", "x.mnu", MenuMode::Ordinary, "About", "x\\$bout"},
    {"Copyright", "x.mnu", MenuMode::Ordinary, "COPYRIGHT", "x\\$OPYRIGHT"},
    {"GlobalVer", "global.mnu", MenuMode::Global, "ver", "$er"},
    {"VerLookalike", "x.mnu", MenuMode::Ordinary, "vers", "x\\vers"},
    {"KeyWithSemicolon", "x.mnu", MenuMode::Ordinary, "a;b", "x\\a;b"},
};

INSTANTIATE_TEST_SUITE_P(Loader, MenuKeys, ::testing::ValuesIn(kKeyCases), casename<KeyCase>);

// --- headers -------------------------------------------------------------------

struct HeaderCase {
  const char* name;
  const char* text;
  // Unusable means that no header was found; a header with an unknown name still gives Ready, with
  // a message and no entries.
  LoadResult result;
  const char* messages;
  Keys keys;
};

// Covers how the loader reaches the first header, past free text and comment lines, and how it
// reads the name between the brackets.
class MenuHeaders : public MenuLoaderTest, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(MenuHeaders, FindsTheFirstHeader) {
  const HeaderCase& c = GetParam();
  addfile("x.mnu", c.text);
  EXPECT_EQ(load("x.mnu"), c.result);
  EXPECT_EQ(local, c.messages);
  EXPECT_EQ(keys(), c.keys);
}

// Case, and blanks or tabs inside the brackets, do not matter, and a comment line is skipped even
// when it holds a bracketed name. An unclosed header at the end of the file gives Ready without a
// message. In EndOfFileByte the 0x1A byte ends the file, so A is never read; that literal is split
// in two because a hex escape would otherwise take the 'A' after it as a further digit.
const HeaderCase kHeaderCases[] = {
    {"Plain", "[menu]\nQ, logoff, 0, Bye;\n", LoadResult::Ready, "", {"x\\Q"}},
    {"Capitals", "[MENU]\nQ, logoff, 0, Bye;\n", LoadResult::Ready, "", {"x\\Q"}},
    {"Mixed", "[Menu]\nQ, logoff, 0, Bye;\n", LoadResult::Ready, "", {"x\\Q"}},
    {"SpacesInside", "[ MENU ]\nQ, logoff, 0, Bye;\n", LoadResult::Ready, "", {"x\\Q"}},
    {"TabsInside", "[\tmenu\t]\nQ, logoff, 0, Bye;\n", LoadResult::Ready, "", {"x\\Q"}},
    {"RestOfLineIgnored", "[menu] the keys\nQ, logoff, 0, Bye;\n", LoadResult::Ready, "", {"x\\Q"}},
    {"FreeTextBefore",
     "Menu of the file area.\nWritten 1994.\n[menu]\nQ, logoff, 0, Bye;\n",
     LoadResult::Ready,
     "",
     {"x\\Q"}},
    {"CommentWithBracketBefore",
     "; the [do] block is gone\n;[menu]\n[menu]\nQ, logoff, 0, Bye;\n",
     LoadResult::Ready,
     "",
     {"x\\Q"}},
    {"OnlyComments",
     "; nothing\n; here\n",
     LoadResult::Unusable,
     "No [do] or [menu] header found in 'x.mnu'\n",
     {}},
    {"Empty", "", LoadResult::Unusable, "No [do] or [menu] header found in 'x.mnu'\n", {}},
    {"UnknownHeader",
     "[keys]\nQ, logoff, 0, Bye;\n",
     LoadResult::Ready,
     "Unknown header 'keys' in 'x.mnu'\n",
     {}},
    {"EmptyHeader",
     "[]\nQ, logoff, 0, Bye;\n",
     LoadResult::Ready,
     "Unknown header '' in 'x.mnu'\n",
     {}},
    {"UnclosedHeader", "[menu", LoadResult::Ready, "", {}},
    {"DosLineEnds",
     "; remark\r\n[menu]\r\nQ, logoff, 0, Bye;\r\nA, help, 0, Help;\r\n",
     LoadResult::Ready,
     "",
     {"x\\Q", "x\\A"}},
    {"EndOfFileByte",
     "[menu]\nQ, logoff, 0, Bye;\n\x1a"
     "A, help, 0, Help;\n",
     LoadResult::Ready,
     "",
     {"x\\Q"}},
};

INSTANTIATE_TEST_SUITE_P(Loader, MenuHeaders, ::testing::ValuesIn(kHeaderCases),
                         casename<HeaderCase>);

TEST_F(MenuLoaderTest, OverlongHeaderNameIsCut) {
  // Of the 100 letters, the first 78 are kept and the other 22 are dropped, so the message shows a
  // shortened name and the load goes on as for any unknown header.
  const std::string name(100, 'h');
  addfile("x.mnu", "[" + name + "]\n");
  EXPECT_EQ(load("x.mnu"), LoadResult::Ready);
  EXPECT_EQ(local, "Unknown header '" + name.substr(0, 78) + "' in 'x.mnu'\n");
}

// --- files that cannot be used ---------------------------------------------------

TEST_F(MenuLoaderTest, MissingFileFailsWithoutMessage) {
  EXPECT_EQ(load("gone.mnu"), LoadResult::Unusable);
  // The loader itself says nothing about a missing file; loadcallmenus adds the report for the
  // menus it loads.
  EXPECT_EQ(local, "");
  // The file is tried exactly once, under the menu directory joined to the name by a backslash.
  EXPECT_EQ(opened, std::vector<std::string>{"mnu\\gone.mnu"});
}

// Permanent entries come from a global load, and the next load drops what an ordinary menu added
// behind them.
TEST_F(MenuLoaderTest, FailedLoadLeavesOnlyPermanentEntries) {
  addfile("global.mnu", "[menu]\nG, help, 0, Help;\n");
  addfile("a.mnu", "[menu]\nA, logoff, 0, Bye;\nB, logoff, 0, Bye;\n");
  ASSERT_EQ(load("global.mnu", MenuMode::Global), LoadResult::Ready);
  ASSERT_EQ(load("a.mnu"), LoadResult::Ready);
  // The built-ins plus G from the global menu and A and B from a.mnu.
  ASSERT_EQ(table.inusecount(), kBuiltinEntryCount + 3);

  EXPECT_EQ(load("gone.mnu"), LoadResult::Unusable);
  // A and B are gone although the new file was never found: the old menu is released before the
  // result is known.
  EXPECT_EQ(table.inusecount(), kBuiltinEntryCount + 1);
  EXPECT_EQ(table.permanentcount(), kBuiltinEntryCount + 1);
  EXPECT_EQ(keysafterbuiltins(), Keys{"G"});
}

// Without a global load nothing is permanent, so the second load clears the whole table.
TEST_F(MenuLoaderTest, EachLoadReplacesTheOrdinaryMenu) {
  addfile("a.mnu", "[menu]\nA, logoff, 0, Bye;\n");
  addfile("b.mnu", "[menu]\nB, logoff, 0, Bye;\n");
  ASSERT_EQ(load("a.mnu"), LoadResult::Ready);
  ASSERT_EQ(load("b.mnu"), LoadResult::Ready);
  EXPECT_EQ(keys(), Keys{"b\\B"});
  EXPECT_EQ(table.permanentcount(), 0u);
}

TEST_F(MenuLoaderTest, LoadClearsTheExitMenuFlag) {
  // The fixture starts with exitmenu true, so a false value shows that even a failed load resets
  // it.
  EXPECT_EQ(load("gone.mnu"), LoadResult::Unusable);
  EXPECT_FALSE(exitmenu);
}

// --- built-in and global entries ----------------------------------------------------

TEST_F(MenuLoaderTest, GlobalMenuStartsWithTheBuiltinEntries) {
  addfile("global.mnu", "[menu]\nG, help, 0, Help;\n");
  ASSERT_EQ(load("global.mnu", MenuMode::Global), LoadResult::Ready);
  // The extra parentheses keep the commas of the braced list from splitting the macro's arguments.
  EXPECT_EQ(keys(), (Keys{"ver", "version", "about", "copyright", "readborders", "pref", "G"}));
  // In table order, one command for each built-in key: the first four keys share version.
  const std::vector<std::string_view> commands = {"version", "version",     "version",
                                                  "version", "readborders", "userpreferences"};
  // Covers only the built-in entries; G, which follows them, has a description of its own.
  for (std::size_t i = 0; i < commands.size(); ++i) {
    const MenuEntry& entry = table.inuse()[i];
    EXPECT_EQ(entry.handler, findtestcommand(commands[i])) << entry.key;
    EXPECT_EQ(entry.level, 0);
    // Built-in entries have no description, unlike a file's entry, where an empty field takes the
    // key.
    EXPECT_EQ(entry.description, "");
    EXPECT_FALSE(entry.first || entry.second);
  }
  // G counts as permanent too, because all entries of a global load do.
  EXPECT_EQ(table.permanentcount(), table.inusecount());
}

TEST_F(MenuLoaderTest, GlobalMenuReloadStartsTheTableAfresh) {
  addfile("global.mnu", "[menu]\nG, help, 0, Help;\n");
  ASSERT_EQ(load("global.mnu", MenuMode::Global), LoadResult::Ready);
  ASSERT_EQ(load("global.mnu", MenuMode::Global), LoadResult::Ready);
  // Were the second load added behind the first, the built-ins and G would be counted twice.
  EXPECT_EQ(table.inusecount(), kBuiltinEntryCount + 1);
}

TEST_F(MenuLoaderTest, SearchFindsTheFrontEntryFirst) {
  // The global key brings its own prefix, so both files store x\Q and only the order in the table
  // can decide between them.
  addfile("global.mnu", "[menu]\nx\\Q, help, 0, Global;\n");
  addfile("x.mnu", "[menu]\nQ, logoff, 0, Local;\n");
  ASSERT_EQ(load("global.mnu", MenuMode::Global), LoadResult::Ready);
  ASSERT_EQ(load("x.mnu"), LoadResult::Ready);
  // The lookup ignores case, and the permanent entry wins because it stands in front of the
  // ordinary one.
  const MenuEntry* found = table.findkey("X\\q");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->description, "Global");
  EXPECT_EQ(table.findkey("ver")->handler, findtestcommand("version"));
}

// --- a full table -------------------------------------------------------------------

std::string menulines(std::size_t count) {
  // Keys are numbered from K0, so the last key in the table tells how many lines were taken.
  std::string text = "[menu]\n";
  for (std::size_t i = 0; i < count; ++i) text += "K" + std::to_string(i) + ", help, 0, Key;\n";
  return text;
}

TEST_F(MenuLoaderTest, FullTableStopsTheFileAndKeepsTheLastEntry) {
  // The file offers five entries more than fit behind the built-ins. The message appears once, not
  // five times, and the last key stored is K(room - 1).
  const std::size_t room = MenuTable::kCapacity - kBuiltinEntryCount;
  addfile("global.mnu", menulines(room + 5));
  ASSERT_EQ(load("global.mnu", MenuMode::Global), LoadResult::Ready);
  EXPECT_EQ(local, "Menu memory full on 'global.mnu'\n");
  EXPECT_EQ(table.inusecount(), MenuTable::kCapacity);
  EXPECT_EQ(table.permanentcount(), MenuTable::kCapacity);
  EXPECT_EQ(table.inuse().back().key, "K" + std::to_string(room - 1));

  // With every slot permanent, an ordinary menu gets none.
  local.clear();
  addfile("x.mnu", menulines(2));
  // Running out of room is not a failure: the load is Ready although none of its entries were
  // stored.
  EXPECT_EQ(load("x.mnu"), LoadResult::Ready);
  EXPECT_EQ(local, "Menu memory full on 'x.mnu'\n");
  EXPECT_EQ(table.inusecount(), MenuTable::kCapacity);
  EXPECT_EQ(table.findkey("x\\K0"), nullptr);
}

TEST_F(MenuLoaderTest, OrdinaryMenuFillsTheRestOfTheTable) {
  // One entry too many for an empty table, so exactly the last one is left out.
  addfile("x.mnu", menulines(MenuTable::kCapacity + 1));
  ASSERT_EQ(load("x.mnu"), LoadResult::Ready);
  EXPECT_EQ(local, "Menu memory full on 'x.mnu'\n");
  EXPECT_EQ(table.inusecount(), MenuTable::kCapacity);
  // The full table held only ordinary entries, so the next load frees it all and y.mnu fits
  // without a message.
  addfile("y.mnu", menulines(1));
  local.clear();
  ASSERT_EQ(load("y.mnu"), LoadResult::Ready);
  EXPECT_EQ(local, "");
  EXPECT_EQ(keys(), Keys{"y\\K0"});
}

// --- preloaded menus ----------------------------------------------------------------

TEST_F(MenuLoaderTest, PreloadedMenuWithDoBlockIsRefused) {
  // A preloaded menu is later entered without reading its file, so its [do] block would have no
  // chance to run; the loader refuses such a file outright.
  addfile("NEWS.MNU", "[do]\ndisplay news.ans\n[menu]\nN, help, 0, ;\n");
  EXPECT_EQ(load("NEWS.MNU", MenuMode::Preload), LoadResult::Unusable);
  EXPECT_EQ(local,
            "Menu file NEWS.MNU has [do] block, cannot preload.  You can either\n"
            "remove NEWS.MNU from the preload list in BBS.INI, or ignore this\n"
            "error message (users don't see it).\n");
  EXPECT_TRUE(runner.ranmenus.empty());
  // The [menu] block behind the [do] block is not loaded either, so N is missing from the table.
  EXPECT_EQ(table.inusecount(), 0u);
}

TEST_F(MenuLoaderTest, PreloadedMenuIsEnteredWithoutItsFile) {
  // The list keeps a blank before and after every name, and loadcallmenus rewrites it in place.
  preload = " main.mnu msg.mnu ";
  addfile("global.mnu", "[menu]\nG, help, 0, ;\n");
  addfile("main.mnu", "[menu]\nM, help, 0, ;\n");
  addfile("msg.mnu", "[menu]\nR, checkmail, 0, ;\n");
  loadcallmenus(context, "global.mnu");
  EXPECT_EQ(local, "");
  // The names are put into capitals before loading, which is why the stored keys begin with MAIN
  // and MSG.
  EXPECT_EQ(preload, " MAIN.MNU MSG.MNU ");
  EXPECT_EQ(keysafterbuiltins(), (Keys{"G", "MAIN\\M", "MSG\\R"}));
  EXPECT_EQ(table.permanentcount(), table.inusecount());

  // Forgets the files read so far, so that an empty list below proves Msg.Mnu was entered from the
  // table.
  opened.clear();
  // The earlier loads have reset the flag; setting it again shows that the path without a file
  // clears it too.
  exitmenu = true;
  EXPECT_EQ(load("Msg.Mnu"), LoadResult::Ready);
  EXPECT_TRUE(opened.empty());
  EXPECT_FALSE(exitmenu);
  EXPECT_EQ(table.inusecount(), kBuiltinEntryCount + 3);
}

TEST_F(MenuLoaderTest, FailedPreloadIsBlankedAndLoadsAsOrdinaryLater) {
  // The first menu has a [do] block and fails; the second must still load after it.
  preload = " news.mnu main.mnu ";
  addfile("global.mnu", "[menu]\nG, help, 0, ;\n");
  addfile("news.mnu", "[do]\ndisplay news.ans\n[menu]\nN, help, 0, ;\n");
  addfile("main.mnu", "[menu]\nM, help, 0, ;\n");
  loadcallmenus(context, "global.mnu");
  EXPECT_EQ(local,
            "Menu file NEWS.MNU has [do] block, cannot preload.  You can either\n"
            "remove NEWS.MNU from the preload list in BBS.INI, or ignore this\n"
            "error message (users don't see it).\n"
            "Error preloading menu file \"NEWS.MNU\"\n\n");
  // The eight letters of NEWS.MNU become blanks, so the list keeps its length: ten blanks now
  // stand before MAIN.MNU.
  EXPECT_EQ(preload, "          MAIN.MNU ");
  EXPECT_EQ(keysafterbuiltins(), (Keys{"G", "MAIN\\M"}));

  // No longer on the list, the menu is read from its file, its [do] block is handed to the runner,
  // and its key takes the name as given here, in small letters.
  EXPECT_EQ(load("news.mnu"), LoadResult::Ready);
  EXPECT_EQ(runner.ranmenus, std::vector<std::string>{"news.mnu"});
  EXPECT_EQ(keysafterbuiltins(), (Keys{"G", "MAIN\\M", "news\\N"}));
  // The built-ins, G and MAIN\M are permanent; news\N goes with the next load.
  EXPECT_EQ(table.permanentcount(), kBuiltinEntryCount + 2);
}

TEST_F(MenuLoaderTest, MissingGlobalMenuIsReportedByTheDefaultName) {
  preload = " gone.mnu ";
  loadcallmenus(context, "MYGLOBAL.MNU");
  // The first message says GLOBAL.MNU whatever name was passed in, so it does not show
  // MYGLOBAL.MNU.
  EXPECT_EQ(local,
            "Error reading menu file \"GLOBAL.MNU\"\n\n"
            "Error preloading menu file \"GONE.MNU\"\n\n");
  // The built-in entries are in place even when the global file cannot be read.
  EXPECT_EQ(keys(), (Keys{"ver", "version", "about", "copyright", "readborders", "pref"}));
  EXPECT_EQ(preload, "          ");
}

// --- the [do] block ------------------------------------------------------------------

TEST_F(MenuLoaderTest, DoBlockHandsOverToTheMenuBlock) {
  addfile("x.mnu", "[DO]\ndisplay x.ans\n[ Menu ]\nQ, logoff, 0, Bye;\n");
  // The runner has no scripted answer, so it skips to the next header and the loader goes on with
  // [ Menu ].
  EXPECT_EQ(load("x.mnu", MenuMode::Ordinary, "start"), LoadResult::Ready);
  EXPECT_EQ(runner.ranmenus, std::vector<std::string>{"x.mnu"});
  // The start label passes through the loader to the runner unchanged.
  EXPECT_EQ(runner.labels, std::vector<std::optional<std::string>>{"start"});
  EXPECT_EQ(keys(), Keys{"x\\Q"});
}

TEST_F(MenuLoaderTest, DoBlockResultEndsTheLoad) {
  addfile("x.mnu", "[do]\ngoto main.mnu\n[menu]\nQ, logoff, 0, Bye;\n");
  // Each scripted answer must come back as the load's own result, with the [menu] block left
  // unread.
  for (LoadResult result : {LoadResult::Ready, LoadResult::RanOff, LoadResult::GotoPending}) {
    runner.answer = result;
    EXPECT_EQ(load("x.mnu"), result);
    EXPECT_EQ(table.inusecount(), 0u);
  }
}

TEST_F(MenuLoaderTest, DoBlockWithoutMenuBlockRunsOff) {
  addfile("x.mnu", "[do]\ndisplay x.ans\n");
  // Skipping the block reaches the end of the file without another header, which counts as running
  // off.
  EXPECT_EQ(load("x.mnu"), LoadResult::RanOff);
}

TEST_F(MenuLoaderTest, DoBlockEndingInAnotherHeaderIsUnknown) {
  addfile("x.mnu", "[do]\ndisplay x.ans\n[keys]\nQ, logoff, 0, Bye;\n");
  // A header reached through a [do] block follows the same rule as a first header: an unknown name
  // is reported and the load is still Ready.
  EXPECT_EQ(load("x.mnu"), LoadResult::Ready);
  EXPECT_EQ(local, "Unknown header 'keys' in 'x.mnu'\n");
}

TEST_F(MenuLoaderTest, RunMenuCarriesOutThePendingGoto) {
  addfile("x.mnu", "[do]\ngoto main.mnu\n");
  runner.answer = LoadResult::GotoPending;
  // runmenu turns GotoPending into Ready by calling runpending once; loadmenu would return
  // GotoPending to its caller.
  EXPECT_EQ(runmenu(context, "x.mnu", MenuMode::Ordinary), LoadResult::Ready);
  EXPECT_EQ(runner.pendingruns, 1);

  runner.answer = LoadResult::RanOff;
  EXPECT_EQ(runmenu(context, "x.mnu", MenuMode::Ordinary), LoadResult::RanOff);
  EXPECT_EQ(runmenu(context, "gone.mnu", MenuMode::Ordinary), LoadResult::Unusable);
  // The count is still one, so neither RanOff nor Unusable started a pending goto.
  EXPECT_EQ(runner.pendingruns, 1);
}

// --- the board's own disk ----------------------------------------------------------

TEST_F(MenuLoaderTest, ReadsMenuFilesFromTheMenuDirectory) {
  // Replaces the in-memory reader, so files and opened play no part in this test.
  context.readfile = readmenufile;
  context.menudir = QAR_SOURCE_DIR "/tests/board/menu/fixtures";
  ASSERT_EQ(load("x-fer.mnu"), LoadResult::Ready);
  EXPECT_EQ(local, "");
  // The last key carries the prefix main because its line in the fixture file names its own menu.
  EXPECT_EQ(keys(), (Keys{"x-fer\\D", "x-fer\\U", "main\\Q"}));
  EXPECT_EQ(table.inuse()[0].second, "dl");
  EXPECT_EQ(load("nosuch.mnu"), LoadResult::Unusable);
}

}  // namespace
}  // namespace board::menu::testing
