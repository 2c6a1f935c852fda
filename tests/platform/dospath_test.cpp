/*
 * Checks how DOS paths turn into host paths and how DOS wildcards match. The fixture builds a
 * small tree with mixed-case names, and the tests look it up in other spellings, with either slash
 * and through drive letters. The drive map is shared by the whole process, so the fixture puts
 * drive D back afterwards.
 */
#include "platform/dospath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace platform {
namespace {

class DosPathTest : public ::testing::Test {
 protected:
  DosPathTest() {
    // Each test of this fixture may run in its own process at the same time.
    root = std::filesystem::temp_directory_path() /
           ("qar-dospath-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier run with the same process number may have left.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Sys" / "Deep");
    std::ofstream(root / "Sys" / "UserLog.Dat") << "x";
    // Two names that differ only in case, so the tree needs a case-sensitive file system.
    std::ofstream(root / "Sys" / "exact") << "x";
    std::ofstream(root / "Sys" / "EXACT") << "x";
  }
  ~DosPathTest() override {
    std::filesystem::remove_all(root);
    drivemap().set('D', "/");
  }
  std::filesystem::path root;
};

TEST_F(DosPathTest, ComponentsAreFoundWithoutRegardToCase) {
  const std::string base = root.string();
  struct Case {
    std::string dos;
    std::string host;
  };
  const Case cases[] = {
      {base + "\\SYS\\USERLOG.DAT", base + "/Sys/UserLog.Dat"},
      {base + "/sys/userlog.dat", base + "/Sys/UserLog.Dat"},
      {base + "\\sys\\deep\\NEW.TXT", base + "/Sys/Deep/NEW.TXT"},  // new names keep their spelling
      {base + "\\sys\\exact", base + "/Sys/exact"},                 // an exact match wins
      {base + "\\sys\\EXACT", base + "/Sys/EXACT"},
      {base + "\\\\sys\\\\", base + "/Sys"},
  };
  for (const Case& c : cases) EXPECT_EQ(hostpath(c.dos), c.host) << c.dos;
}

TEST_F(DosPathTest, DriveLettersGoThroughTheDriveMap) {
  // Drive C stands for the host's root here.
  EXPECT_EQ(hostpath("C:\\BBS\\SYS"), "/BBS/SYS");
  drivemap().set('d', root.string());
  EXPECT_EQ(hostpath("d:\\sys\\userlog.dat"), root.string() + "/Sys/UserLog.Dat");
  // The drive comes back as a capital letter, or 0 when the path names none.
  EXPECT_EQ(pathdrive("d:\\x"), 'D');
  EXPECT_EQ(pathdrive("sys\\x"), 0);
  EXPECT_EQ(hostpath("sys\\x"), "sys/x");
}

TEST(DosWildcard, MatchesAsDosDoes) {
  struct Case {
    const char* name;
    const char* pattern;
    bool match;
  };
  // A '?' stands for one character, so "lock?.txt" misses "lock12.txt". A name without a dot still
  // matches "*.*" and "readme.*".
  const Case cases[] = {
      {"lock1.txt", "LOCK*.TXT", true}, {"lock12.txt", "lock?.txt", false},
      {"lock1.txt", "lock?.txt", true}, {"README", "*.*", true},
      {"README", "readme.*", true},     {"a.b.c", "*.c", true},
      {"to5.txt", "to*.txt", true},     {"talk.txt", "to*.txt", false},
  };
  for (const Case& c : cases) EXPECT_EQ(doswildmatch(c.name, c.pattern), c.match) << c.name;
}

}  // namespace
}  // namespace platform
