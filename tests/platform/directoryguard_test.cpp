/*
 * Checks that a directory guard returns the process to the directory it was created in, once, and
 * that moving the guard moves that duty. Each test starts in one temporary directory and wanders
 * to another.
 */
#include "platform/directoryguard.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

namespace platform {
namespace {

namespace fs = std::filesystem;

struct DirectoryGuardTest : testing::Test {
  // Read while the fixture is constructed, before SetUp changes directory.
  fs::path before = fs::current_path();
  fs::path start, elsewhere;
  void SetUp() override {
    start = makedir();
    elsewhere = makedir();
    fs::current_path(start);
  }
  void TearDown() override {
    fs::current_path(before);
    fs::remove_all(start);
    fs::remove_all(elsewhere);
  }
  static fs::path makedir() {
    std::string pattern = testing::TempDir() + "qarguardXXXXXX";
    // Canonical, since current_path() would otherwise differ from a temporary path that runs
    // through a symbolic link.
    return fs::canonical(::mkdtemp(pattern.data()));
  }
};

// A guard handed on by move goes back once, when its last holder goes.
TEST_F(DirectoryGuardTest, TheLastHolderGoesBack) {
  std::optional<DirectoryGuard> held;
  {
    DirectoryGuard guard;
    fs::current_path(elsewhere);
    held.emplace(std::move(guard));
  }
  EXPECT_EQ(fs::current_path(), elsewhere);
  held.reset();
  EXPECT_EQ(fs::current_path(), start);
}

TEST_F(DirectoryGuardTest, RestoresOnceOnly) {
  DirectoryGuard guard;
  fs::current_path(elsewhere);
  ASSERT_TRUE(guard.restore());
  EXPECT_EQ(fs::current_path(), start);
  // Leaving again shows that the second restore succeeds without moving.
  fs::current_path(elsewhere);
  EXPECT_TRUE(guard.restore());
  EXPECT_EQ(fs::current_path(), elsewhere);
}

}  // namespace
}  // namespace platform
