/*
 * Tests a file move made of a hard link to the new name followed by an unlink of the old one. Each
 * test works in its own temporary directory and passes in the real link call with an unlink that
 * can be told to fail for one path. The tests then look at which names are left and what they
 * hold.
 */
#include "platform/linkmove.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace platform {
namespace {

namespace fs = std::filesystem;

// The unlink of this one path fails, as on a directory the program may not write.
std::string refusedunlink;

int unlinkunlessrefused(const char* path) {
  if (refusedunlink == path) {
    errno = EACCES;
    return -1;
  }
  return ::unlink(path);
}

struct LinkMoveTest : testing::Test {
  fs::path dir;
  void SetUp() override {
    // mkdtemp overwrites the trailing X characters in place, so the pattern must be a writable
    // string.
    std::string pattern = testing::TempDir() + "qarlinkmoveXXXXXX";
    dir = ::mkdtemp(pattern.data());
  }
  void TearDown() override {
    // The refused path is a global, so it is cleared here to keep it out of the next test.
    refusedunlink.clear();
    fs::remove_all(dir);
  }
  std::string path(const char* name) const { return (dir / name).string(); }
  void write(const char* name, const char* text) const { std::ofstream(path(name)) << text; }
  std::string read(const char* name) const {
    std::ifstream in(path(name));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  Status move(const char* from, const char* to) const {
    return movebylink(path(from), path(to), LinkCalls{::link, unlinkunlessrefused});
  }
};

TEST_F(LinkMoveTest, LeavesExactlyOneName) {
  write("OLD.TXT", "letter");
  ASSERT_TRUE(move("OLD.TXT", "NEW.TXT"));
  EXPECT_FALSE(fs::exists(path("OLD.TXT")));
  EXPECT_EQ(read("NEW.TXT"), "letter");

  // Only the old name is refused, so the move can still unlink the new name it has just made and
  // leave the file as it was.
  refusedunlink = path("NEW.TXT");
  const Status refused = move("NEW.TXT", "LAST.TXT");
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), EACCES);
  EXPECT_EQ(read("NEW.TXT"), "letter");
  EXPECT_FALSE(fs::exists(path("LAST.TXT")));
}

TEST_F(LinkMoveTest, NeverReplacesTheTarget) {
  write("OLD.TXT", "old");
  write("NEW.TXT", "new");
  const Status taken = move("OLD.TXT", "NEW.TXT");
  ASSERT_FALSE(taken);
  EXPECT_EQ(taken.error(), EEXIST);
  EXPECT_EQ(read("OLD.TXT"), "old");
  EXPECT_EQ(read("NEW.TXT"), "new");
}

}  // namespace
}  // namespace platform
