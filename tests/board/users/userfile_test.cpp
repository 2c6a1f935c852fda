// USERLOG.DAT on disk: creation, slots, reads that find nothing, two writers.
#include "board/users/userfile.h"

#include <sys/wait.h>
#include <unistd.h>

#include "tests/board/users/userfixture.h"

namespace board {
namespace {

using testing::UserFixture;
using UserFileTest = UserFixture;

// Saves and loads user records through the fixture's store, then checks the file's raw bytes, so
// that a record's position is tested as well as its content. currentuser picks the slot and
// current supplies the data, so both are set before savecurrent is called. Slot 0 holds the
// header, and record n starts at n * kUserRecordBytes. The fixture's callnumber of 5 means a
// system already in use; the test of a new installation sets it to 0.
TEST_F(UserFileTest, FirstSaveOnAFreshSystemMakesTheHeaderThenTheRecord) {
  current.name = "First";
  currentuser = UserNumber{1};
  ASSERT_TRUE(savecurrent(store));
  const std::string bytes = filebytes(userlog());
  ASSERT_EQ(bytes.size(), 2 * kUserRecordBytes);
  const auto header = headerrecord();
  EXPECT_EQ(bytes.substr(0, kUserRecordBytes), std::string(header.begin(), header.end()));
  // The name starts 104 bytes into the record. The explicit length of 6 takes in the closing NUL,
  // which a plain literal would drop.
  EXPECT_EQ(bytes.substr(kUserRecordBytes + 104, 6), std::string("First\0", 6));
}

TEST_F(UserFileTest, FirstSaveOfALaterNumberLandsInItsOwnSlot) {
  current.name = "Seventh";
  currentuser = UserNumber{7};
  ASSERT_TRUE(savecurrent(store));
  const std::string bytes = filebytes(userlog());
  // Slot 7 ends at 8 * kUserRecordBytes, so the size includes slots 1 to 6, which nobody has
  // saved.
  ASSERT_EQ(bytes.size(), 8 * kUserRecordBytes);
  EXPECT_EQ(bytes.substr(7 * kUserRecordBytes + 104, 7), "Seventh");
}

TEST_F(UserFileTest, UserZeroIsNeverSaved) {
  currentuser = UserNumber{0};
  EXPECT_FALSE(savecurrent(store));
  EXPECT_FALSE(std::filesystem::exists(userlog()));
}

TEST_F(UserFileTest, LoadReadsTheRecordAndZeroClears) {
  makeusers({"Anne", "Bonny"});
  UserRecord user;
  ASSERT_TRUE(loaduser(store, UserNumber{2}, user));
  EXPECT_EQ(user.name, "Bonny");
  EXPECT_EQ(user.level, 5);
  ASSERT_TRUE(loaduser(store, UserNumber{0}, user));
  EXPECT_EQ(user.name, "");
  // Number 0 gives a blank record, not the header stored in slot 0. Comparing encoded bytes covers
  // the fields not checked by name.
  EXPECT_EQ(encoderecord(user), encoderecord(UserRecord{}));
}

TEST_F(UserFileTest, ReadsThatFindNothingLeaveTheBufferAsItWas) {
  UserRecord user;
  user.name = "Kept";
  EXPECT_FALSE(loaduser(store, UserNumber{3}, user));  // no file, and not a new installation
  EXPECT_FALSE(std::filesystem::exists(userlog()));
  makeusers({"Anne"});
  EXPECT_FALSE(loaduser(store, UserNumber{3}, user));  // past the end of the file
  EXPECT_EQ(user.name, "Kept");
}

TEST_F(UserFileTest, NewInstallationGetsTheHeaderOnFirstRead) {
  callnumber = 0;
  line::TrackedStream file = openforreading(store);
  ASSERT_NE(file, nullptr);
  // Closed before the file is measured, so that no header bytes are still waiting in a buffer.
  file.close();
  EXPECT_EQ(filebytes(userlog()).size(), kUserRecordBytes);
}

TEST_F(UserFileTest, ReadNameTakesOnlyTheNameArea) {
  makeusers({"Anne", "Calico Jack"});
  line::TrackedStream file = openforreading(store);
  ASSERT_NE(file, nullptr);
  UserRecord scratch;
  // Differs from the 5 that makeusers stores, so a read that went beyond the name would show.
  scratch.level = 77;
  EXPECT_TRUE(readname(file, UserNumber{2}, scratch));
  EXPECT_EQ(scratch.name, "Calico Jack");
  EXPECT_EQ(scratch.level, 77);
  EXPECT_FALSE(readname(file, UserNumber{40}, scratch));
  file.close();
}

TEST_F(UserFileTest, TwoProcessesWritingDifferentRecordsBothLand) {
  makeusers({"One", "Two"});
  constexpr int kRounds = 50;
  const auto writer = [this](int number, const char* name) {
    // Each child works with its own file tracker, number and record. ownstore refers to own, so a
    // change to own.credits is what the next save writes.
    line::TrackedFiles ownfiles(platform::systemclock(), line::TrackedFiles::Hooks{});
    UserNumber ownnumber{number};
    UserRecord own;
    own.name = name;
    UserStore ownstore{ownfiles,  store.sysdir, [] { return 3; }, {}, [] { return 5; },
                       ownnumber, own};
    for (int i = 0; i < kRounds; ++i) {
      own.credits = i;
      if (!savecurrent(ownstore)) return 1;
    }
    return 0;
  };
  pid_t children[2];
  for (int i = 0; i < 2; ++i) {
    children[i] = ::fork();
    ASSERT_GE(children[i], 0);
    // _exit skips the fixture's destructor, which in a child would delete the directory the other
    // processes are using.
    if (children[i] == 0) ::_exit(writer(i + 1, i == 0 ? "Written One" : "Written Two"));
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  UserRecord one, two;
  ASSERT_TRUE(loaduser(store, UserNumber{1}, one));
  ASSERT_TRUE(loaduser(store, UserNumber{2}, two));
  EXPECT_EQ(one.name, "Written One");
  EXPECT_EQ(two.name, "Written Two");
  // The last round has i = 49, so any other value means that the final write was lost.
  EXPECT_EQ(one.credits, kRounds - 1);
  EXPECT_EQ(two.credits, kRounds - 1);
}

}  // namespace
}  // namespace board
