// Writing letters: the recipient by name or number, the mailbox limit, the
// disk check, feedback and its copy, and the notice to another node.
#include <gtest/gtest.h>

#include "board/mail/mailcommands.h"
#include "tests/board/mail/mailfixture.h"
#include "tests/support/livelock.h"

namespace board::mail {
namespace {

using testing::MailTest;

// Input for the tests is queued ahead of the call: the command under test runs to its end inside
// sendmailwords, so every answer it will ask for has to be waiting before it starts.
class SendMail : public MailTest {
 protected:
  // Types one line of text and then "/s" on a line of its own, which ends the edit and saves. Call
  // it before the command, and only when the editor will be reached; otherwise the keys stay
  // queued for the next command.
  void typeletter(std::string_view text) {
    type(std::string(text) + "\r");
    type("/s\r");
  }
  // Passes the recipient as the menu would, one word in each parameter. A name or number of one
  // word leaves the second empty.
  void sendmailwords(std::string_view first, std::string_view second = {}) {
    sendmailcommand(ctx, menu::CommandCall{"sendmail", first, second, {}, 0, "sendmail"});
  }
};

TEST_F(SendMail, ToAUserByNameOrNumber) {
  struct Case {
    std::string_view first, second;
    int recipient;
  };
  // A full name, a first name in lower case and a plain number each have to find their user.
  for (const Case c : {Case{"Carol", "King", 3}, Case{"bob", {}, 2}, Case{"4", {}, 4}}) {
    SCOPED_TRACE(c.recipient);
    typeletter("Hello there");
    sendmailwords(c.first, c.second);
    const std::string file = letter(c.recipient, 1);
    // Comparing with 0 rather than npos pins the header to the very start of the file.
    EXPECT_EQ(file.find("From Ann Smith  7\r\n"), 0u);
    EXPECT_NE(file.find("\r\n\r\n  [Space] Next / [A] Abort / [P] Pause\r\n\r\nHello there\r\n"),
              std::string::npos);
  }
  // The output is first taken here, after all three letters, so it holds the text of each send.
  EXPECT_NE(sent().find("<433 Carol King 0>"), std::string::npos);
}

TEST_F(SendMail, WaitingCountAndTheNextFreeNumber) {
  putletter(2, 1, "old");
  typeletter("second");
  sendmailwords("2");
  // The text item depends on how many letters were waiting before this one: 433 for none, 431 for
  // one, 432 for two. The new letter takes the number after them, so with letter 1 there it
  // becomes letter 2.
  EXPECT_NE(sent().find("<431 Bob Jones 1>"), std::string::npos);
  EXPECT_EQ(letter(2, 1), "old");
  EXPECT_NE(letter(2, 2).find("second"), std::string::npos);
  typeletter("third");
  sendmailwords("2");
  EXPECT_NE(sent().find("<432 Bob Jones 2>"), std::string::npos);
  EXPECT_TRUE(exists(2, 3));
}

TEST_F(SendMail, AMissingUserIsAskedForAgain) {
  type("Nobody\r");  // matches no name
  type("Dan\r");
  typeletter("found you");
  sendmailwords("Zelda");
  const std::string out = sent();
  EXPECT_NE(out.find("<559>"), std::string::npos);
  EXPECT_NE(out.find("<555>"), std::string::npos);
  EXPECT_NE(letter(4, 1).find("found you"), std::string::npos);
  EXPECT_FALSE(exists(26, 1));
}

TEST_F(SendMail, AnEmptyAnswerOrAnAbortedEditSendsNothing) {
  // A bare return at the name prompt gives up the whole command, before any editor opens.
  type("\r");
  sendmailwords({});
  EXPECT_NE(sent().find("<555>"), std::string::npos);
  type("text\r");
  type("/a\r");
  // The abort command asks for confirmation, and this key answers it.
  type("y");
  sendmailwords("3");
  EXPECT_FALSE(exists(3, 1));
  EXPECT_EQ(countletters(ctx), 0);
}

TEST_F(SendMail, AFullMailboxTakesNoMoreButFeedbackStillArrives) {
  // Both mailboxes are filled to 99. User 2 is then refused, while feedback to account 1 is still
  // stored, as letter 100.
  for (int k = 1; k <= 99; ++k) {
    putletter(2, k, "x");
    putletter(1, k, "x");
  }
  // No letter is typed here because the refusal comes before the editor. Queued text would be read
  // by the feedback below instead.
  sendmailwords("2");
  EXPECT_NE(sent().find("<434 Bob Jones>"), std::string::npos);
  EXPECT_FALSE(exists(2, 100));
  typeletter("to the sysop");
  feedbackcommand(ctx, menu::CommandCall{});
  EXPECT_NE(sent().find("<435>"), std::string::npos);
  EXPECT_EQ(letter(1, 100).find("Feedback from Ann Smith  7\r\n"), 0u);
}

TEST_F(SendMail, FeedbackReachesAccountOneAndItsCopy) {
  // The copy takes the next free number in its own mailbox, so it is letter 2 beside the older
  // one, with the same contents.
  ctx.config.carboncopyfeedbackto = 3;
  putletter(3, 1, "older");
  typeletter("Great board");
  feedbackcommand(ctx, menu::CommandCall{});
  const std::string file = letter(1, 1);
  EXPECT_EQ(file.find("Feedback from Ann Smith  7\r\n"), 0u);
  EXPECT_NE(file.find("Great board\r\n"), std::string::npos);
  EXPECT_EQ(letter(3, 2), file);
}

// The same 30000 is enough at first and too little later: the failed check at 20000 sets lowdisk,
// and from then on more space is demanded.
TEST_F(SendMail, TheLowDiskFlagRaisesTheNeed) {
  ctx.mail.freespace = [] { return std::int64_t{30000}; };
  typeletter("first");
  sendmailwords("2");
  EXPECT_TRUE(exists(2, 1));
  EXPECT_FALSE(ctx.mail.lowdisk);
  ctx.mail.freespace = [] { return std::int64_t{20000}; };
  sendmailwords("2");
  EXPECT_TRUE(ctx.mail.lowdisk);
  ctx.mail.freespace = [] { return std::int64_t{30000}; };
  sendmailwords("2");
  EXPECT_EQ(sent().find("Sorry, there isn't enough free disk space") != std::string::npos, true);
  EXPECT_FALSE(exists(2, 2));
}

TEST_F(SendMail, ARecipientOnlineAtAnotherNodeIsTold) {
  ctx.config.tempdir = (root / "nodes").string();
  std::filesystem::create_directories(root / "nodes");
  // User 2 has a live lock in the node directory and so gets a notice there; user 3 has none, so
  // no notice file may appear.
  testsupport::writelivelock(root / "nodes" / "lock2.txt",
                             "2   Bob Jones              COM2, 2400 BAUD");
  ctx.user.record.name = "Ann Smith";
  typeletter("ping");
  sendmailwords("2");
  EXPECT_EQ(readfile("nodes/to2.txt"), "[mail from Ann Smith]\r\n");
  typeletter("nobody home");
  sendmailwords("3");
  EXPECT_FALSE(std::filesystem::exists(root / "nodes" / "to3.txt"));
}

}  // namespace
}  // namespace board::mail
