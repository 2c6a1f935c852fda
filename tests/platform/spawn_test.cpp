#include "platform/spawn.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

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
  restartself({"gone"});
  EXPECT_EQ(errno, ENOENT);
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
    restartself({"platform_tests", "--gtest_list_tests", "--gtest_filter=-*",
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
