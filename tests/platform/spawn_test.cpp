#include "platform/spawn.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace platform {
namespace {

namespace fs = std::filesystem;

// Two fresh directories: where the program starts and where it wanders off to.
struct SpawnTest : testing::Test {
  fs::path start;
  fs::path elsewhere;
  fs::path before = fs::current_path();

  void SetUp() override {
    start = makedir();
    elsewhere = makedir();
  }
  void TearDown() override {
    fs::current_path(before);
    fs::remove_all(start);
    fs::remove_all(elsewhere);
  }
  static fs::path makedir() {
    std::string pattern = testing::TempDir() + "qarspawnXXXXXX";
    return fs::path(::mkdtemp(pattern.data()));
  }
};

TEST_F(SpawnTest, ReturnsToTheStartDirectory) {
  fs::current_path(start);
  rememberstart("platform_tests");
  fs::current_path(elsewhere);
  ASSERT_TRUE(returntostartdir());
  EXPECT_EQ(fs::current_path(), fs::canonical(start));
}

TEST_F(SpawnTest, RestartOfAMissingFileFailsWithErrno) {
  rememberstartfile((start / "gone").string());
  errno = 0;
  const Failure failed = restartself({"gone"});
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(failed.error, ENOENT);
}

// The restarted test program lists no tests and writes the listing to a file
// named relative to its working directory: that file shows where it ran.
TEST_F(SpawnTest, RestartRunsTheOwnFileInTheStartDirectory) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const int quiet = ::open("/dev/null", O_WRONLY);
    if (quiet < 0 || ::dup2(quiet, STDOUT_FILENO) < 0 || ::chdir(start.c_str()) != 0) _exit(90);
    rememberstart("platform_tests");
    if (::chdir(elsewhere.c_str()) != 0) _exit(91);
    (void)restartself({"platform_tests", "--gtest_list_tests", "--gtest_filter=-*",
                       "--gtest_output=xml:restarted.xml"});
    _exit(92);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(fs::exists(start / "restarted.xml"));
  EXPECT_FALSE(fs::exists(elsewhere / "restarted.xml"));
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

ChildProgram shell(const std::string& script) {
  ChildProgram program;
  program.argv = {"/bin/sh", "-c", script};
  return program;
}

TEST(RunChild, ExitCodesAndFailuresToStart) {
  EXPECT_EQ(runchild(shell("exit 3")).exitcode, 3);
  EXPECT_EQ(runchild(shell("kill -TERM $$")).exitcode, 128 + SIGTERM);
  ChildProgram missing;
  missing.argv = {"qar-no-such-program"};
  const ChildOutcome none = runchild(missing);
  EXPECT_FALSE(none.started);
  EXPECT_EQ(none.error, ENOENT);
  EXPECT_EQ(runchild(ChildProgram{}).error, ENOENT);
}

// The child keeps the lent descriptor (close-on-exec or not), sees its
// environment entry and runs in a group of its own.
TEST(RunChild, InheritsTheLineAndItsEnvironment) {
  int pair[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
  ChildProgram program =
      shell("printf '%s %s' \"$QAR_COM1\" \"$(ps -o pgid= -p $$ | tr -d ' ')\" >&" +
            std::to_string(pair[0]) + "; [ $(ps -o pgid= -p $$) = $$ ]");
  program.environment = {"QAR_COM1=" + std::to_string(pair[0]) + ":telnet"};
  program.inheritfd = program.watchfd = pair[0];
  const ChildOutcome outcome = runchild(program);
  EXPECT_TRUE(outcome.started);
  EXPECT_EQ(outcome.exitcode, 0) << "own process group";
  char got[64] = {};
  ASSERT_GT(::read(pair[1], got, sizeof got - 1), 0);
  EXPECT_EQ(std::string(got).substr(0, std::to_string(pair[0]).size() + 7),
            std::to_string(pair[0]) + ":telnet");
  ::close(pair[0]);
  ::close(pair[1]);
}

// A caller who hangs up ends the child's whole group, even one that ignores SIGHUP.
TEST(RunChild, HangUpEndsTheChildsGroup) {
  for (const char* script : {"sleep 30", "trap '' HUP; sleep 30; exit 0"}) {
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
    ChildProgram program = shell(script);
    program.inheritfd = program.watchfd = pair[0];
    program.grace_ms = 200;
    // The caller goes once the child is well under way.
    std::thread caller([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      ::close(pair[1]);
    });
    const ChildOutcome outcome = runchild(program);
    caller.join();
    EXPECT_TRUE(outcome.hungup) << script;
    EXPECT_EQ(outcome.exitcode, 128 + (script[0] == 't' ? SIGKILL : SIGHUP)) << script;
    ::close(pair[0]);
  }
}

// A wrapper that dies of the hang-up leaves no child behind, even one that
// ignores SIGHUP; nor does a door that ends by itself with a helper still running.
TEST(RunChild, NoProcessOfTheGroupOutlivesIt) {
  const std::string pidfile =
      (std::filesystem::temp_directory_path() / ("orphan-" + std::to_string(::getpid()))).string();
  struct Case {
    std::string script;
    bool hangup;
  };
  const Case cases[] = {
      {"(trap '' HUP; exec sleep 30) & echo $! >" + pidfile + "; wait", true},
      {"(trap '' HUP; exec sleep 30) & echo $! >" + pidfile + "; exit 0", false},
  };
  for (const Case& c : cases) {
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
    ChildProgram program = shell(c.script);
    program.inheritfd = program.watchfd = pair[0];
    program.grace_ms = 300;
    std::thread caller([&] {
      if (!c.hangup) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      ::close(pair[1]);
    });
    runchild(program);
    caller.join();
    std::ifstream in(pidfile);
    pid_t left = 0;
    in >> left;
    ASSERT_GT(left, 0) << c.script;
    EXPECT_EQ(::kill(left, 0), -1) << c.script;
    EXPECT_EQ(errno, ESRCH) << c.script;
    ::close(pair[0]);
    if (!c.hangup) ::close(pair[1]);
    std::filesystem::remove(pidfile);
  }
}

// A board told to stop ends the child the same way, with no line at all.
TEST(RunChild, StopRequestEndsTheChild) {
  ChildProgram program;
  program.argv = {"/bin/sh", "-c", "sleep 30"};
  const auto asked = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
  program.stop = [asked] { return std::chrono::steady_clock::now() >= asked; };
  const ChildOutcome outcome = runchild(program);
  EXPECT_FALSE(outcome.hungup);
  EXPECT_EQ(outcome.exitcode, 128 + SIGHUP);
}

}  // namespace
}  // namespace platform
