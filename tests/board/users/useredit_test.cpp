// Changing another user's record through the caller's buffer.
#include "board/users/useredit.h"

#include "tests/board/users/userfixture.h"

namespace board {
namespace {

using UserEditTest = testing::UserFixture;

// Checks work on another user's record in the caller's place: borrowrecord makes the other user
// current, runs the given code, stores the result and brings the caller back with unsaved changes
// intact. deleteuser is checked for the case where the caller is the one deleted.
TEST_F(UserEditTest, BorrowingLeavesTheCallerAsHeWasAndChangesTheOther) {
  makeusers({"Anne Bonny", "Mary Read"});
  currentuser = UserNumber{1};
  ASSERT_TRUE(loaduser(store, UserNumber{1}, current));
  current.credits = 50;  // not yet saved: the borrow must keep it
  int seen = 0;
  ASSERT_TRUE(borrowrecord(store, UserNumber{2}, [&] {
    seen = currentuser.value();
    EXPECT_EQ(current.name, "Mary Read");
    current.credits = 999;
    current.title = "Gunner";
  }));
  EXPECT_EQ(seen, 2);
  EXPECT_EQ(currentuser, UserNumber{1});
  EXPECT_EQ(current.name, "Anne Bonny");
  EXPECT_EQ(current.credits, 50);
  UserRecord mary;
  ASSERT_TRUE(loaduser(store, UserNumber{2}, mary));
  EXPECT_EQ(mary.credits, 999);
  EXPECT_EQ(mary.title, "Gunner");
  // The borrow itself wrote the caller's unsaved 50 to the file.
  UserRecord anne;
  ASSERT_TRUE(loaduser(store, UserNumber{1}, anne));
  EXPECT_EQ(anne.credits, 50);
}

TEST_F(UserEditTest, UnreadableOtherRecordIsNotOverwrittenWithTheCallers) {
  makeusers({"Anne Bonny"});
  currentuser = UserNumber{1};
  ASSERT_TRUE(loaduser(store, UserNumber{1}, current));
  bool ran = false;
  EXPECT_FALSE(borrowrecord(store, UserNumber{9}, [&] { ran = true; }));
  EXPECT_FALSE(ran);
  EXPECT_EQ(currentuser, UserNumber{1});
  EXPECT_EQ(current.name, "Anne Bonny");
  // Slot 0 and Anne's slot 1 make two records; a write to user 9 would have made the file longer.
  EXPECT_EQ(filebytes(userlog()).size(), 2 * kUserRecordBytes);
}

TEST_F(UserEditTest, DeletingTheCallerChangesTheRecordInMemoryToo) {
  makeusers({"Anne Bonny", "Mary Read"});
  currentuser = UserNumber{2};
  ASSERT_TRUE(loaduser(store, UserNumber{2}, current));
  ASSERT_TRUE(deleteuser(store, UserNumber{2}));
  EXPECT_EQ(current.level, -1);
  UserRecord mary;
  ASSERT_TRUE(loaduser(store, UserNumber{2}, mary));
  EXPECT_EQ(mary.level, -1);
  // No user 7 was made, so there is nothing to delete and the call reports failure.
  EXPECT_FALSE(deleteuser(store, UserNumber{7}));
}

}  // namespace
}  // namespace board
