/*
 * Runs programs and shells for a remote sysop and checks that their output crosses the line and
 * that they end with the call. The pty tests call runonpty directly, while the others go through
 * the menu commands with password and answers queued beforehand. Where a shell has to be talked to
 * while the command is still running, a second thread plays the caller at the far end.
 */
#include "board/sysop/shellcommands.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "board/sysop/ptyshell.h"
#include "tests/board/sysop/sysopfixture.h"

namespace board::testing {
namespace {

class ShellTest : public SysopTest {
 protected:
  // Plays the caller in its own thread: waits for cue, then types keys, and
  // collects everything the board sent until until shows up (or time runs out).
  std::thread caller(std::string cue, std::string keys, std::string until, std::string& seen) {
    // The strings are copied because the thread outlives this call. seen is shared by reference,
    // so it must outlive the thread and may be read only after join.
    return std::thread([this, cue, keys, until, &seen] {
      const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      bool typed = false;
      while (std::chrono::steady_clock::now() < end) {
        // Pieces are added up before searching, so a cue split over two reads is still found.
        seen += peer->takewait(1, 100);
        if (!typed && seen.find(cue) != std::string::npos) {
          peer->send(keys);
          typed = true;
        }
        if (typed && seen.find(until) != std::string::npos) return;
      }
    });
  }
};

TEST_F(ShellTest, ProgramOnPtyReachesTheCallerAndEnds) {
  const PtyOutcome outcome = runonpty(ctx, {"echo", "over the line"});
  EXPECT_TRUE(outcome.started) << outcome.error;
  EXPECT_FALSE(outcome.hungup);
  // The program ends its line with a bare LF; the pty turns it into CR LF.
  EXPECT_NE(sent().find("over the line\r\n"), std::string::npos);

  EXPECT_FALSE(runonpty(ctx, {"/nonexistent/program"}).started);
}

TEST_F(ShellTest, ProgramOnPtyEndsWithTheCall) {
  std::thread hangup([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    peer->setcarrier(false);
  });
  const auto start = std::chrono::steady_clock::now();
  const PtyOutcome outcome = runonpty(ctx, {"sleep", "30"});
  hangup.join();
  EXPECT_TRUE(outcome.hungup);
  // The child would sleep for 30 seconds, so returning within 10 shows that the lost carrier ended
  // it.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

TEST_F(ShellTest, RemoteShellNeedsThePasswordAndTalksOverTheLine) {
  ::setenv("COMSPEC", "/bin/sh", 1);
  type("secret\r");
  type("y");
  std::string seen;
  // The echo of the typed line holds the sum, not its result. Seeing shell-42 therefore proves
  // that a shell worked it out, and exit then lets the command return.
  std::thread sysop = caller("<267>", "echo shell-$((6*7))\rexit\r", "shell-42", seen);
  run(sysopshellcommand);
  sysop.join();
  ::unsetenv("COMSPEC");
  EXPECT_NE(seen.find("shell-42"), std::string::npos) << seen;
}

TEST_F(ShellTest, RemoteShellIsRefusedWithoutPasswordSettingOrSysopLevel) {
  ctx.config.remotesysoppassword.clear();
  run(sysopshellcommand);
  EXPECT_EQ(sent(), "<261>");

  ctx.config.remotesysoppassword = "Secret";
  // At level 5 the command must not get as far as the password prompt, even though a password is
  // set again.
  ctx.user.record.level = 5;
  run(sysopshellcommand);
  EXPECT_EQ(sent().find("<262>"), std::string::npos);
}

TEST_F(ShellTest, CallDosRunsAGivenCommandOrAsksOncePerCall) {
  // Marks the password as already given, so the queued keys go to the command's own questions.
  ctx.sysop.remoteverified = true;
  const std::filesystem::path made = root / "made";
  menu::CommandCall given = call("touch", 2);
  const std::string target = made.string();
  given.second = target;
  run(sysopcalldoscommand, given);
  EXPECT_TRUE(std::filesystem::exists(made));
  sent();

  const std::filesystem::path typed = root / "typed";
  type("y");
  type("touch " + typed.string() + "\r");
  run(sysopcalldoscommand);
  EXPECT_NE(sent().find("<268>"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(typed));

  // An empty line answers the command prompt. No y is queued, because the confirmation was already
  // given in this call.
  type("\r");  // the second time only the command is asked for
  run(sysopcalldoscommand);
  const std::string again = sent();
  EXPECT_EQ(again.find("<268>"), std::string::npos);
  EXPECT_NE(again.find("<269>"), std::string::npos);
}

// What the command prints reaches the sysop, on the line as on the screen.
TEST_F(ShellTest, CallDosShowsTheCommandsOutput) {
  ctx.sysop.remoteverified = true;
  menu::CommandCall given = call("echo", 2);
  given.second = "listing-of-the-board";
  run(sysopcalldoscommand, given);
  EXPECT_NE(sent().find("listing-of-the-board"), std::string::npos);
}

}  // namespace
}  // namespace board::testing
