// External protocols: what the program is run with and where, what of its
// output reaches the caller, and how an upload lands and is accounted.
#include "board/transfer/protocolrun.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "board/menu/varexpand.h"
#include "board/transfer/protocolargs.h"
#include "tests/board/transfer/fileareafixture.h"

namespace board::testing {
namespace {

// A stand-in protocol on PATH: it notes where it ran and with what, may
// leave a file where it runs, talks on standard error and ends as told.
constexpr const char* kFakeProtocol =
    "#!/bin/sh\n"
    "{ echo \"cwd=$PWD\"; echo \"restricted=$ZMODEM_RESTRICTED\";\n"
    "  for a in \"$@\"; do echo \"arg=$a\"; done; } > \"$FAKE_LOG\"\n"
    "if [ -n \"$FAKE_WRITE\" ]; then printf '%s' \"$FAKE_WRITE\" > GOT.BIN; fi\n"
    "echo 'protocol progress' >&2\n"
    "exit ${FAKE_EXIT:-0}\n";

class ProtocolRun : public FileAreaTest {
 protected:
  ProtocolRun() {
    std::filesystem::create_directories(dir.path() / "bin");
    const std::string program = (dir.path() / "bin" / "fakeproto").string();
    testsupport::writefile(program, kFakeProtocol);
    // Writing the file does not make it executable, and a program found through PATH has to be.
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    // getenv returns null when PATH is unset, and a std::string must not be built from null.
    const char* path = std::getenv("PATH");
    oldpath = path != nullptr ? path : "";
    ::setenv("PATH", ((dir.path() / "bin").string() + ":" + oldpath).c_str(), 1);
    ::setenv("FAKE_LOG", log().c_str(), 1);
    ::unsetenv("FAKE_WRITE");
    ::unsetenv("FAKE_EXIT");
    std::filesystem::current_path(dir.path());  // the staging directory lands here
    // Both fields hold the same path, as askuploadname leaves them, so a test can start at the
    // transfer without the dialogue.
    ctx.xfer.xferfilename = ul("NEW.BIN");
    ctx.fileareas.uploadpath = ctx.xfer.xferfilename;
  }
  ~ProtocolRun() override {
    ::setenv("PATH", oldpath.c_str(), 1);
    // Runs before the base class destroys dir, so the process is no longer standing in that
    // directory by then.
    std::filesystem::current_path(std::filesystem::temp_directory_path());
  }

  std::string log() const { return (dir.path() / "run.log").string(); }
  std::string ran() const { return testsupport::readfile(log()); }

  std::string oldpath;
};

// Quotes keep words together and are taken off. The quoted word that begins with a dash lands
// among the files, so it cannot act as an option.
TEST(ProtocolArgs, OptionsOnlyFromTheMenuLineAndValuesAlwaysFiles) {
  const ProtocolArgs args = protocolargs("-k -- FILE.ZIP", "\"-C rm\" \"a b\"");
  EXPECT_EQ(args.options, (std::vector<std::string>{"-k"}));
  EXPECT_EQ(args.files, (std::vector<std::string>{"FILE.ZIP", "-C rm", "a b"}));
  // A DOS program ending is dropped in any letter case and the rest keeps its own case, SZ.EXE
  // giving SZ. Paths, drives, leading dashes, quotes and shell characters give an empty name.
  struct Case {
    const char* word;
    const char* name;
  } cases[] = {{"sz", "sz"},   {"SZ.EXE", "SZ"}, {"rz.com", "rz"}, {"sx.bat", "sx"},
               {"..\\sz", ""}, {"/bin/sh", ""},  {"C:sz", ""},     {"-sz", ""},
               {"\"sz\"", ""}, {"sz;rm", ""},    {"", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(protocolname(c.word), c.name);
  }
}

TEST_F(ProtocolRun, SenderRunsInTheFilesDirectoryWithBaseNamesAfterDashes) {
  testsupport::writefile(dl("FILE.BIN"), std::string(5000, 'x'));
  ctx.menu.letvariables.set("f", dl("FILE.BIN"));
  const std::string file = menu::operandword(ctx.xfer.dldir + "\\FILE.BIN");
  // The result is the size in bytes of the file that was sent.
  EXPECT_EQ(runprotocol(ctx, Direction::Download, "fakeproto", "-k " + file, ""), 5000);
  // The file's directory becomes the working directory and only its base name is passed. The "--"
  // stands between the menu's option and the name, so a name could not be read as an option.
  EXPECT_EQ(ran(), "cwd=" + (dir.path() / "DL").string() +
                       "\nrestricted=1\narg=-k\narg=--\narg=FILE.BIN\n");
  EXPECT_FALSE(ctx.xfer.xferfailed);
  // Its messages are the sysop's, never the caller's.
  EXPECT_EQ(seen().find("protocol progress"), std::string::npos);
}

TEST_F(ProtocolRun, HostileProgramsAndFilesRunNothing) {
  std::filesystem::create_symlink("/etc/passwd", dl("LINK.TXT"));
  struct Case {
    const char* name;
    std::string program, second;
    const char* said;
  } cases[] = {
      {"a path to a program", "../bin/fakeproto", "FILE", "not installed"},
      {"an absolute program", "/bin/sh", "-c true", "not installed"},
      {"a program not on PATH", "nosuch", "", "not installed"},
      {"a link to outside the area", "fakeproto", menu::operandword(dl("LINK.TXT")),
       "Error executing"},
      {"an option from a value", "fakeproto", menu::operandword("-C id"), "Error executing"},
      {"a file outside", "fakeproto", menu::operandword("..\\sys\\userlog.dat"), "Error executing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The log of an earlier run has to go first, or its presence would say nothing about this
    // case.
    std::filesystem::remove(log());
    runprotocol(ctx, Direction::Download, c.program, c.second, "");
    EXPECT_NE(seen().find(c.said), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(log()));
    EXPECT_TRUE(ctx.xfer.xferfailed);
  }
}

// The bytes include 0xff and a line end, which must arrive unchanged.
TEST_F(ProtocolRun, UploadLandsUnderItsNameAndIsListed) {
  ::setenv("FAKE_WRITE", "data\xff\r\n", 1);
  ctx.fileareas.uploaddescription = "new data";
  transul2(ctx, "fakeproto", "-b", "");
  EXPECT_EQ(testsupport::readfile(ul("NEW.BIN")), "data\xff\r\n");
  EXPECT_EQ(testsupport::readfile(ul("files.txt")), "NEW.BIN         <1k  new data\r\n");
  // A receiver gets the menu's options and the closing "--" and runs outside the download area.
  EXPECT_NE(ran().find("restricted=1\narg=-b\narg=--\n"), std::string::npos);
  EXPECT_EQ(ran().find("cwd=" + (dir.path() / "DL").string()), std::string::npos);
  // The name is reset after the transfer, so a later upload has to set it again.
  EXPECT_EQ(ctx.xfer.xferfilename, "nofilenameset");
  EXPECT_EQ(gotoprevs, 1);
  // Nothing is left where it was received.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path() / "XFERTMP"));
}

// The new file takes the name only when replacing was allowed and the program ended with 0. In the
// other three cases the old contents stay, each with its own message.
TEST_F(ProtocolRun, AFileOfTheNameIsKeptUnlessASysopReplacesItWithAnArrival) {
  struct Case {
    const char* name;
    bool replace;
    const char* exitcode;
    const char* after;  // NEW.BIN afterwards
    const char* said;
  } cases[] = {
      {"another node's upload came first", false, "0", "old", "<673>"},
      {"a sysop's replace that arrived", true, "0", "new", ""},
      {"a sysop's replace that failed", true, "1", "old", "<676>"},
      {"a failed upload", false, "1", "old", "<677>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::writefile(ul("NEW.BIN"), "old");
    // Set for every case because transul2 resets it when it is done.
    ctx.xfer.xferfilename = ul("NEW.BIN");
    ctx.fileareas.uploadreplace = c.replace;
    ::setenv("FAKE_WRITE", "new", 1);
    ::setenv("FAKE_EXIT", c.exitcode, 1);
    transul2(ctx, "fakeproto", "", "");
    EXPECT_EQ(testsupport::readfile(ul("NEW.BIN")), c.after);
    EXPECT_NE(seen().find(c.said), std::string::npos);
    // The flag follows the program's exit code: in the first case the transfer itself succeeded,
    // although its file could not take the name.
    EXPECT_EQ(ctx.xfer.xferfailed, std::string_view(c.exitcode) != "0");
  }
}

TEST_F(ProtocolRun, RefundedUploadTimeAndTheLastMinute) {
  ::setenv("FAKE_WRITE", "x", 1);
  ctx.config.refunduploadingtime = 1;
  ctx.term.startcallclock(1000);
  // The status bar hook is called during the run, so advancing the fake clock there makes the
  // upload last ten minutes without waiting.
  ctx.transfer.statusbar = [this] { clock.advance(10 * 60000); };  // a ten-minute upload
  std::int64_t left = 5;
  ctx.transfer.minutesleft = [&left] { return left; };
  runprotocol(ctx, Direction::Upload, "fakeproto", "", "");
  // The refund moves the start of the call forward by the 600000 ms of the upload, from 1000 to
  // 601000, so those minutes do not count as used.
  EXPECT_EQ(ctx.term.callstartms(), 1000 + 10 * 60000);
  EXPECT_EQ(ctx.xfer.xferminutes, 10);
  // Out of minutes after the upload: exactly one is left.
  ctx.xfer.xferfilename = ul("TWO.BIN");
  ctx.user.record.minutesused = 50;
  ctx.config.refunduploadingtime = 0;
  bool ran = false;
  // Five minutes are left before the run and -3 after it; the status bar hook switches between
  // them. This local variable hides the fixture's ran().
  ctx.transfer.minutesleft = [&] { return ran ? -3 : 5; };
  ctx.transfer.statusbar = [&ran] { ran = true; };
  runprotocol(ctx, Direction::Upload, "fakeproto", "", "");
  // Taking 4 from the minutes used lifts the -3 left to 1, so 50 becomes 46.
  EXPECT_EQ(ctx.user.record.minutesused, 50 - 4);
}

// At 2400 bps a file moves at 184 characters a second: 1000000 bytes take 5434 seconds, 90 whole
// minutes, and one is added to give 91. That is more than the 60 left.
TEST_F(ProtocolRun, DownloadsAreCheckedAgainstMinutesAndCredits) {
  testsupport::writefile(dl("BIG.BIN"), std::string(1000000, 'x'));
  ctx.menu.letvariables.set("f", dl("BIG.BIN"));
  ctx.transfer.modembaud = [] { return 2400; };
  ctx.transfer.minutesleft = [] { return 60; };
  const std::string file = menu::operandword(dl("BIG.BIN"));
  transdl2(ctx, "fakeproto", file, "");
  EXPECT_NE(seen().find("<679 91 60>"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(log()));
  // A caller without the credits is refused before anything runs.
  ctx.transfer.minutesleft = [] { return 100; };
  // With 100 minutes left the time check passes, and the 91 minutes at 2 credits each cost 182.
  ctx.config.downloadcreditspermin = 2;
  ctx.transfer.creditcheck = [](std::int64_t) { return false; };
  transdl2(ctx, "fakeproto", file, "");
  const std::string said = seen();
  EXPECT_NE(said.find("<680 91>"), std::string::npos);
  EXPECT_NE(said.find("<681 182>"), std::string::npos);
  EXPECT_NE(said.find("<678>"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(log()));
  // With them, a transfer under a minute costs nothing.
  std::int32_t credits = 500;
  ctx.transfer.creditcheck = [](std::int64_t) { return true; };
  ctx.transfer.credits = [&credits] { return &credits; };
  // The charge follows the minutes that passed, not the estimate. The fake clock stands still
  // during this run, so no credits are taken.
  transdl2(ctx, "fakeproto", file, "");
  EXPECT_TRUE(std::filesystem::exists(log()));
  EXPECT_EQ(credits, 500);
  EXPECT_FALSE(ctx.xfer.xferfailed);
}

}  // namespace
}  // namespace board::testing
