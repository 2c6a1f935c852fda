/*
 * Checks doorstartup from the argument list to its outcome: either a door with session, player
 * number and start time, or an exit code with a message and the usage text. The Start fixture
 * makes a fresh directory the current one, so relative names, the search for a drop file and
 * USERS.DAT stay inside the test. Output goes to a callback that collects it in printed.
 */
#include "kaverna/runtime/startup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kaverna/runtime/commandline.h"
#include "tests/support/tempdir.h"

namespace kaverna {
namespace {

// Runs the start in a fresh directory holding the given files.
class Start : public ::testing::Test {
 protected:
  void SetUp() override {
    before_ = std::filesystem::current_path();
    // The current directory belongs to the whole process, so tests in one process must not run
    // side by side with these.
    std::filesystem::current_path(dir_.path());
  }
  // Runs before dir_ is destroyed, so the process has already left the directory by then.
  void TearDown() override { std::filesystem::current_path(before_); }

  StartOutcome run(std::vector<std::string_view> args) {
    // Cleared so that printed holds the output of the latest run alone. The arguments are views,
    // and their text must live until the call returns.
    printed.clear();
    return doorstartup(args, clock, [this](std::string_view text) { printed += text; });
  }

  testsupport::TempDir dir_;
  std::filesystem::path before_;
  platform::FakeClock clock;
  std::string printed;
};

// The tests read JOHN on the seventh line as the player's name and 42 on the twelfth as his
// minutes. Numbers may have a leading blank.
const std::string kDorinfo =
    "BBS\r\nSYSOP\r\n\r\nCOM1\r\n2400 BAUD,N,8,1\r\n 0\r\nJOHN\r\n\r\nNowhere, USA\r\n 1\r\n 0\r\n "
    "42\r\n -1\r\n";

TEST_F(Start, CommandLineErrorsPrintTheirMessageAndTheUsage) {
  // With a good drop file present, a failure can only come from the arguments.
  testsupport::writefile(dir_.file("DORINFO1.DEF"), kDorinfo);
  // 0 and 17 are out of range for the switch, and a sign before the digits is refused. "/I5"
  // passes, capital and without colon, since its case fails at the file. "notes.txt" is refused by
  // its name, while CHAIN.TXT has a known name but does not exist.
  const std::pair<std::vector<std::string_view>, std::string> cases[] = {
      {{"/?"}, ""},
      {{"/x"}, "Invalid switch: /x\n"},
      {{"/i:17"}, "Invalid switch: /i:17\n"},
      {{"/i:0"}, "Invalid switch: /i:0\n"},
      {{"-i"}, "Invalid switch: -i\n"},
      {{"/i:+5"}, "Invalid switch: /i:+5\n"},
      {{"notes.txt"}, "ERROR: \"notes.txt\" is not a recognized door chain file.\n"},
      {{"DORINFO1.DEF", "CHAIN.TXT"}, "ERROR: Too many parameters\n"},
      {{"CHAIN.TXT"}, "ERROR: Can't read CHAIN.TXT\n"},
      {{"/I5", "..\\nowhere\\DOOR.SYS"}, "ERROR: Can't read ..\\nowhere\\DOOR.SYS\n"},
  };
  for (const auto& [args, message] : cases) {
    SCOPED_TRACE(message);
    const StartOutcome outcome = run(args);
    EXPECT_FALSE(outcome.door);
    EXPECT_EQ(outcome.exitcode, 1);
    EXPECT_EQ(printed, message + std::string(kUsageText));
  }
}

TEST_F(Start, UsageText) {
  EXPECT_TRUE(kUsageText.starts_with(
      "Usage: KAVERNA [/i:#] [doorchainfile]\n\nThe optional parameter [/i:#] sets a nonstandard "
      "IRQ (interrupt) number.\n\n[doorchainfile] is the path and filename of one of four door "
      "chain files:\n\n"));
  EXPECT_TRUE(kUsageText.ends_with(
      "If [doorchainfile] is not specified, the program searches its directory\nand the directory "
      "above for one of the files.\n\nExamples: KAVERNA\n          KAVERNA C:\\BBS\\DORINFO1.DEF\n"
      "          KAVERNA ..\\CHAIN.TXT\n          KAVERNA /i:5 ..\\CHAIN.TXT\n\n"));
}

TEST_F(Start, NoDropFileAnywhere) {
  // The usage text says the directory above is searched too, so the one that holds dir_ must have
  // no drop file either.
  const StartOutcome outcome = run({});
  EXPECT_EQ(outcome.exitcode, 1);
  EXPECT_EQ(printed, "ERROR: Can't find door chain file\n" + std::string(kUsageText));
}

TEST_F(Start, DropFileGivesThePlayerHisNumber) {
  testsupport::writefile(dir_.file("USERS.DAT"), "Someone\r\n");
  // The name on disk is in lower case and the argument in capitals; they must match on a
  // case-sensitive file system too.
  testsupport::writefile(dir_.file("dorinfo1.def"), kDorinfo);
  clock.now_ms = 1234;
  const StartOutcome outcome = run({"-i:7", "DORINFO1.DEF"});
  ASSERT_TRUE(outcome.door);
  EXPECT_EQ(printed, "");
  EXPECT_EQ(outcome.door->session.playername, "JOHN");
  EXPECT_EQ(outcome.door->session.minutesallowed, 42);
  EXPECT_EQ(outcome.door->player, 2);
  EXPECT_EQ(outcome.door->startms, 1234);
  // Without arguments the search finds the same file, and JOHN, now listed, keeps number 2.
  EXPECT_EQ(run({}).door->player, 2);
  const std::string absolute = dir_.file("DORINFO1.DEF");
  // Where absolute paths begin with a slash, this one must not be taken for a switch.
  EXPECT_TRUE(run({absolute}).door) << printed;
}

}  // namespace
}  // namespace kaverna
