#include "line/terminal.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include "line/help.h"
#include "platform/console.h"
#include "tests/line/terminalfixture.h"
#include "tests/support/forwardingport.h"
#include "tests/support/tempdir.h"

namespace line {
namespace {

class TerminalTest : public TerminalFixture {
 protected:
  // Logs the caller on with a screen of rows lines.
  void logon(int rows) {
    userloaded = true;
    user.usernumber = 5;
    user.screenrows = rows;
    term.setloggedon(true);
  }

  // Text of screen row r of the window as the sysop sees it.
  std::string screenrow(int r) {
    std::string s;
    for (int c = 0; c < 80; ++c) s += static_cast<char>(console->cell(r, c).ch);
    return s;
  }
};

TEST_F(TerminalTest, TabsExpandToMultiplesOfEightUnlessTheEditorRuns) {
  term.putstring("a\tb\tc");
  EXPECT_EQ(sent(), "a       b       c");
  EXPECT_EQ(screenrow(0).substr(0, 17), "a       b       c");

  term.seteditoractive(true);
  term.putstring("\tx");
  EXPECT_EQ(sent(), "\tx");
}

TEST_F(TerminalTest, LineFeedGoesOutAsCarriageReturnLineFeed) {
  term.putstring("hi\n");
  EXPECT_EQ(sent(), "hi\r\n");
  term.setrawlinefeed(true);
  term.putstring("x\n");
  EXPECT_EQ(sent(), "x\n");
}

TEST_F(TerminalTest, PausePromptAfterScreenRowsLineFeeds) {
  logon(24);
  peer->send("N");
  term.getkey();  // the count restarts at 1 after a key read in a remote call
  peer->send(" ");
  for (int i = 0; i < 22; ++i) term.putboth('\n');
  EXPECT_EQ(sent().find("[more]"), std::string::npos);
  term.putboth('\n');
  const std::string out = sent();
  ASSERT_NE(out.find("[more]"), std::string::npos);
  // The prompt is erased with as many backspaces, blanks and backspaces.
  EXPECT_NE(out.find("\b\b\b\b\b\b      \b\b\b\b\b\b"), std::string::npos);
}

TEST_F(TerminalTest, PauseAnswers) {
  struct Case {
    std::string keys;
    bool aborts;
    bool nonstop;
  };
  const Case cases[] = {
      {"q", true, false},   {"S", true, false},  {"n", false, true},
      {"P ", false, false}, {"pq", true, false}, {"x", false, false},
  };
  // Typed-ahead keys would otherwise pause the output before the prompt shows.
  term.setinputactive(true);
  for (const Case& c : cases) {
    logon(3);
    term.droppendingkey();
    term.setscreenpauseline(2);
    peer->send(c.keys);
    term.putboth('\n');
    sent();
    EXPECT_EQ(term.keypending() && term.pendingkey() == kAbortMarker, c.aborts) << c.keys;
    EXPECT_EQ(term.screenpauseline() < -30000, c.nonstop) << c.keys;
  }
}

// The memory line with a window size the caller's client reported.
class SizedPort : public testsupport::ForwardingPort {
 public:
  using ForwardingPort::ForwardingPort;
  platform::WindowSize size;

  platform::WindowSize windowsize() const override { return size; }
};

// Line feeds until the pause prompt shows (the count starts after a key).
int linesbeforepause(Terminal& term, platform::MemoryPeer& peer) {
  peer.send("N");
  term.getkey();
  peer.take();
  peer.send(" ");  // the answer to the prompt, waiting already
  for (int lines = 1; lines <= 200; ++lines) {
    term.putboth('\n');
    if (peer.take().find("[more]") != std::string::npos) return lines;
  }
  return 0;
}

TEST_F(TerminalTest, RowsLeftToTheTerminalFollowItsWindowSize) {
  auto sized = std::make_unique<SizedPort>(std::move(port));
  SizedPort& line = *sized;
  port = std::move(sized);
  term.setport(port.get());
  logon(kAskTerminalRows);
  struct Case {
    int reported;  // rows the caller's client says its window has; 0: never said
    int pauseafter;
  };
  for (const Case c : {Case{40, 39}, Case{10, 9}, Case{0, 23}}) {
    line.size.rows = c.reported;
    EXPECT_EQ(linesbeforepause(term, *peer), c.pauseafter) << c.reported << " rows";
  }
  EXPECT_EQ(term.screenrows(kAskTerminalRows), 24);
  line.size.rows = 50;
  EXPECT_EQ(term.screenrows(kAskTerminalRows), 50);
  EXPECT_EQ(term.screenrows(20), 20);  // a number in the record is kept
  EXPECT_EQ(term.screenrows(0), 0);
}

TEST_F(TerminalTest, ScreenRowsZeroNeverPauses) {
  logon(0);
  for (int i = 0; i < 100; ++i) term.putboth('\n');
  EXPECT_EQ(sent().find("[more]"), std::string::npos);
}

TEST_F(TerminalTest, KeysTypedDuringTheFirstLinesAfterConnectAreLost) {
  term.setlinecount(0);
  peer->send("z");
  term.putstring("line\n");
  EXPECT_FALSE(term.keypending());
  term.setlinecount(10);
  peer->send("z");
  term.putstring("x");
  EXPECT_TRUE(term.keypending());
  EXPECT_EQ(term.pendingkey(), 'z');
}

TEST_F(TerminalTest, KeyFilterFromTheCaller) {
  struct Case {
    std::string bytes;
    int key;
  };
  const Case cases[] = {
      {"\x7f", 8},    {"\x01", 2},    {"\n\x0cq", 'q'}, {std::string("\0r", 2), 'r'},
      {"\x07k", 'k'}, {"\xe9", 0xe9},
  };
  for (const Case& c : cases) {
    peer->send(c.bytes);
    EXPECT_EQ(term.getkey(), c.key) << static_cast<int>(c.bytes[0]);
  }
  settings.allowescchar = 0;
  peer->send("\x1bm");
  EXPECT_EQ(term.getkey(), 'm');
  settings.allowescchar = 1;
  peer->send("\x1b");
  EXPECT_EQ(term.getkey(), 27);
}

TEST_F(TerminalTest, LocalExtendedKeyRunsTheSysopHandler) {
  console->pushkey({0, platform::scan::F9});
  console->pushkey({'w', 0x11});
  EXPECT_EQ(term.getkey(), 'w');
  ASSERT_EQ(sysopscans.size(), 1u);
  EXPECT_EQ(sysopscans[0], platform::scan::F9);
  EXPECT_TRUE(term.lastkeylocal());
}

TEST_F(TerminalTest, InputLine) {
  peer->send(
      "\x08"
      "ab\x08"
      "c\r");
  EXPECT_EQ(term.inputline(10), "ac");
  EXPECT_EQ(sent(), "ab\b \bc\r\n");

  // Hot-key input: one key ends it; what follows stays typed ahead.
  peer->send("yes\r");
  EXPECT_EQ(term.inputline(1), "y");
  EXPECT_EQ(sent(), "y\r\n");
  EXPECT_EQ(term.inputline(10), "es");
  sent();

  peer->send("abcdef\r");
  EXPECT_EQ(term.inputline(3), "abc");
}

TEST_F(TerminalTest, AskYesNoIgnoresOtherKeys) {
  peer->send("xqY");
  EXPECT_EQ(term.askyesno(), Answer::Yes);
  EXPECT_EQ(sent(), "Yes\r\n");
  peer->send("n");
  EXPECT_EQ(term.askyesno(false), Answer::No);
  EXPECT_EQ(sent(), "No");
}

TEST_F(TerminalTest, IdleCallerHearsFourBellsAndIsLoggedOff) {
  logon(0);
  settings.sleepminutes = 1;
  EXPECT_EQ(term.waitkey(), 0);
  EXPECT_EQ(term.callend(), CallEnd::IdleLogoff);
  const std::string out = sent();
  EXPECT_EQ(std::count(out.begin(), out.end(), '\a'), 4);
  EXPECT_NE(out.find("Idle too long."), std::string::npos);
  // A minute of quiet, then a bell every 20 seconds, the end 80 seconds after the first.
  EXPECT_EQ(clock.millis(), 60000 + 80000);
}

TEST_F(TerminalTest, DailyLimitWithFiveMinutesGrace) {
  logon(0);
  user.accesslevel = 3;
  user.minutesusedtoday = 50;
  settings.minutesperdaylevel[3] = 60;
  term.startcallclock(0);
  clock.now_ms = 15 * 60000;  // 50 + 15 = 65: still within the grace
  peer->send("k");
  EXPECT_EQ(term.waitkey(), 'k');
  clock.now_ms = 16 * 60000;
  EXPECT_EQ(term.waitkey(), 0);
  EXPECT_EQ(term.callend(), CallEnd::TimeUsedUp);
  EXPECT_NE(sent().find("Time is up."), std::string::npos);
}

TEST_F(TerminalTest, CarrierLossEndsTheCallAndSilencesOutput) {
  peer->setcarrier(false);
  term.putstring("hello");
  EXPECT_FALSE(term.remoteonline());
  EXPECT_EQ(term.callend(), CallEnd::CarrierLost);
  peer->setcarrier(true);
  term.putstring("more");
  EXPECT_EQ(sent().find("more"), std::string::npos);
}

// Once the call has ended nothing waits for the caller: keys still on the
// line, typed ahead or pushed back are not handed out, and no clock time passes.
TEST_F(TerminalTest, AfterTheEndEveryInputReturnsAtOnceWithNothing) {
  logon(0);
  term.endcall(CallEnd::LoggedOff);
  term.endcall(CallEnd::CarrierLost);  // the first reason stays
  EXPECT_EQ(term.callend(), CallEnd::LoggedOff);
  peer->send("abc\rY");
  term.holdkey('x');
  term.pushbackkey('z');
  EXPECT_EQ(term.getkey(), 0);
  EXPECT_EQ(term.waitkey(), 0);
  EXPECT_EQ(term.inputline(20), "");
  EXPECT_EQ(term.prompt("Name? ", 20), "");
  EXPECT_EQ(term.askyesno(), Answer::No);
  EXPECT_EQ(clock.millis(), 0);
  EXPECT_EQ(sent(), "");
}

TEST_F(TerminalTest, ALocalCallEndsToo) {
  term.setport(nullptr);
  term.setlocallogon(true);
  term.setremoteonline(false);
  term.endcall(CallEnd::LoggedOff);
  EXPECT_EQ(term.getkey(), 0);
  EXPECT_EQ(term.waitlocalkey(), 0);
  EXPECT_EQ(term.inputline(5), "");
}

class ViewFileTest : public TerminalTest {
 protected:
  ViewFileTest() { dir = testsupport::freshdirectory("qar-view-"); }
  ~ViewFileTest() override { std::filesystem::remove_all(dir); }

  std::string write(const std::string& name, const std::string& text) {
    std::ofstream(dir / name, std::ios::binary) << text;
    return (dir / name).string();
  }

  std::filesystem::path dir;
};

TEST_F(ViewFileTest, MissingFile) {
  EXPECT_EQ(term.viewfile((dir / "none.txt").string(), ""), ViewResult::NotFound);
  EXPECT_EQ(term.lastviewword(), "FILENOTFOUND");
}

TEST_F(ViewFileTest, ShowsTheFileAsTextModeAndStopsAtTheEndByte) {
  std::string path = write("a.txt", "one\r\ntwo\r\n\x1aignored");
  EXPECT_EQ(term.viewfile(path, "Header"), ViewResult::Normal);
  EXPECT_EQ(term.lastviewword(), "NORMAL");
  EXPECT_EQ(sent(), "Header\r\none\r\ntwo\r\n\r\n");
}

TEST_F(ViewFileTest, TabsLoneCarriageReturnsAndLongLinesKeepTheirMeaning) {
  std::string path = write("t.txt", "ab\tc\r\n" + std::string(100, 'y') + "\r\nlone\rcr\r\n");
  EXPECT_EQ(term.viewfile(path, ""), ViewResult::Normal);
  EXPECT_EQ(sent(), "ab      c\r\n" + std::string(100, 'y') + "\r\nlone\rcr\r\n\r\n");
}

TEST_F(ViewFileTest, NumberedVariantCutsLinesTo73) {
  std::string path = write("n.txt", "first\n" + std::string(90, 'x') + "\n");
  term.viewfile(path, "", ViewMode::Numbered);
  const std::string out = sent();
  EXPECT_NE(out.find("  1: first\r\n"), std::string::npos);
  EXPECT_NE(out.find("  2: " + std::string(73, 'x') + "\r\n"), std::string::npos);
}

TEST_F(ViewFileTest, KeysSkipAbortOrPause) {
  std::string long_text;
  for (int i = 0; i < 40; ++i) long_text += "line " + std::to_string(i) + "\n";
  std::string path = write("l.txt", long_text);
  struct Case {
    std::string keys;
    ViewResult result;
  };
  const Case cases[] = {
      {" ", ViewResult::Skip},  {"n", ViewResult::Skip},   {"a", ViewResult::Abort},
      {"Q", ViewResult::Abort}, {"x", ViewResult::Normal}, {"P ", ViewResult::Normal},
  };
  for (const Case& c : cases) {
    peer->send(c.keys);
    EXPECT_EQ(term.viewfile(path, ""), c.result) << c.keys;
    sent();
    term.droppendingkey();
  }
}

TEST_F(ViewFileTest, QuitAtThePausePromptAbortsTheListing) {
  std::string text;
  for (int i = 0; i < 60; ++i) text += "row\n";
  std::string path = write("p.txt", text);
  logon(10);
  peer->send("q");
  EXPECT_EQ(term.viewfile(path, ""), ViewResult::Abort);
  EXPECT_EQ(term.lastviewword(), "ABORT");
}

TEST_F(ViewFileTest, HelpVariantHandsTheStoppingKeyToTheMenu) {
  std::string text;
  for (int i = 0; i < 30; ++i) text += "help\n";
  std::string path = write("h.hlp", text);
  peer->send("g");
  EXPECT_EQ(term.viewfile(path, "", ViewMode::Help), ViewResult::Abort);
  EXPECT_TRUE(term.keypending());
  EXPECT_EQ(term.pendingkey(), 'g');
}

TEST(HelpTopic, NamedByTheArgumentOrTheCurrentMenu) {
  struct Case {
    const char* argument;
    const char* menu;
    const char* topic;
  };
  const Case cases[] = {
      {"main.hlp", "x-fer.mnu", "main"}, {"msg/x", "main.mnu", "msg"}, {"?", "x-fer.mnu", "x-fer"},
      {"bank", "main.mnu", "main"},      {"..\\etc", "main.mnu", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(helptopic(c.argument, c.menu), c.topic) << c.argument;
}

TEST_F(ViewFileTest, HelpShowsColourToAnsiCallersAndFallsBackToPlain) {
  write("main.hlp", "plain help\n");
  logon(0);
  std::string seen;
  const std::string textdir = dir.string();
  HelpContext context{textdir, "main.mnu", [&](std::string_view topic) { seen = topic; }};
  user.ansi = true;
  help(term, "?", context);
  EXPECT_NE(sent().find("plain help"), std::string::npos);
  EXPECT_EQ(seen, "main");

  write("main.ans", "\x1b[1mcolour help\n");
  help(term, "?", context);
  const std::string out = sent();
  EXPECT_NE(out.find("colour help"), std::string::npos);
  EXPECT_EQ(out.find("plain help"), std::string::npos);
}

// A CP437 caller is sent the board's own bytes; a UTF-8 caller the same
// characters in UTF-8, on both output paths. The local screen shows CP437.
TEST_F(TerminalTest, TextReachesTheCallerInItsCharacterSet) {
  const std::string text = "\x1b[34m\xC9\xCD\xBB\xB3 caf\x82";
  term.putstring(text);
  term.putboth('\xDB');
  EXPECT_EQ(sent(), text + "\xDB");
  term.setcharset(Charset::Utf8);
  term.putstring(text);
  term.putboth('\xDB');
  EXPECT_EQ(sent(), "\x1b[34m\u2554\u2550\u2557\u2502 caf\u00e9\u2588");
  EXPECT_EQ(screenrow(0).substr(0, 20), "\xC9\xCD\xBB\xB3 caf\x82\xDB\xC9\xCD\xBB\xB3 caf\x82\xDB");
}

// The bytes of one character may come in separate reads; the key is whole
// once the last one is there, on the input path and the output path alike.
TEST_F(TerminalTest, Utf8KeysSplitAcrossSegmentsArriveAsOneKey) {
  term.setcharset(Charset::Utf8);
  std::uint8_t key = 0;
  peer->send("\xC3");
  EXPECT_FALSE(term.takelinebyte(key));
  peer->send("\xA9");
  ASSERT_TRUE(term.takelinebyte(key));
  EXPECT_EQ(key, 0x82);

  peer->send("\xE2\x94");
  term.putstring("x");  // output looks at the line and finds half a key
  EXPECT_FALSE(term.keypending());
  peer->send("\x80");
  term.putstring("y");
  ASSERT_TRUE(term.keypending());
  EXPECT_EQ(term.getkey(), 0xC4);

  peer->send(
      "\xE2\x82\xAC\xC3"
      "a\r");  // the euro sign, a cut character, a plain key
  EXPECT_EQ(term.inputline(10), "??a");
}

TEST_F(TerminalTest, ACp437CallersKeysAreTakenAsTheyCome) {
  peer->send("\x82\xC3\xA9\r");
  EXPECT_EQ(term.inputline(10), "\x82\xC3\xA9");
}

// The terminal type is waited for only when a character outside ASCII is
// first sent; plain text goes at once.
TEST_F(TerminalTest, TerminalTypeIsAwaitedOnlyForTheFirstCharacterOutsideAscii) {
  peer->setterminaltype({"", false});
  const std::int64_t start = clock.millis();
  term.awaitterminaltype(start + 2000);
  term.putstring("plain\r");
  EXPECT_EQ(clock.millis(), start);
  peer->setterminaltype({"xterm-256color", true});
  term.putstring("\xC4");
  EXPECT_EQ(sent(), "plain\r\u2500");
  EXPECT_EQ(term.terminalcharset(), Charset::Utf8);
  EXPECT_EQ(term.charset(), Charset::Utf8);
}

// A character set the program chose (the caller's own) is not waited for
// and not undone by the terminal type.
TEST_F(TerminalTest, AChosenCharacterSetOutranksTheTerminalType) {
  peer->setterminaltype({"", false});
  const std::int64_t start = clock.millis();
  term.awaitterminaltype(start + 2000);
  term.setcharset(Charset::Cp437);
  term.putstring("\xC4");
  EXPECT_EQ(clock.millis(), start);
  peer->setterminaltype({"xterm", true});
  EXPECT_EQ(term.terminalcharset(), Charset::Utf8);
  term.putstring("\xC4");
  EXPECT_EQ(sent(), "\xC4\xC4");
}

TEST_F(TerminalTest, AClientThatNeverNamesItsTerminalIsWaitedForUntilTheDeadlineOnly) {
  struct Case {
    platform::TerminalType type;
    std::int64_t waited;
    std::optional<Charset> told;
  };
  const Case cases[] = {
      {{"", false}, 2000, std::nullopt},
      {{"", true}, 0, std::nullopt},
      {{"ANSI", true}, 0, Charset::Cp437},
      {{"vt100", true}, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    term.newcall();
    peer->setterminaltype(c.type);
    const std::int64_t start = clock.millis();
    term.awaitterminaltype(start + 2000);
    term.putstring("\xC4");
    EXPECT_EQ(sent(), "\xC4") << c.type.name;
    EXPECT_GE(clock.millis() - start, c.waited);
    EXPECT_LT(clock.millis() - start, c.waited + 50);
    EXPECT_EQ(term.terminalcharset(), c.told) << c.type.name;
    EXPECT_EQ(term.charset(), Charset::Cp437);
  }
}

}  // namespace
}  // namespace line
