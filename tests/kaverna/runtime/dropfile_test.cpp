/*
 * Builds the text of drop files as boards write them and checks which caller name, port, rate,
 * minutes and line device the parser finds. Small builders vary only the fields under test, and a
 * table pairs each text with the expected session, or with none where the file must be refused.
 * The later tests cover cut lines, the end byte, huge numbers, file names and the search through
 * directories. Fields are found by line number alone, so a builder must keep its count and order
 * of lines.
 */
#include "kaverna/runtime/dropfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/tempdir.h"

namespace kaverna {
namespace {

// Lines joined with CR LF, as boards write them in text mode.
std::string dosfile(std::initializer_list<std::string_view> lines) {
  std::string text;
  // The last line gets its CR LF too, so a text cut short by a test still ends with a complete
  // line.
  for (std::string_view line : lines) text += std::string(line) + "\r\n";
  return text;
}

// This board's CALLINFO.BBS: 31 lines.
std::string boardcallinfo(std::string_view local, std::string_view port) {
  return dosfile({"john q public",
                  "0",
                  " ",
                  "5",
                  "99",
                  "COLOR",
                  " ",
                  "17",
                  "10",
                  "0",
                  "0",
                  "ABCD",
                  "0",
                  "0",
                  "0",
                  "0",
                  "000-000-0000",
                  "11/01/90 00:01",
                  "EXPERT",
                  "N",
                  "11/01/90",
                  "42",
                  "24",
                  "1",
                  "1000",
                  "0",
                  "8",
                  local,
                  port,
                  "01/10/45",
                  "2400"});
}

// This board's CHAIN.TXT (30 lines) for a caller on port 2 at 2400 with 99 minutes.
std::string boardchain(std::string_view seconds, std::string_view rate, std::string_view port) {
  return dosfile({"1",
                  "JOHN Q PUBLIC",
                  "JOHN Q PUBLIC",
                  "",
                  "21",
                  "M",
                  "100",
                  "11/01/90",
                  "80",
                  "24",
                  "0",
                  "0",
                  "0",
                  "1",
                  "2",
                  seconds,
                  ".\\",
                  ".\\",
                  "SYSOP.LOG",
                  rate,
                  port,
                  "BBS",
                  "SYSOP",
                  "0",
                  "0",
                  "10000",
                  "1000",
                  "0",
                  "0",
                  "8N1"});
}

// This board's DOOR.SYS (52 lines).
std::string boarddoorsys(std::string_view port, std::string_view name, std::string_view minutes) {
  return dosfile({port,
                  "2400",
                  "8",
                  "1",
                  "2400",
                  "Y",
                  "Y",
                  "Y",
                  "Y",
                  name,
                  "Nowhere, USA",
                  "000-000-0000",
                  "000-000-0000",
                  "PASSWORD",
                  "5",
                  "42",
                  "11/01/90",
                  "7200",
                  minutes,
                  "GR",
                  "24",
                  "Y",
                  "1,2,3,4,5,6,7",
                  "1",
                  "01/01/99",
                  "17",
                  "Z",
                  "1000",
                  "10",
                  "0",
                  "999999",
                  "11/01/90",
                  ".",
                  ".",
                  "SYSOP ",
                  name,
                  "01:05",
                  "N",
                  "N",
                  "Y",
                  "7",
                  "10",
                  "07/07/90",
                  "14:32",
                  "07:30",
                  "9999",
                  "1",
                  "9999999",
                  "10",
                  "comment",
                  "1",
                  "10000"});
}

std::string dorinfo(std::string_view port, std::string_view first, std::string_view last,
                    std::string_view minutes) {
  return dosfile({"BBS", "SYSOP", "", port, "2400 BAUD,N,8,1", " 0", first, last, "Nowhere, USA",
                  " 1", " 0", minutes, " -1"});
}

std::string door32(std::string_view commtype, std::string_view handle, std::string_view minutes) {
  return dosfile({commtype, handle, "38400", "QARBBS 3.0a", "17", "John Q Public", "jqp", "5",
                  minutes, "1", "2"});
}

// What a readable file should give; the fields match those compared in the loop.
struct Expected {
  std::string name;
  // 0 means a local session. A file can say so by its port, by the word LOCAL, by a rate of 0 in
  // CHAIN.TXT or by connection type 0 in DOOR32.SYS.
  int port;
  std::int64_t rate;
  // Whole minutes, rounded down where the file gives seconds: 659 / 60 = 10. A negative value is
  // passed on as it stands, as the case with -3 shows.
  std::int64_t minutes;
  // Filled just for remote DOOR32.SYS sessions, from the handle: type 1 with handle 5 gives
  // "fd:5", type 2 with handle 7 gives "fd:7:telnet". The port is then 1, whatever the handle.
  std::string linedevice;
};

struct Case {
  const char* what;
  DropKind kind;
  std::string text;
  std::optional<Expected> expected;  // none: unreadable
};

TEST(DropFile, ReadersGiveNamePortRateAndMinutes) {
  // The cases come in pairs around a rule. Port 64 is read and port 100 refused; a last name may
  // be empty, with no blank left behind, but a first name may not. LOCAL in CALLINFO.BBS wins over
  // COM1, in either letter case.
  const Case cases[] = {
      {"board DORINFO1.DEF", DropKind::Dorinfo, dorinfo("COM2", "JOHN", "Q PUBLIC", " 99"),
       Expected{"JOHN Q PUBLIC", 2, 2400, 99, ""}},
      {"DORINFO without last name", DropKind::Dorinfo, dorinfo("COM1", "SYSOP", "", " 30"),
       Expected{"SYSOP", 1, 2400, 30, ""}},
      {"DORINFO local COM0", DropKind::Dorinfo, dorinfo("COM0", "A", "B", "5"),
       Expected{"A B", 0, 2400, 5, ""}},
      {"DORINFO negative minutes", DropKind::Dorinfo, dorinfo("COM1", "A", "", " -3"),
       Expected{"A", 1, 2400, -3, ""}},
      {"DORINFO with LF only", DropKind::Dorinfo,
       "RBBS\nJIM\nSMITH\nCOM3\n9600 BAUD,N,8,1\n0\nMARY\nJONES\nTOWN\n1\n0\n45\n",
       Expected{"MARY JONES", 3, 9600, 45, ""}},
      {"DORINFO port 64", DropKind::Dorinfo, dorinfo("COM64", "A", "", "5"),
       Expected{"A", 64, 2400, 5, ""}},
      {"DORINFO port 100", DropKind::Dorinfo, dorinfo("COM100", "A", "", "5"), std::nullopt},
      {"DORINFO port with sign", DropKind::Dorinfo, dorinfo("COM-1", "A", "", "5"), std::nullopt},
      {"DORINFO no port number", DropKind::Dorinfo, dorinfo("COM", "A", "", "5"), std::nullopt},
      {"DORINFO missing minutes", DropKind::Dorinfo,
       dosfile({"BBS", "SYSOP", "", "COM1", "2400 BAUD,N,8,1", " 0", "A", "", "X", " 1", " 0"}),
       std::nullopt},
      {"DORINFO empty first name", DropKind::Dorinfo, dorinfo("COM1", "", "B", "5"), std::nullopt},
      {"board CALLINFO remote", DropKind::Callinfo, boardcallinfo("REMOTE", "COM2"),
       Expected{"john q public", 2, 2400, 99, ""}},
      {"board CALLINFO local", DropKind::Callinfo, boardcallinfo("LOCAL", "COM0"),
       Expected{"john q public", 0, 2400, 99, ""}},
      {"CALLINFO lower-case local", DropKind::Callinfo, boardcallinfo("local", "COM1"),
       Expected{"john q public", 0, 2400, 99, ""}},
      {"CALLINFO port 0 remote", DropKind::Callinfo, boardcallinfo("REMOTE", "COM0"),
       Expected{"john q public", 0, 2400, 99, ""}},
      {"CALLINFO short", DropKind::Callinfo, dosfile({"A", "0", " ", "5", "99"}), std::nullopt},
      {"board CHAIN.TXT", DropKind::Chain, boardchain("5940", "2400", "2"),
       Expected{"JOHN Q PUBLIC", 2, 2400, 99, ""}},
      {"CHAIN 99 x 60 seconds", DropKind::Chain, boardchain("5940", "19200", "1"),
       Expected{"JOHN Q PUBLIC", 1, 19200, 99, ""}},
      {"CHAIN seconds not whole minutes", DropKind::Chain, boardchain("659", "2400", "1"),
       Expected{"JOHN Q PUBLIC", 1, 2400, 10, ""}},
      {"CHAIN rate 0 is local", DropKind::Chain, boardchain("600", "0", "1"),
       Expected{"JOHN Q PUBLIC", 0, 0, 10, ""}},
      {"CHAIN port 0 is local", DropKind::Chain, boardchain("600", "2400", "0"),
       Expected{"JOHN Q PUBLIC", 0, 2400, 10, ""}},
      {"CHAIN port 64", DropKind::Chain, boardchain("600", "2400", "64"),
       Expected{"JOHN Q PUBLIC", 64, 2400, 10, ""}},
      {"CHAIN port 100", DropKind::Chain, boardchain("600", "2400", "100"), std::nullopt},
      {"CHAIN negative rate", DropKind::Chain, boardchain("600", "-2400", "1"), std::nullopt},
      {"board DOOR.SYS", DropKind::DoorSys, boarddoorsys("COM2:", "John Q Public", "120"),
       Expected{"John Q Public", 2, 2400, 120, ""}},
      {"DOOR.SYS local COM0:", DropKind::DoorSys, boarddoorsys("COM0:", "Sysop", "60"),
       Expected{"Sysop", 0, 2400, 60, ""}},
      {"DOOR.SYS missing name", DropKind::DoorSys, boarddoorsys("COM1:", "", "60"), std::nullopt},
      {"DOOR.SYS cut after line 18", DropKind::DoorSys,
       dosfile({"COM1:", "2400", "8", "1", "2400", "Y", "Y", "Y", "Y", "A", "Nowhere, USA", "0",
                "0", "PASSWORD", "5", "42", "11/01/90", "7200"}),
       std::nullopt},
      {"DOOR32.SYS telnet", DropKind::Door32, door32("2", "7", "45"),
       Expected{"John Q Public", 1, 38400, 45, "fd:7:telnet"}},
      {"DOOR32.SYS serial", DropKind::Door32, door32("1", "5", "45"),
       Expected{"John Q Public", 1, 38400, 45, "fd:5"}},
      {"DOOR32.SYS local", DropKind::Door32, door32("0", "0", "45"),
       Expected{"John Q Public", 0, 38400, 45, ""}},
      {"DOOR32.SYS comm type 3", DropKind::Door32, door32("3", "5", "45"), std::nullopt},
      {"DOOR32.SYS negative handle", DropKind::Door32, door32("2", "-5", "45"), std::nullopt},
  };
  for (const Case& c : cases) {
    // Names the case in each failure message, since all of them share the checks below.
    SCOPED_TRACE(c.what);
    const std::optional<DoorSession> session = parsedropfile(c.text, c.kind);
    // Must be an ASSERT: past this point both sides have a value or neither has, so the expected
    // values can be read without a further test.
    ASSERT_EQ(session.has_value(), c.expected.has_value());
    // Here the file was meant to be refused and was, so there is nothing to compare.
    if (!session) continue;
    EXPECT_EQ(session->playername, c.expected->name);
    EXPECT_EQ(session->port, c.expected->port);
    EXPECT_EQ(session->rate, c.expected->rate);
    EXPECT_EQ(session->minutesallowed, c.expected->minutes);
    EXPECT_EQ(session->linedevice, c.expected->linedevice);
  }
}

TEST(DropFile, LongLinesAreCutWithoutShiftingTheLinesAfterThem) {
  const std::string longname(200, 'X');
  const auto session = parsedropfile(boarddoorsys("COM1:", longname, "33"), DropKind::DoorSys);
  ASSERT_TRUE(session);
  EXPECT_EQ(session->playername, std::string(78, 'X'));
  EXPECT_EQ(session->minutesallowed, 33);
}

TEST(DropFile, EndByteEndsTheText) {
  std::string text = dorinfo("COM1", "A", "B", "5");
  text.insert(text.find("Nowhere"), "\x1a");
  EXPECT_FALSE(parsedropfile(text, DropKind::Dorinfo));
}

TEST(DropFile, HugeNumbersSaturate) {
  const auto session =
      parsedropfile(dorinfo("COM1", "A", "", " 99999999999999999999999"), DropKind::Dorinfo);
  ASSERT_TRUE(session);
  // The value stops at 2^31 - 1 instead of wrapping round to a small or negative number of
  // minutes.
  EXPECT_EQ(session->minutesallowed, 2147483647);
}

TEST(DropFile, KindsByName) {
  // The last part of the path decides, after either kind of slash and in any letter case. In the
  // final entry DOOR.SYS is a directory, so it does not count.
  const std::pair<const char*, DropKind> names[] = {
      {"DORINFO1.DEF", DropKind::Dorinfo},
      {"c:\\bbs\\dorinfo3.def", DropKind::Dorinfo},
      {"../callinfo.bbs", DropKind::Callinfo},
      {"CHAIN.TXT", DropKind::Chain},
      {"doors\\node1\\DOOR.SYS", DropKind::DoorSys},
      {"door32.sys", DropKind::Door32},
      {"EXITINFO.BBS", DropKind::None},
      {"DOOR.SYS\\x.txt", DropKind::None},
  };
  for (const auto& [name, kind] : names) EXPECT_EQ(dropkindof(name), kind) << name;
}

TEST(DropFile, SearchTakesTheFirstReadableFileHereThenAbove) {
  testsupport::TempDir dir;
  const std::filesystem::path below = dir.path() / "door";
  std::filesystem::create_directory(below);
  const std::filesystem::path before = std::filesystem::current_path();
  // The search takes no path and starts from the working directory, so the test has to move there.
  // The directory above is the temporary one, which is still empty at the first search.
  std::filesystem::current_path(below);
  EXPECT_FALSE(searchdropfile());
  testsupport::writefile(dir.file("DOOR.SYS"), boarddoorsys("COM1:", "Above", "10"));
  // One line is too short for a CHAIN.TXT. The search must pass over it and still find the
  // readable DOOR.SYS beside it.
  testsupport::writefile(dir.file("CHAIN.TXT"), "broken\r\n");
  auto found = searchdropfile();
  ASSERT_TRUE(found);
  EXPECT_EQ(found->session.playername, "Above");
  // Here before above, and found whatever the letter case on disk.
  testsupport::writefile((below / "dorinfo1.def").string(), dorinfo("COM2", "HERE", "", "7"));
  // Both directories now hold a readable file, and the one in the working directory wins over
  // DOOR.SYS above.
  found = searchdropfile();
  ASSERT_TRUE(found);
  EXPECT_EQ(found->session.playername, "HERE");
  // The working directory belongs to the whole process, so it is put back for the tests that
  // follow, and before the temporary directory goes away.
  std::filesystem::current_path(before);
}

}  // namespace
}  // namespace kaverna
