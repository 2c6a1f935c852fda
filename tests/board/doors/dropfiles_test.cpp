// The four drop files, byte for byte.
#include "board/doors/dropfiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "board/system/context.h"
#include "board/system/version.h"
#include "tests/support/tempdir.h"

namespace {

using board::DropInfo;

// john q public, level 5 with ANSI, 120 minutes left, on COM2 at 2400 bps.
DropInfo johnqpublic() {
  DropInfo info;
  // The two trailing spaces are deliberate: CALLINFO.BBS keeps them, while the other files are
  // expected to carry the name without them.
  info.name = "john q public  ";
  info.usernumber = board::UserNumber{42};
  info.level = 5;
  info.ansi = true;
  // Above 99 on purpose, so the golden texts show which files cap the time and which pass it on.
  info.minutesleft = 120;
  info.calls = 17;
  info.rows = 24;
  info.comport = 2;
  info.serialrate = 2400;
  info.modemspeed = 2400;
  info.foregroundcolor = 7;
  info.doornum = 1;
  return info;
}

std::vector<std::string> linesof(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // start moves past each line end, so after the last one it equals the text's size. For "a\nb" it
  // stops at 2 of 3 and the check below fails; the unfinished "b" is not returned.
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  EXPECT_EQ(start, text.size()) << "every line ends with a line end";
  return lines;
}

TEST(DropFiles, GoldenTextsForAnOrdinaryCaller) {
  const DropInfo info = johnqpublic();
  // The 120 minutes appear as 99 here and in DORINFO, and as 5940 seconds (99 * 60) in CHAIN.TXT.
  // DOOR.SYS has no such cap and gives 7200 seconds and 120 minutes.
  EXPECT_EQ(board::callinfotext(info),
            "john q public  \n0\n \n5\n99\nCOLOR\n \n42\n10\n0\n0\nABCD\n0\n0\n0\n0\n"
            "000-000-0000\n11/01/90 00:01\nEXPERT\nN\n11/01/90\n17\n24\n1\n1000\n0\n8\n"
            "REMOTE\nCOM2\n01/10/45\n2400\n");
  EXPECT_EQ(board::dorinfotext(info),
            "BBS\nSYSOP\n\nCOM2\n2400 BAUD,N,8,1\n 0\nJOHN\nQ PUBLIC\nNowhere, USA\n 1\n 0\n"
            " 99\n -1\n");
  EXPECT_EQ(board::chaintext(info),
            "1\nJOHN Q PUBLIC\nJOHN Q PUBLIC\n\n21\nM\n100\n11/01/90\n80\n24\n0\n0\n0\n1\n2\n"
            "5940\n.\\\n.\\\nSYSOP.LOG\n2400\n2\nBBS\nSYSOP\n0\n0\n10000\n1000\n0\n0\n8N1\n");
  EXPECT_EQ(board::doorsystext(info),
            "COM2:\n2400\n8\n1\n2400\nY\nY\nY\nY\njohn q public\nNowhere, USA\n000-000-0000\n"
            "000-000-0000\nPASSWORD\n5\n17\n11/01/90\n7200\n120\nGR\n24\nY\n1,2,3,4,5,6,7\n1\n"
            "01/01/99\n42\nZ\n1000\n10\n0\n999999\n11/01/90\n.\n.\nSYSOP \njohn q public\n"
            "01:05\nN\nN\nY\n7\n10\n07/07/90\n14:32\n07:30\n9999\n1\n9999999\n10\ncomment\n1\n"
            "10000\n");
  // Doors find their values by line number, so a line added or lost would shift everything after
  // it. The counts also make linesof check that each text ends in a line end.
  EXPECT_EQ(linesof(board::callinfotext(info)).size(), 31u);
  EXPECT_EQ(linesof(board::dorinfotext(info)).size(), 13u);
  EXPECT_EQ(linesof(board::chaintext(info)).size(), 30u);
  EXPECT_EQ(linesof(board::doorsystext(info)).size(), 52u);
}

// One changed field at a time and the lines it moves (file, line from 1, text).
TEST(DropFiles, FieldsFollowTheCaller) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*change)(DropInfo&);
    std::vector<std::tuple<std::string (*)(const DropInfo&), int, std::string>> expect;
  };
  const Case cases[] = {
      {"one-word name",
       [](DropInfo& i) { i.name = "zed"; },
       {{board::dorinfotext, 7, "ZED"}, {board::dorinfotext, 8, ""}}},
      {"sysop level",
       [](DropInfo& i) { i.level = 9; },
       {{board::dorinfotext, 2, "JOHN"},
        {board::dorinfotext, 3, "Q PUBLIC"},
        {board::dorinfotext, 11, " 20"},
        {board::chaintext, 11, "255"},
        {board::chaintext, 12, "1"},
        {board::callinfotext, 4, "255"},
        {board::doorsystext, 15, "255"},
        {board::doorsystext, 35, "JOHN Q PUBLIC"}}},
      {"level 8",
       [](DropInfo& i) { i.level = 8; },
       {{board::chaintext, 11, "100"},
        {board::chaintext, 13, "1"},
        {board::dorinfotext, 11, " 0"}}},
      {"local session",
       [](DropInfo& i) { i.local = true; },
       {{board::callinfotext, 28, "LOCAL"},
        {board::callinfotext, 29, "COM0"},
        {board::callinfotext, 31, "9600"},
        {board::dorinfotext, 4, "COM2"},
        {board::dorinfotext, 5, "9600 BAUD,N,8,1"},
        {board::doorsystext, 1, "COM2:"}}},
      {"negative minutes",
       [](DropInfo& i) { i.minutesleft = -3; },
       {{board::dorinfotext, 12, " -3"},
        {board::chaintext, 16, "-180"},
        {board::doorsystext, 18, "-180"},
        {board::doorsystext, 19, "-3"}}},
      {"no ANSI, no pause, quiet, toggles set",
       [](DropInfo& i) {
         i.ansi = false;
         i.rows = 0;
         i.localvideooff = true;
         i.shiftstates = true;
       },
       {{board::callinfotext, 6, "MONO"},
        {board::doorsystext, 6, "N"},
        {board::doorsystext, 8, "N"},
        {board::doorsystext, 20, "NG"},
        {board::doorsystext, 21, "29999"},
        {board::doorsystext, 39, "Y"}}},
      {"the client's window",
       [](DropInfo& i) {
         // A reported window takes the place of the 80 columns and of the caller's own 24 rows.
         // The two sizes are independent: the next case sets rows alone and the columns stay at
         // 80.
         i.windowcolumns = 132;
         i.windowrows = 50;
       },
       {{board::chaintext, 9, "132"},
        {board::chaintext, 10, "50"},
        {board::callinfotext, 23, "50"}}},
      {"a window of rows only",
       [](DropInfo& i) { i.windowrows = 30; },
       {{board::chaintext, 9, "80"},
        {board::chaintext, 10, "30"},
        {board::callinfotext, 23, "30"}}},
      {"port 0", [](DropInfo& i) { i.comport = 0; }, {{board::chaintext, 21, "1"}}},
      {"rates", [](DropInfo& i) { i.serialrate = 19200; }, {{board::callinfotext, 2, "4"}}},
      {"other rate", [](DropInfo& i) { i.serialrate = 38400; }, {{board::callinfotext, 2, "5"}}},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh caller, so one change cannot leak into the next.
    DropInfo info = johnqpublic();
    c.change(info);
    // Line numbers in the table count from 1, hence the minus one. at() throws if a text has
    // become too short, where plain indexing would read past the end.
    for (const auto& [text, number, want] : c.expect)
      EXPECT_EQ(linesof(text(info)).at(static_cast<std::size_t>(number - 1)), want)
          << c.what << ", line " << number;
  }
}

// Written into the door directory with CR LF line ends and deleted again.
TEST(DropFiles, Door32NamesTheInheritedConnection) {
  DropInfo info = johnqpublic();
  EXPECT_EQ(board::door32text(info, 5, true),
            "2\n5\n2400\nQARBBS " + std::string(board::kVersion) +
                "\n42\njohn q public\njohn q public\n5\n120\n1\n2\n");
  // Both rates are cleared so that no real speed is left to report and the fallback of 38400
  // shows.
  info.modemspeed = 0;
  info.serialrate = 0;
  EXPECT_EQ(linesof(board::door32text(info, 5, false))[0], "1");
  EXPECT_EQ(linesof(board::door32text(info, 5, false))[2], "38400");  // never 0 on a remote call
  // A local session wins over that fallback: type 0 and speed 0, although the rates are the same
  // as before.
  info.local = true;
  EXPECT_EQ(linesof(board::door32text(info, -1, false))[0], "0");
  EXPECT_EQ(linesof(board::door32text(info, -1, false))[2], "0");
}

TEST(DropFiles, WrittenAndDeletedInTheDoorDirectory) {
  platform::FakeClock clock;
  board::Context ctx(clock, platform::Console::headless());
  testsupport::TempDir dir;
  ctx.doors.doordir = dir.path().string() + "/";
  ctx.doors.doornum = 2;
  ctx.user.record.name = "Ann Smith";
  ctx.user.record.level = 9;
  ctx.config.comport = 1;
  board::writedropfiles(ctx);
  board::writedoor32(ctx, 7, true);
  // Every file must be found under both its upper and lower case name, because a door may open
  // either and file names on the host can be case-sensitive.
  for (const char* name : {"CALLINFO.BBS", "DORINFO2.DEF", "CHAIN.TXT", "DOOR.SYS", "DOOR32.SYS",
                           "callinfo.bbs", "dorinfo2.def", "chain.txt", "door.sys", "door32.sys"})
    EXPECT_TRUE(std::filesystem::exists(dir.file(name))) << name;
  EXPECT_EQ(testsupport::readfile(dir.file("door.sys")),
            testsupport::readfile(dir.file("DOOR.SYS")));
  const std::string doorsys = testsupport::readfile(dir.file("DOOR.SYS"));
  // The text functions return bare line feeds; the CR before each one is added when the file is
  // written.
  EXPECT_TRUE(doorsys.starts_with("COM1:\r\n0\r\n8\r\n2\r\n")) << doorsys;
  EXPECT_TRUE(doorsys.ends_with("\r\n1\r\n10000\r\n"));
  EXPECT_TRUE(testsupport::readfile(dir.file("DORINFO2.DEF"))
                  .starts_with("BBS\r\nANN\r\nSMITH\r\nCOM1\r\n"));
  board::deletedropfiles(ctx);
  board::deletedropfiles(ctx);  // nothing left: no error
  // An empty directory proves that both spellings of each file were deleted, DOOR32.SYS included.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(DropFiles, UnwritableDirectoryIsReportedAndSkipped) {
  platform::FakeClock clock;
  board::Context ctx(clock, platform::Console::headless());
  auto [port, caller] = platform::makememorypair();
  caller->setcarrier(true);
  ctx.port = std::move(port);
  ctx.term.setport(ctx.port.get());
  ctx.doors.doordir = "/nonexistent-qar-dir/";
  board::writedropfiles(ctx);
  // Output may still be waiting in the terminal, so it is flushed before the caller's end is read.
  ctx.term.flushline();
  const std::string shown = caller->take();
  EXPECT_NE(shown.find("\r\n\r\nCould not open DORINFO1.DEF for write!\r\n"), std::string::npos)
      << shown;
  // Two files are reported, so failing to open one does not stop the attempt at the others.
  EXPECT_NE(shown.find("\r\n\r\nCould not open CHAIN.TXT for write!\r\n"), std::string::npos);
}

}  // namespace
