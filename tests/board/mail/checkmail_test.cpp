// Reading the mailbox: the first-unread number, the letter prompt, replies,
// deletion, checks, letter bombs and letter files that are not what they seem.
#include <gtest/gtest.h>

#include "board/mail/mailcommands.h"
#include "board/menu/varexpand.h"
#include "tests/board/mail/mailfixture.h"

namespace board::mail {
namespace {

using testing::MailTest;

class CheckMail : public MailTest {
 protected:
  // The command runs to its end inside this call, so the keys must be typed beforehand.
  std::string readmail() {
    checkmailcommand(ctx, menu::CommandCall{"checkmail", {}, {}, {}, 0, "checkmail"});
    return sent();
  }
  // The texts of the letters shown, in order.
  static std::vector<std::string> shown(const std::string& out) {
    std::vector<std::string> seen;
    // The marker "<429 " is five characters long, so "<429 2>" yields "2". The step of one after a
    // hit keeps the search from finding the same marker again.
    for (std::size_t at = 0; (at = out.find("<429 ", at)) != std::string::npos; ++at)
      seen.push_back(out.substr(at + 5, out.find('>', at) - at - 5));
    return seen;
  }
  // Reads the record back from the store, so a test can tell a saved change from one made in
  // memory alone.
  UserRecord storedrecord(int n) {
    UserStore store = callerstore(ctx);
    UserRecord user;
    EXPECT_TRUE(loaduser(store, UserNumber{n}, user));
    return user;
  }
};

// The pointer is the number of the first unread letter. With 2 of three letters stored, 2 and 3
// are shown, one space moves past each, and the pointer ends at 4, one past the last letter.
TEST_F(CheckMail, ReadsFromTheFirstUnreadAndMovesItOn) {
  fillmailbox({"one", "two", "three"});
  ctx.user.record.mailpointer = 2;
  type(" ");
  type(" ");
  const std::string out = readmail();
  EXPECT_EQ(shown(out), (std::vector<std::string>{"2", "3"}));
  EXPECT_NE(out.find("two\r\n"), std::string::npos);
  EXPECT_NE(out.find("[E] Send e-mail [Msg#] Jump to message\r\n[P]revious [N]ext [R]eply "
                     "[D]elete [Q]uit: "),
            std::string::npos);
  EXPECT_EQ(ctx.user.record.mailpointer, 4);
  EXPECT_EQ(storedrecord(7).mailpointer, 4);  // saved after reading
}

TEST_F(CheckMail, EverythingReadStartsAgainAtTheFirst) {
  fillmailbox({"one", "two"});
  ctx.user.record.mailpointer = 12;  // beyond the mailbox
  type("q");
  EXPECT_EQ(shown(readmail()), (std::vector<std::string>{"1"}));
  // Quitting at letter 1 leaves the pointer at 3, one past the two letters, and not at 2: showing
  // an old letter again does not make the later ones unread.
  EXPECT_EQ(ctx.user.record.mailpointer, 3);
}

// The keys trace one path: P is refused at letter 1, "3" and Enter jump to 3, p steps back to 2,
// and 9 is refused as out of range. A refusal does not show the letter again, so the list is 1, 3,
// 2.
TEST_F(CheckMail, PromptKeys) {
  fillmailbox({"one", "two", "three"});
  type("P");  // at the first letter
  type("3");
  type("\r");
  type("p");
  type("9");
  type("\r");
  type("Q");
  const std::string out = readmail();
  EXPECT_EQ(shown(out), (std::vector<std::string>{"1", "3", "2"}));
  EXPECT_NE(out.find("Already at first message\r\n"), std::string::npos);
  EXPECT_NE(out.find("Message number out of range, message numbers are 1 to 3\r\n"),
            std::string::npos);
  EXPECT_NE(out.find("Quit\r\n"), std::string::npos);
}

// After n the reader is at letter 2. Deleting it moves "three" down into that number, so 2 appears
// twice in the list with different texts.
TEST_F(CheckMail, DeleteShowsTheLetterThatTakesItsNumber) {
  fillmailbox({"one", "two", "three"});
  type("n");
  type("d");
  type("q");
  const std::string out = readmail();
  EXPECT_EQ(shown(out), (std::vector<std::string>{"1", "2", "2"}));
  EXPECT_NE(out.find("Delete\r\n"), std::string::npos);
  EXPECT_EQ(letter(7, 2), mailfrom("Bob Jones", 2, "three"));
  EXPECT_FALSE(exists(7, 3));
}

TEST_F(CheckMail, ReplyGoesToTheSender) {
  // The name in the header is not spelled as account 2's own "Bob Jones", yet no name is asked
  // for. If it were, the prompt would swallow "Fine, thanks" and the text would be missing from
  // the reply.
  putletter(7, 1, mailfrom("[Dr] Bob Jones [Jr]", 2, "How are you?"));
  type("r");
  type("Fine, thanks\r");
  type("/s\r");
  type("q");
  const std::string out = readmail();
  EXPECT_NE(out.find("Reply\r\n"), std::string::npos);
  EXPECT_NE(letter(2, 1).find("Fine, thanks"), std::string::npos);
}

TEST_F(CheckMail, AReplyNeedsFreeDiskSpace) {
  fillmailbox({"one"});
  // Replaces the fixture's plentiful disk space with 1000 bytes. The refusal comes before the
  // editor opens, so the q that follows answers the letter prompt.
  ctx.mail.freespace = [] { return std::int64_t{1000}; };
  type("r");
  type("q");
  EXPECT_NE(readmail().find("Sorry, there isn't enough free disk space"), std::string::npos);
  EXPECT_FALSE(exists(2, 1));
}

TEST_F(CheckMail, AReplyWithoutAKnownSenderAsksForAName) {
  // Without a "From" line there is no account number to reply to, so the name is asked for, and
  // Carol leads to account 3.
  putletter(7, 1, "A letter with no header\r\n");
  type("r");
  type("Carol\r");
  type("Who wrote it?\r");
  type("/s\r");
  type("q");
  EXPECT_NE(readmail().find("<555>"), std::string::npos);
  EXPECT_NE(letter(3, 1).find("Who wrote it?"), std::string::npos);
}

TEST_F(CheckMail, ACheckPaysOnce) {
  // The blanks after the sentence are needed: the note that replaces it is longer, 59 characters
  // against 42, and must fit in the first line without moving the rest of the file.
  const std::string check =
      "There is a check for 250 credits enclosed!                       \r\n" +
      mailfrom("Bob Jones", 2, "Buy yourself something");
  putletter(7, 1, check);
  ctx.user.record.credits = 10;
  type("q");
  readmail();
  EXPECT_EQ(ctx.user.record.credits, 260);
  EXPECT_EQ(storedrecord(7).credits, 260);
  const std::string after = letter(7, 1);
  ASSERT_EQ(after.size(), check.size());
  EXPECT_EQ(after.find("(There was a check for 250 credits attached to this letter)"), 0u);
  // From the first line end onwards the letter is unchanged; the payment rewrites the first line
  // and nothing else.
  EXPECT_EQ(after.substr(after.find("\r\n")), check.substr(check.find("\r\n")));
  type("q");
  readmail();
  // The second reading finds the rewritten line and pays nothing, so 10 + 250 stays 260.
  EXPECT_EQ(ctx.user.record.credits, 260);
}

TEST_F(CheckMail, ALetterBombIsTakenOutAndReadingGoesOn) {
  putletter(7, 1, "BOOM mark for bombs\r\n");
  putletter(7, 2, mailfrom("Bob Jones", 2, "after the bomb"));
  std::vector<int> bombs;
  ctx.mail.bombreader = [&bombs](Context& c, int k) {
    bombs.push_back(k);
    deleteletter(c, k);
  };
  type("q");
  const std::string out = readmail();
  EXPECT_EQ(bombs, std::vector<int>{1});
  EXPECT_EQ(shown(out), (std::vector<std::string>{"1"}));
  EXPECT_EQ(letter(7, 1), mailfrom("Bob Jones", 2, "after the bomb"));
  // One letter is left and has been read, so the pointer is one past it.
  EXPECT_EQ(ctx.user.record.mailpointer, 2);
}

TEST_F(CheckMail, OddLetterFilesAreShownWithoutHarm) {
  const std::vector<std::string> files = {
      "",                                             // empty
      "From",                                         // no blank, no line end
      "From Bob 99999999999999999999\r\n",            // a sender beyond every number
      "There is a check\r\n",                         // no amount
      "There is a check for lots\r\nFrom Bob 2\r\n",  // no digits
      std::string(500, 'x') + "\x1A",                 // one long line
      "\x1A\r\nFrom Bob 2\r\n",                       // the end byte first
  };
  for (std::size_t i = 0; i < files.size(); ++i) putletter(7, static_cast<int>(i + 1), files[i]);
  // One space for each file moves the reader through all seven; a file that ended the reading
  // early would make the count below too small.
  for (std::size_t i = 0; i < files.size(); ++i) type(" ");
  const std::string out = readmail();
  EXPECT_EQ(shown(out).size(), files.size());
  // None of the broken checks pays anything.
  EXPECT_EQ(ctx.user.record.credits, 0);
}

// No bomb reader is set here. The command then announces the bomb with its number and removes it,
// and the call goes on to the next letter.
TEST_F(CheckMail, WithoutTheBombCodeABombIsShownAndTakenOut) {
  putletter(7, 1, "BOOM mark for bombs\r\nticking\r\n");
  putletter(7, 2, mailfrom("Bob Jones", 2, "after the bomb"));
  type("q");
  const std::string out = readmail();
  EXPECT_NE(out.find("<424 1>"), std::string::npos);
  EXPECT_EQ(shown(out), (std::vector<std::string>{"1"}));
  EXPECT_FALSE(exists(7, 2));
}

TEST_F(CheckMail, MenusSeeTheCountAndTheNewLetters) {
  struct Case {
    int letters, pointer;
    std::string count, fresh;
  };
  // New letters are the count less the pointer plus one: 3 letters with the pointer at 3 leave 1,
  // at 4 none. A pointer of 0 counts as 1, so all 3 are new.
  for (const Case& c : {Case{0, 0, "0", "0"}, Case{3, 0, "3", "3"}, Case{3, 1, "3", "3"},
                        Case{3, 3, "3", "1"}, Case{3, 4, "3", "0"}}) {
    clearmailbox(ctx.config, UserNumber{7});
    for (int k = 1; k <= c.letters; ++k) putletter(7, k, "x");
    ctx.user.record.mailpointer = static_cast<std::int16_t>(c.pointer);
    EXPECT_EQ(menu::expandvariables(ctx, "%MailCount%/%MailNew%", 200), c.count + "/" + c.fresh);
  }
}

TEST_F(CheckMail, AnEmptyMailboxEndsAtOnce) {
  EXPECT_EQ(shown(readmail()).size(), 0u);
  // No letters put the pointer at 1, the number the first one to arrive will get.
  EXPECT_EQ(ctx.user.record.mailpointer, 1);
}

}  // namespace
}  // namespace board::mail
