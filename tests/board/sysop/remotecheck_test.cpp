/*
 * Plays a remote sysop's keystrokes into remotesysopcheck and compares its verdict, the text sent
 * down the line and the log. A test queues keys with type, calls check and then reads sent, which
 * hands over the output since the last reading. Checks within one test share ctx.sysop, so a
 * success or a failed attempt carries over to the next.
 */
#include "board/sysop/remotecheck.h"

#include "tests/board/sysop/sysopfixture.h"

namespace board::testing {
namespace {

class RemoteCheckTest : public SysopTest {
 protected:
  bool check() {
    const bool passed = remotesysopcheck(ctx);
    EXPECT_FALSE(ctx.term.callended()) << "the check waited for more keys";
    return passed;
  }
};

TEST_F(RemoteCheckTest, NoPasswordSetRefusesWithoutAsking) {
  ctx.config.remotesysoppassword.clear();
  EXPECT_FALSE(check());
  EXPECT_EQ(sent(), "<261>");
}

TEST_F(RemoteCheckTest, LocalCallPassesWithoutAsking) {
  ctx.term.setlocallogon(true);
  EXPECT_TRUE(check());
  EXPECT_EQ(sent(), "");
}

TEST_F(RemoteCheckTest, RightPasswordAnyCaseIsStarredAndRemembered) {
  // X and the backspace cancel out, leaving sEcRET, which matches Secret without regard to case.
  // The output follows the keys: four stars, one wiped by backspace, blank, backspace, then three
  // more.
  type("sEcX\bRET\r");
  EXPECT_TRUE(check());
  const std::string shown = sent();
  EXPECT_EQ(shown, "<262>****\b \b***\r\n");
  EXPECT_EQ(shown.find("ecr"), std::string::npos);
  EXPECT_TRUE(check());  // not asked again in the call
  EXPECT_EQ(sent(), "");
  EXPECT_EQ(logged().find("ecr"), std::string::npos);
}

TEST_F(RemoteCheckTest, APasswordSentInOneWriteCountsEveryKey) {
  // Pause keys among the letters are part of the password, not a pause.
  ctx.config.remotesysoppassword = "P4ssp\x13hrase";
  const std::string keys = "p4SSp\x13hrase\r";
  for (char k : keys) type(std::string(1, k));
  EXPECT_TRUE(check());
  const std::string slow = sent();
  // Without this the second check would pass at once, as a verified sysop is not asked again, and
  // the keys would go unread.
  ctx.sysop.remoteverified = false;
  type(keys);
  EXPECT_TRUE(check());
  EXPECT_EQ(sent(), slow);
  EXPECT_EQ(slow, "<262>" + std::string(11, '*') + "\r\n");
  EXPECT_EQ(ctx.sysop.passwordattempts, 0);
}

TEST_F(RemoteCheckTest, WrongPasswordsWaitLongerEachTimeAndEndAfterSeven) {
  for (int attempt = 0; attempt < 7; ++attempt) {
    type("wrong\r");
    const std::int64_t before = clock.now_ms;
    EXPECT_FALSE(check());
    // The wait grows with the failures before it: none on the first attempt, 6000 ms on the
    // seventh.
    EXPECT_EQ(clock.now_ms - before, attempt * 1000) << attempt;
    EXPECT_NE(sent().find("<264>"), std::string::npos);
  }
  EXPECT_EQ(ctx.sysop.passwordattempts, 7);
  type("secret\r");  // the eighth is refused whatever it is
  EXPECT_FALSE(check());
  EXPECT_NE(sent().find("<263>"), std::string::npos);
  const std::string log = logged();
  EXPECT_NE(log.find("Incorrect remote sysop password"), std::string::npos);
  EXPECT_NE(log.find("too many password RemoteSysopPassword attempts"), std::string::npos);
  EXPECT_EQ(log.find("wrong"), std::string::npos);
  EXPECT_FALSE(ctx.sysop.remoteverified);
}

TEST_F(RemoteCheckTest, LongerOrShorterTextIsWrong) {
  // Three failures stay below the limit of seven, so it is the text that gets refused here, not
  // the count.
  for (const char* typed : {"Secrets\r", "Secre\r", "\r"}) {
    type(typed);
    EXPECT_FALSE(check()) << typed;
  }
  sent();
}

}  // namespace
}  // namespace board::testing
