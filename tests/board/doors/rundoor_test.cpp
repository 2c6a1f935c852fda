// Running doors and command lines: the parts joined and split, the door
// directory rule, and a door that reads its drop file and talks over the
// line the board lends it.
#include "board/doors/runexternal.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "board/doors/doorcommands.h"
#include "board/system/context.h"
#include "tests/support/tempdir.h"

namespace {

using Words = std::vector<std::string>;

TEST(DoorCommandLines, JoinedSplitAndHandedToTheInterpreter) {
  // The number is how many parts count: later ones are ignored, and empty ones add no extra space.
  EXPECT_EQ(board::joinparts({"door.bat", "/x", "", 2}), "door.bat /x");
  EXPECT_EQ(board::joinparts({"door.bat", "/x", "more", 1}), "door.bat");
  EXPECT_EQ(board::joinparts({"a", "", "c", 3}), "a c");
  // A joined command line is cut at 259 characters.
  EXPECT_EQ(board::joinparts({std::string(300, 'x'), "", "", 1}).size(), 259u);
  // Runs of spaces are not merged: two spaces give an empty word between them.
  EXPECT_EQ(board::splitatspaces("a  b"), (Words{"a", "", "b"}));
  // The last argument chooses whether the command line goes to the interpreter as separate words
  // or as one piece. Without an interpreter the program is started directly and /C is dropped.
  EXPECT_EQ(board::interpreterargs("C:\\QARCMD", "door.bat /x", false),
            (Words{"C:\\QARCMD", "/C", "door.bat", "/x"}));
  EXPECT_EQ(board::interpreterargs("C:\\QARCMD", "door.bat /x", true),
            (Words{"C:\\QARCMD", "/C", "door.bat /x"}));
  EXPECT_EQ(board::interpreterargs("", "door.bat /x", false), (Words{"door.bat", "/x"}));
}

TEST(DoorCommandLines, DoorDirectoryEndsInOneBackslash) {
  // Trailing backslashes and spaces are trimmed before the single one is added, so no parts at all
  // give just a backslash.
  EXPECT_EQ(board::doordirfrom("C:\\DOORS\\\\", "", 1), "C:\\DOORS\\");
  EXPECT_EQ(board::doordirfrom("C:\\MY", "DOORS  ", 2), "C:\\MY DOORS\\");
  EXPECT_EQ(board::doordirfrom("", "", 0), "\\");
}

// A remote call on an inherited socket; the test holds the caller's end.
class RunDoor : public ::testing::Test {
 protected:
  // COMSPEC and QAR_COM1 are cleared so that settings in the environment of the test run cannot
  // change how doors start or which line is opened.
  RunDoor() : ctx(clock, platform::Console::headless()) {
    ::unsetenv("COMSPEC");
    int pair[2];
    // Close-on-exec keeps both ends out of started programs by default, so a door has a line
    // because the board passes one on.
    EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
    callerfd = pair[1];
    ::unsetenv("QAR_COM1");
    ctx.port = platform::openport("fd:" + std::to_string(pair[0]) + ":telnet", 1).value();
    ctx.term.setport(ctx.port.get());
    ctx.config.comport = 1;
    ctx.doors.doordir = dir.path().string() + "/";
    ctx.logsettings.logfile = dir.file("log.txt");
    ctx.user.record.name = "Ann Smith";
    ctx.user.record.level = 5;
  }
  // The test closes just the caller's end; the other descriptor was handed to the port.
  ~RunDoor() override { ::close(callerfd); }

  // Writes an executable script whose first lines prepare the body. QAR_COM1 has the form
  // descriptor:telnet, and %%:* cuts from the first colon, so "7:telnet" gives fd 7. The cd lets
  // the body open drop files by bare name.
  std::string door(const std::string& body) {
    const std::string path = dir.file("door");
    testsupport::writefile(
        path, "#!/bin/bash\nfd=${QAR_COM1%%:*}\ncd " + dir.path().string() + "\n" + body);
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path;
  }
  // One read, which waits for data and returns what has arrived, up to 256 bytes. End of file and
  // errors give an empty string.
  std::string callerreads() {
    char buffer[256];
    const ssize_t n = ::read(callerfd, buffer, sizeof buffer);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
  }

  // Order matters: ctx is built from clock, so clock comes first. Members are destroyed in
  // reverse, so ctx is gone before the directory holding its log is removed.
  platform::FakeClock clock;
  testsupport::TempDir dir;
  board::Context ctx;
  int callerfd = -1;
};

TEST_F(RunDoor, DoorReadsItsDropFileAndTalksOverTheLine) {
  const std::string path = door(
      "printf 'Hi %s' \"$(sed -n '10{s/\\r$//;p;q}' DOOR.SYS)\" >&\"$fd\"\n"
      "read -r -n 1 -u \"$fd\" key\necho \"$key$QAR_COM1\" >key\n");
  std::string greeting;
  // The caller needs its own thread: rundoor does not return until the door ends, and the door is
  // waiting for this key.
  std::thread caller([&] {
    greeting = callerreads();
    EXPECT_EQ(::write(callerfd, "k", 1), 1);
  });
  board::rundoor(ctx, "", {path, "", "", 1}, false);
  caller.join();
  EXPECT_EQ(greeting, "Hi Ann Smith");
  const std::string key = testsupport::readfile(dir.file("key"));
  EXPECT_TRUE(key.starts_with("k") && key.find(":telnet") != std::string::npos) << key;
  EXPECT_FALSE(std::filesystem::exists(dir.file("DOOR.SYS")));
  // The board has its line back.
  ctx.term.printboth("back");
  ctx.term.flushline();
  EXPECT_EQ(callerreads(), "back");
  EXPECT_TRUE(ctx.port->carrier());
}

// A door written for DOOR32.SYS finds the connection by the descriptor it names.
TEST_F(RunDoor, Door32NamesTheDescriptorTheDoorInherits) {
  // The CR must be stripped, since the number is used as a redirection target and would not name a
  // descriptor with it.
  const std::string path = door(
      "line=$(sed -n '2{s/\\r$//;p;q}' door32.sys)\n"
      "printf 'via %s' \"$(sed -n '1{s/\\r$//;p;q}' door32.sys)\" >&\"$line\"\n");
  std::string greeting;
  std::thread caller([&] { greeting = callerreads(); });
  board::rundoor(ctx, "", {path, "", "", 1}, false);
  caller.join();
  EXPECT_EQ(greeting, "via 2");  // comm type 2: telnet
  EXPECT_FALSE(std::filesystem::exists(dir.file("DOOR32.SYS")));
  EXPECT_FALSE(std::filesystem::exists(dir.file("door32.sys")));
}

TEST_F(RunDoor, MissingProgramAndParametersAreReported) {
  EXPECT_EQ(board::runexternal(ctx, "", {dir.file("nodoor"), "", "", 1}),
            board::RunResult::NotFound);
  // The mode changes the wording, not the result: an empty mode reports through the first text
  // below, SWAP through the DOS EXEC line.
  EXPECT_EQ(board::runexternal(ctx, "SWAP", {dir.file("nodoor"), "", "", 1}),
            board::RunResult::NotFound);
  board::rundoor(ctx, "", {"", "", "", 0}, false);
  board::calldos(ctx, {"", "", "", 0});
  ctx.term.flushline();
  // The four texts come in call order and nearly fill the buffer of callerreads; a longer set
  // would need a bigger one.
  EXPECT_EQ(callerreads(),
            "Door Swapper error: errno = 2, _doserrno = 2\r\n   so such file or directory\r\n"
            "DOS EXEC call failed.  Error is 2: Program file not found.\r\n"
            "Missing parameters to calldoor in .mnu file\r\n\r\n"
            "Missing parameters to calldos or calldoornoswap in .mnu file\r\n\r\n");
}

// Through the board's command interpreter a program that is not there gives
// the same texts and result as a spawn that found nothing.
TEST_F(RunDoor, TheCommandInterpreterReportsAMissingProgram) {
  ::setenv("COMSPEC", QAR_BINARY_DIR "/bin/qarcmd", 1);
  EXPECT_EQ(board::runexternal(ctx, "", {"qar-no-such-door", "", "", 1}),
            board::RunResult::NotFound);
  // A program that is found adds no text, so the output below comes from the missing one alone.
  EXPECT_EQ(board::runexternal(ctx, "", {"true", "", "", 1}), board::RunResult::Ran);
  ::unsetenv("COMSPEC");
  ctx.term.flushline();
  EXPECT_EQ(callerreads(),
            "Door Swapper error: errno = 2, _doserrno = 2\r\n   so such file or directory\r\n");
}

TEST_F(RunDoor, CallexeSetsTheTransferFlagFromTheExitCode) {
  board::callexe(ctx, {"sh", "-c", "exit 0", 3});
  EXPECT_FALSE(ctx.xfer.xferfailed);
  // The third part must arrive as one argument: split into words, sh would run a bare exit and
  // return 0, and the flag would stay clear.
  board::callexe(ctx, {"sh", "-c", "exit 4", 3});
  EXPECT_TRUE(ctx.xfer.xferfailed);
  board::callexe(ctx, {"qar-no-such-program", "", "", 1});
  EXPECT_TRUE(ctx.xfer.xferfailed);
}

}  // namespace
