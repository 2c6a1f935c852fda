// The new-user name and password dialogue, scripted over an in-memory line.
#include "board/users/newuserdialogue.h"

#include "board/users/userpassword.h"
#include "tests/board/users/userfixture.h"

namespace board {
namespace {

// Queues a caller's keys on an in-memory line, runs the whole dialogue in one call and checks the
// user record and the text sent back. The constructor gives each prompt and refusal its own
// wording, so a test can find it in the output, and adds two users whose names are taken. All keys
// are sent before the dialogue starts, so a script has to hold enough answers to bring it to an
// end.
class NewUserDialogueTest : public testing::UserFixture {
 protected:
  NewUserDialogueTest() {
    items[490] = "Taken by #%d.\n";
    items[491] = "Name? ";
    items[492] = "No numbers.\n";
    items[493] = "Too short.\n";
    items[494] = "Password? ";
    items[495] = "Password too short.\n";
    items[496] = "Again? ";
    items[497] = "Passwords differ.\n";
    items[780] = "No control characters.\n";
    makeusers({"Anne Bonny", "Mary Read"});
    rules.blacklistpath = (dir / "blacklst.txt").string();
    // Only counts, so the line stays up and a test can run the dialogue again.
    rules.fastlogoff = [this] { ++fastlogoffs; };
  }

  bool run(std::string_view keys) {
    peer->send(keys);
    return enternameandpassword(store, term, user, rules);
  }

  NameRules rules;
  int fastlogoffs = 0;
  UserRecord user;
};

TEST_F(NewUserDialogueTest, RefusalsUntilAnAcceptableName) {
  ASSERT_TRUE(run("123\rab\r0pen\rmary read\rlong john silver\rSecret\rSECRET\r"));
  // A name typed all in small letters gets a capital for each word.
  EXPECT_EQ(user.name, "Long John Silver");
  EXPECT_EQ(user.format, 3);
  const std::string out = sent();
  const std::string expected[] = {"123\r\nNo numbers.", "ab\r\nToo short.", "0pen\r\nNo numbers.",
                                  "mary read\r\nTaken by #2.",
                                  "long john silver\r\nPassword? ******\r\nAgain? ******\r\n"};
  // Each search starts at the previous hit, so the answers must also come in this order.
  std::size_t at = 0;
  for (const std::string& piece : expected) {
    at = out.find(piece, at);
    ASSERT_NE(at, std::string::npos) << piece;
  }
  // The password is never echoed, and only its hash is kept.
  EXPECT_EQ(out.find("Secret"), std::string::npos);
  EXPECT_EQ(user.password, "");
  bool rehashed = false;
  // Case does not matter: "Secret", "SECRET" and "secret" all pass.
  EXPECT_TRUE(checkpassword(user, "secret", rehashed));
}

TEST_F(NewUserDialogueTest, NamesWithControlBytesAreRefused) {
  ASSERT_TRUE(run("Eve \x1b[2J X\rtab\there\rEve Plain\rSecret\rSecret\r"));
  EXPECT_EQ(user.name, "Eve Plain");
  const std::string out = sent();
  std::size_t refusals = 0;
  for (std::size_t at = 0; (at = out.find("No control characters.", at)) != std::string::npos; ++at)
    ++refusals;
  EXPECT_EQ(refusals, 2u);
}

TEST_F(NewUserDialogueTest, ShortAndMismatchedPasswordsStartThePasswordOver) {
  // "ab" is refused before the repeat is asked for, "first" and "second" differ, and the third
  // pair matches apart from case.
  ASSERT_TRUE(run("Calico Jack\rab\rfirst\rsecond\rthird\rTHIRD\r"));
  const std::string out = sent();
  const std::string expected[] = {"Password too short.", "Passwords differ.", "Again? *****\r\n"};
  std::size_t at = 0;
  for (const std::string& piece : expected) {
    at = out.find(piece, at);
    ASSERT_NE(at, std::string::npos) << piece;
  }
  bool rehashed = false;
  EXPECT_TRUE(checkpassword(user, "Third", rehashed));
  EXPECT_FALSE(checkpassword(user, "first", rehashed));
}

TEST_F(NewUserDialogueTest, BlacklistedNameEndsTheCall) {
  std::ofstream(rules.blacklistpath) << "not sysop*\n*guest*\n";
  EXPECT_FALSE(run("The Guest\r"));
  EXPECT_EQ(fastlogoffs, 1);
  EXPECT_EQ(sent().find("Password?"), std::string::npos);
  // The "not sysop*" line stands first and lets this name through although *guest* fits it too.
  // Three letters are enough for a password, where two were not.
  ASSERT_TRUE(run("sysop guest\rabc\rabc\r"));
  EXPECT_EQ(user.name, "Sysop Guest");
}

TEST_F(NewUserDialogueTest, LostLineEndsTheDialogue) {
  // Without a return the name is unfinished when the line drops.
  peer->send("Ann");
  term.endcall(line::CallEnd::CarrierLost);
  EXPECT_FALSE(enternameandpassword(store, term, user, rules));
  // A lost line also returns false, but the hook is kept for refused names.
  EXPECT_EQ(fastlogoffs, 0);
}

TEST_F(NewUserDialogueTest, MixedCaseNameStaysAsTyped) {
  // A capital typed anywhere leaves the name alone, so the small first letter stays.
  ASSERT_TRUE(run("deVries\rtale\rtale\r"));
  EXPECT_EQ(user.name, "deVries");
}

}  // namespace
}  // namespace board
