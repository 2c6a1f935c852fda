// Counting, renumbering and clearing a mailbox.
#include <gtest/gtest.h>

#include "tests/board/mail/mailfixture.h"

namespace board::mail {
namespace {

using testing::MailTest;

using Mailbox = MailTest;

// The count goes on from the cached number, so after 3 a new letter 4 is found without starting
// over.
TEST_F(Mailbox, CountsFromWhereTheLastCountStopped) {
  EXPECT_EQ(countletters(ctx), 0);
  fillmailbox({"one", "two", "three"});
  EXPECT_EQ(countletters(ctx), 3);
  EXPECT_EQ(ctx.mail.cachedcount, 3);
  putletter(7, 4, mailfrom("Bob Jones", 2, "four"));
  EXPECT_EQ(countletters(ctx), 4);
  // A cached count past the mailbox's end starts again at letter 1.
  ctx.mail.cachedcount = 9;
  EXPECT_EQ(countletters(ctx), 4);
  // Takes its account as an argument and gives the number after the last letter: 5 behind four
  // letters, 1 in an empty mailbox.
  EXPECT_EQ(firstfreeletter(ctx.config, UserNumber{7}), 5);
  EXPECT_EQ(firstfreeletter(ctx.config, UserNumber{2}), 1);
}

TEST_F(Mailbox, DeletingRenumbersTheLaterLetters) {
  struct Case {
    int deleted, pointer, pointerafter;
  };
  // The pointer drops by one when the deleted letter lies before it, so 5 becomes 4 when letter 3
  // goes. Deleting the letter it points at, or a later one, leaves it alone.
  for (const Case c : {Case{3, 5, 4}, Case{3, 3, 3}, Case{1, 2, 1}, Case{5, 6, 5}, Case{5, 2, 2}}) {
    SCOPED_TRACE(c.deleted);
    clearmailbox(ctx.config, UserNumber{7});
    fillmailbox({"one", "two", "three", "four", "five"});
    ctx.user.record.mailpointer = static_cast<std::int16_t>(c.pointer);
    // Brings the cached count to 5 first, so the count of 4 below shows that the deletion
    // corrected it.
    ASSERT_EQ(countletters(ctx), 5);
    deleteletter(ctx, c.deleted);
    EXPECT_EQ(countletters(ctx), 4);
    EXPECT_FALSE(exists(7, 5));
    const std::vector<std::string> left = [&] {
      std::vector<std::string> all{"one", "two", "three", "four", "five"};
      // Letter numbers start at 1 and the vector at 0, hence the step back by one.
      all.erase(all.begin() + (c.deleted - 1));
      return all;
    }();
    for (int k = 1; k <= 4; ++k)
      EXPECT_EQ(letter(7, k), mailfrom("Bob Jones", 2, left[static_cast<std::size_t>(k - 1)]));
    EXPECT_EQ(ctx.user.record.mailpointer, c.pointerafter);
  }
}

TEST_F(Mailbox, RenumberingGoesPastAHundredLetters) {
  for (int k = 1; k <= 102; ++k) putletter(1, k, "x" + std::to_string(k));
  // The deletion works on the caller's own mailbox, so the caller has to become account 1.
  ctx.user.usernumber = UserNumber{1};
  deleteletter(ctx, 1);
  EXPECT_EQ(letter(1, 101), "x102");
  EXPECT_FALSE(exists(1, 102));
}

// Letters are numbered without gaps, so the missing letter 3 counts as the end and letter 4 stays.
TEST_F(Mailbox, ClearingStopsAtTheFirstGap) {
  putletter(4, 1, "a");
  putletter(4, 2, "b");
  putletter(4, 4, "d");
  clearmailbox(ctx.config, UserNumber{4});
  EXPECT_FALSE(exists(4, 1));
  EXPECT_FALSE(exists(4, 2));
  EXPECT_TRUE(exists(4, 4));
}

TEST_F(Mailbox, TheNewSysopFindsTheTipsLetterOnce) {
  writefile("systips2.eml", "Tips for the sysop\r\n");
  ctx.user.usernumber = UserNumber{1};
  ctx.logon.accountonemade = true;
  // Counting is what copies the tips file in as letter 1, so this call changes the mailbox as well
  // as reading it.
  EXPECT_EQ(countletters(ctx), 1);
  EXPECT_EQ(letter(1, 1), "Tips for the sysop\r\n");
  deleteletter(ctx, 1);
  EXPECT_EQ(countletters(ctx), 0);  // not copied again in this run
}

// The caller is account 1 and the file is there, but the account was not made in this run, so
// nothing is copied.
TEST_F(Mailbox, OnlyANewAccountOneGetsTheTips) {
  writefile("systips2.eml", "Tips\r\n");
  ctx.user.usernumber = UserNumber{1};
  EXPECT_EQ(countletters(ctx), 0);
  EXPECT_FALSE(exists(1, 1));
}

}  // namespace
}  // namespace board::mail
