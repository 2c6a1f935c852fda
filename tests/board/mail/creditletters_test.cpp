// Checks and letter bombs: what they cost, what their reader gets, and every
// refusal leaving credits and flags as they were.
#include <gtest/gtest.h>

#include "board/mail/creditletters.h"
#include "board/mail/mailcommands.h"
#include "line/boardrandom.h"
#include "tests/board/mail/mailfixture.h"

namespace board::mail {
namespace {

using testing::MailTest;

constexpr std::string_view kBomb = "BOOM mark for bombs\r\nticking\r\n";

class CreditLetters : public MailTest {
 protected:
  // Installs the real bomb reader, so that reading mail runs the kit and explosion code.
  CreditLetters() { ctx.mail.bombreader = readletterbomb; }

  // Calls a command the way a menu does. The commands share one signature, so a single helper
  // serves them all; first carries the recipient and stays empty where none is needed.
  void run(void (*command)(Context&, const menu::CommandCall&), std::string_view name,
           std::string_view first = {}) {
    command(ctx, menu::CommandCall{name, first, {}, {}, 0, name});
  }
  void sendcheck(std::string_view to) { run(sendcheckcommand, "sendcheck", to); }
  void sendbomb(std::string_view to) { run(sendletterbombcommand, "sendletterbomb", to); }
  void buykit() { run(buyletterbombkitcommand, "buyletterbombkit"); }
  void readmail() { run(checkmailcommand, "checkmail"); }

  // Reads from the store and not from the caller's record in memory, so that the tests can check
  // both copies of the credits.
  UserRecord stored(int n) {
    UserStore store = callerstore(ctx);
    UserRecord user;
    EXPECT_TRUE(loaduser(store, UserNumber{n}, user));
    return user;
  }
  // The caller becomes account n as stored.
  void become(int n) {
    // The record comes first because the name below is copied from it. What the former caller had
    // not saved is lost.
    ctx.user.record = stored(n);
    ctx.user.usernumber = UserNumber{n};
    ctx.user.name = ctx.user.record.name;
    // The cached count belongs to the former caller's mailbox and would start the next count in
    // the wrong place.
    ctx.mail.cachedcount = 0;
  }
  // Sets the credits in memory and in the store, so both copies start equal and a later difference
  // comes from the command under test.
  void setcredits(std::int32_t credits) {
    ctx.user.record.credits = credits;
    UserStore store = callerstore(ctx);
    ASSERT_TRUE(savecurrent(store));
  }
  // Seeds the board's numbers so the kit's two draws come out as asked:
  // whether it offers to defuse, and whether the fuse is then reset safely.
  void seedkit(bool offers, bool resets) {
    // Tries seeds from 1 upwards on a separate generator until its first two draws fit. A draw
    // counts as yes unless it divides by 3. Nothing else may draw from the board's generator
    // between this call and the kit, or the outcome shifts.
    for (std::uint32_t seed = 1;; ++seed) {
      line::BoardRandom probe(clock);
      probe.seed(seed);
      const bool first = probe.next() % 3 != 0;
      const bool second = probe.next() % 3 != 0;
      // Without an offer the second draw does not matter, so any value is accepted for it.
      if (first == offers && (!offers || second == resets)) {
        ctx.random.seed(seed);
        return;
      }
    }
  }
  void givekit() { ctx.user.record.flags |= kFlagLetterBombKit; }
};

// Follows 300 credits from account 7 to account 2: 1000 falls to 700 when the letter is sent, and
// account 2 gets 300 at the first reading. The second reading must not pay again, or it would hold
// 600.
TEST_F(CreditLetters, ACheckMovesItsCreditsExactlyOnce) {
  setcredits(1000);
  type("300\r");
  type("Thanks\r");
  type("/s\r");
  sendcheck("Bob");
  EXPECT_NE(sent().find("<438>"), std::string::npos);
  EXPECT_EQ(ctx.user.record.credits, 700);
  EXPECT_EQ(stored(7).credits, 700);
  EXPECT_EQ(letter(2, 1).find("There is a check for 300 credits enclosed!"), 0u);

  become(2);
  type("q");
  readmail();
  type("q");
  readmail();
  EXPECT_EQ(ctx.user.record.credits, 300);
  EXPECT_EQ(stored(2).credits, 300);
  EXPECT_EQ(stored(7).credits, 700);
}

TEST_F(CreditLetters, ARefusedOrAbortedCheckSendsAndPaysNothing) {
  struct Case {
    std::vector<std::string> keys;
    std::string_view said;  // empty: refused silently
  };
  // 1001 is one more than the caller has and is answered with <10>. Zero, a negative amount and a
  // word are refused without a message. The last case gets as far as the editor and aborts there
  // with /a, confirmed by y.
  const Case cases[] = {
      {{"1001\r"}, "<10>"},
      {{"0\r"}, ""},
      {{"-50\r"}, ""},
      {{"lots\r"}, ""},
      {{"300\r", "text\r", "/a\r", "y"}, "<439>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys.front());
    setcredits(1000);
    for (const std::string& keys : c.keys) type(keys);
    sendcheck("2");
    const std::string out = sent();
    if (!c.said.empty()) {
      EXPECT_NE(out.find(c.said), std::string::npos);
    }
    // Holds in both directions, so a case that is to be refused silently fails if it reports <10>.
    EXPECT_EQ(out.find("<10>") != std::string::npos, c.said == "<10>");
    EXPECT_EQ(out.find("<438>"), std::string::npos);
    EXPECT_FALSE(exists(2, 1));
    EXPECT_EQ(ctx.user.record.credits, 1000);
    EXPECT_EQ(stored(7).credits, 1000);
  }
}

TEST_F(CreditLetters, AFullMailboxTakesNeitherCheckNorBomb) {
  for (int k = 1; k <= kMailboxLimit; ++k) putletter(2, k, "x");
  // Enough for the check and for a bomb at 5000, so a refusal here is due to the full mailbox and
  // not to the credits.
  setcredits(9000);
  type("300\r");
  sendcheck("2");
  EXPECT_NE(sent().find("<440>"), std::string::npos);
  type("y");
  sendbomb("2");
  const std::string out = sent();
  EXPECT_NE(out.find("<447>"), std::string::npos);
  EXPECT_EQ(out.find("<316"), std::string::npos);  // the editor never started
  EXPECT_FALSE(exists(2, kMailboxLimit + 1));
  EXPECT_EQ(stored(7).credits, 9000);
}

TEST_F(CreditLetters, AKitIsBoughtOnceAndOnlyWhenPaidFor) {
  // One credit short of the kit's price of 25000. Further down, 30000 leaves 5000.
  setcredits(24999);
  type("y");
  buykit();
  EXPECT_NE(sent().find("<10>"), std::string::npos);
  EXPECT_EQ(stored(7).flags & kFlagLetterBombKit, 0);

  setcredits(30000);
  type("n");
  buykit();
  EXPECT_EQ(ctx.user.record.credits, 30000);
  type("y");
  buykit();
  EXPECT_NE(sent().find("<442>"), std::string::npos);
  EXPECT_EQ(stored(7).credits, 5000);
  EXPECT_NE(stored(7).flags & kFlagLetterBombKit, 0);

  // The caller owns the kit by now. The answer is <441>, and the 5000 left are not touched.
  type("y");
  buykit();
  EXPECT_NE(sent().find("<441>"), std::string::npos);
  EXPECT_EQ(stored(7).credits, 5000);
}

// Goes through the ways a bomb is not paid for before the one that is: 4999 credits are too few, n
// declines the offer, and /a aborts in the editor. Sending it then takes exactly 5000.
TEST_F(CreditLetters, ABombCostsFiveThousand) {
  setcredits(4999);
  type("y");
  sendbomb("Bob");
  EXPECT_NE(sent().find("<10>"), std::string::npos);
  setcredits(5000);
  type("n");
  sendbomb("Bob");
  EXPECT_FALSE(exists(2, 1));

  type("y");
  type("tick tock\r");
  type("/a\r");
  type("y");
  sendbomb("Bob");
  EXPECT_NE(sent().find("<446>"), std::string::npos);
  EXPECT_EQ(ctx.user.record.credits, 5000);

  type("y");
  type("tick tock\r");
  type("/s\r");
  sendbomb("Bob");
  EXPECT_NE(sent().find("<445>"), std::string::npos);
  EXPECT_EQ(stored(7).credits, 0);
  // The sent letter opens with the bomb's mark and an empty line, and the typed text follows.
  EXPECT_EQ(letter(2, 1).find("BOOM\r\n\r\ntick tock\r\n"), 0u);
}

// No key is typed, as the explosion needs no answer. The bomb leaves the mailbox even though the
// call is lost, so the letter behind it becomes letter 1 and the next call does not meet the same
// bomb again.
TEST_F(CreditLetters, ABombWithoutAKitEndsTheCall) {
  putletter(7, 1, kBomb);
  putletter(7, 2, mailfrom("Bob Jones", 2, "after the bomb"));
  readmail();
  const std::string out = sent();
  EXPECT_NE(out.find("<424 1>"), std::string::npos);
  EXPECT_NE(out.find("ticking"), std::string::npos);
  EXPECT_NE(out.find("<428>"), std::string::npos);
  EXPECT_EQ(ctx.term.callend(), line::CallEnd::CarrierLost);
  EXPECT_EQ(letter(7, 1), mailfrom("Bob Jones", 2, "after the bomb"));
  EXPECT_FALSE(exists(7, 2));
}

// Three bombs in one call, each put in as letter 1 over whatever lies there. The output is fetched
// after each reading, so the checks on one bomb do not see the text of another.
TEST_F(CreditLetters, AKitDefusesOrForwardsTheBomb) {
  givekit();
  setcredits(100);

  seedkit(false, false);  // a dud: reading goes on after a key
  putletter(7, 1, kBomb);
  putletter(7, 2, mailfrom("Bob Jones", 2, "after the bomb"));
  type(" ");
  type("q");
  readmail();
  std::string out = sent();
  EXPECT_NE(out.find("<426><427>"), std::string::npos);
  EXPECT_NE(out.find("<429 1>"), std::string::npos);
  EXPECT_FALSE(exists(7, 2));

  // The second draw would set the bomb off if the offer were taken; the n typed below keeps the
  // fuse from being touched.
  seedkit(true, false);  // the offer turned down
  putletter(7, 1, kBomb);
  type("n");
  type("q");
  readmail();
  out = sent();
  EXPECT_NE(out.find("<425>"), std::string::npos);
  EXPECT_EQ(out.find("fuse"), std::string::npos);

  // The caller has 100 credits, far less than the 5000 of a new bomb, so passing this one on works
  // only because nothing is charged.
  seedkit(true, true);  // reset and sent on, for nothing
  putletter(7, 1, kBomb);
  type("y");
  type("Carol\r");
  type("passed on\r");
  type("/s\r");
  type("q");
  readmail();
  out = sent();
  EXPECT_NE(out.find("I'll just reset the fuse here...  ok, all set.\r\n\r\n"), std::string::npos);
  EXPECT_NE(out.find("<555>"), std::string::npos);
  EXPECT_EQ(out.find("<443>"), std::string::npos);
  EXPECT_NE(out.find("<445>"), std::string::npos);
  EXPECT_EQ(letter(3, 1).find("BOOM\r\n\r\npassed on\r\n"), 0u);
  EXPECT_EQ(stored(7).credits, 100);
}

// The offer is accepted but the second draw goes against the caller. The kit then helps no more
// than having none: the call ends as a lost carrier, and the bomb is gone from the mailbox.
TEST_F(CreditLetters, AKitFailsOnceInAWhile) {
  givekit();
  seedkit(true, false);
  putletter(7, 1, kBomb);
  type("y");
  readmail();
  EXPECT_NE(sent().find("I'll just reset the fuse here...  wait, it's not... BOOM!!\r\n"),
            std::string::npos);
  EXPECT_EQ(ctx.term.callend(), line::CallEnd::CarrierLost);
  EXPECT_FALSE(exists(7, 1));
}

}  // namespace
}  // namespace board::mail
