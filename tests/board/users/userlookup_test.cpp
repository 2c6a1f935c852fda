// Finding users by number and by name, and names already taken.
#include "board/users/userlookup.h"

#include "board/users/useredit.h"
#include "tests/board/users/userfixture.h"

namespace board {
namespace {

// Searches five stored users by number, by name and by any field, checking both the number
// returned and the text sent to the caller. A search gives the user's number for a single match, 0
// for none and -1 when several were listed. The items set up here are the message formats, so the
// expected texts follow from them, with each \n sent as \r\n. Tests take the output between
// searches whose text they compare, or it would run into the next one.
class UserLookupTest : public testing::UserFixture {
 protected:
  UserLookupTest() {
    items[490] = "Taken by #%d.\n";
    items[555] = "Which user? ";
    items[556] = "No such user.\n";
    items[557] = "Search (%s):\n";
    items[558] = "%d|%s|%d|%d|%s|%s\n";
    items[559] = "Nobody found.\n";
    makeusers({"Anne Bonny", "Mary Read", "Jack Rackham", "Edward Teach", "Anne Dieu-le-Veut"});
  }
  // The stop check counts down once per call. With stops at 2 it answers false, false, true, so
  // users 1 and 2 are read and the scan ends before user 3. From -1 it moves away from 0 and the
  // scan runs to its end.
  int find(std::string_view text, FindMode mode = FindMode::Name) {
    return finduser(
               store, term, text, mode, [this] { return stops-- == 0; }, "Ship")
        .value();
  }
  int stops = -1;  // the scan is stopped before this user (counted from 0)
};

TEST_F(UserLookupTest, ByNumber) {
  struct Case {
    const char* text;
    int found;
    bool refused;
  };
  // Five users exist, so nextuser is 6 and the number 6 is already refused. Text after the digits
  // is ignored, as in "2 Mary". The last number does not fit in 32 bits and must be refused, not
  // wrapped to some other user.
  const Case cases[] = {
      {"3", 3, false}, {"5", 5, false},  {"0", 0, true},       {"6", 0, true},
      {"-2", 0, true}, {"007", 0, true}, {"2 Mary", 2, false}, {"99999999999", 0, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(find(c.text), c.found) << c.text;
    // Position 0 means that the refusal opens the output; npos means that it was not sent.
    EXPECT_EQ(sent().find("No such user."), c.refused ? 0 : std::string::npos) << c.text;
  }
}

TEST_F(UserLookupTest, NumberBeyondNextUserReadsSysInfoAgainFirst) {
  // nextuser is 6, so 12 is accepted only once the counters have been read again. No record 12
  // exists, which shows that the counter alone decides.
  reread = 13;
  EXPECT_EQ(find("12"), 12);
  EXPECT_EQ(rereads, 1);
  EXPECT_EQ(sent(), "");
}

// Another node signed a caller up after this call last read the counters.
TEST_F(UserLookupTest, NameOfAUserAddedOnAnotherNodeIsFound) {
  // Saved straight into slot 6 while nextuser stays at 6, so a scan that trusted the old counter
  // would end at user 5.
  current.name = "Calico Jack";
  current.level = 5;
  currentuser = UserNumber{6};
  ASSERT_TRUE(savecurrent(store));
  currentuser = UserNumber{0};
  reread = 7;
  EXPECT_EQ(find("calico"), 6);
}

TEST_F(UserLookupTest, ByName) {
  struct Case {
    const char* text;
    int found;
    const char* listed;
  };
  // A name matches on any part of it, ignoring case, and ? stands for one character. "ANNE" fits
  // users 1 and 5, so both are listed and the result is -1.
  const Case cases[] = {
      {"read", 2, "2-Mary Read\r\n\r\n"},
      {"ANNE", -1, "1-Anne Bonny\r\n5-Anne Dieu-le-Veut\r\n\r\n"},
      {"a", -1,
       "1-Anne Bonny\r\n2-Mary Read\r\n3-Jack Rackham\r\n4-Edward Teach\r\n"
       "5-Anne Dieu-le-Veut\r\n\r\n"},
      {"blackbeard", 0, "Nobody found.\r\n"},
      {"R?ad", 2, "2-Mary Read\r\n\r\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(find(c.text), c.found) << c.text;
    EXPECT_EQ(sent(), c.listed) << c.text;
  }
}

TEST_F(UserLookupTest, StopKeyEndsTheScan) {
  stops = 2;
  EXPECT_EQ(find("a"), -1);
  EXPECT_EQ(sent(), "1-Anne Bonny\r\n2-Mary Read\r\n\r\n");
  // Edward Teach is user 4, so a scan stopped before user 2 does not reach him. Nothing had
  // matched by then, hence 0 and not -1.
  stops = 1;
  EXPECT_EQ(find("teach"), 0);
}

TEST_F(UserLookupTest, ListingStopKeys) {
  struct Case {
    std::uint8_t key;
    bool stops;
  };
  const Case cases[] = {{' ', true}, {'A', true},  {'a', true},
                        {1, true},   {'x', false}, {'q', false}};
  const StopCheck stop = listingstopkey(term);
  for (const Case& c : cases) {
    term.holdkey(c.key);
    EXPECT_EQ(stop(), c.stops) << int(c.key);
    // A stopping key is taken; any other stays for whoever reads next.
    EXPECT_EQ(term.keypending(), !c.stops) << int(c.key);
  }
  // The last case leaves its 'q' pending; it is dropped to test the check with no key waiting.
  term.droppendingkey();
  EXPECT_FALSE(stop());
}

TEST_F(UserLookupTest, AnyFieldSearch) {
  // borrowrecord puts user 2's record in current while the callback runs and stores it afterwards,
  // so the edits must go through current.
  UserRecord& mary = current;
  ASSERT_TRUE(borrowrecord(store, UserNumber{2}, [&] {
    mary.userinfo[0] = "Ranger";
    mary.calls = 17;
    mary.lastcalldate = "Friday";
  }));
  EXPECT_EQ(find("ranger", FindMode::AnyField), 2);
  EXPECT_EQ(sent(), "Search (Ship):\r\n2|Mary Read|5|17|Friday|Ranger\r\n\r\n");
  EXPECT_EQ(find("17", FindMode::AnyField), 2);
  sent();
  EXPECT_EQ(find("5", FindMode::AnyField), -1);  // every level is 5
}

TEST_F(UserLookupTest, NameTaken) {
  struct Case {
    const char* name;
    int current;
    bool taken;
  };
  // The whole name must agree, so "Mary" is free here although a search for it would find user 2.
  const Case cases[] = {
      {"mary read", 0, true}, {"MARY READ", 0, true},
      {"Mary", 0, false},     {"Mary Read", 2, false},  // the current user's own name
      {"Mary Read", 3, true},
  };
  for (const Case& c : cases) {
    currentuser = UserNumber{c.current};
    EXPECT_EQ(nametaken(store, term, c.name), c.taken) << c.name;
    EXPECT_EQ(sent(), c.taken ? "Taken by #2.\r\n" : "") << c.name;
  }
}

// Deletion sets the level to -1 and keeps the name in the record, which is where nametaken finds
// it.
TEST_F(UserLookupTest, DeletedUserStillHoldsTheName) {
  ASSERT_TRUE(deleteuser(store, UserNumber{4}));
  UserRecord edward;
  ASSERT_TRUE(loaduser(store, UserNumber{4}, edward));
  EXPECT_EQ(edward.level, -1);
  EXPECT_EQ(edward.name, "Edward Teach");
  EXPECT_TRUE(nametaken(store, term, "edward teach"));
}

TEST_F(UserLookupTest, AskForUserRepeatsUntilOneIsFound) {
  // "anne" fits two users, so the question comes again and "rackham" settles it.
  peer->send("anne\rrackham\r");
  EXPECT_EQ(askforuser(store, term, "", {}), UserNumber{3});
  const std::string out = sent();
  EXPECT_NE(out.find("5-Anne Dieu-le-Veut"), std::string::npos);
  // The first and last places of the prompt differ only if it was sent more than once.
  EXPECT_NE(out.rfind("Which user? "), out.find("Which user? "));

  EXPECT_EQ(askforuser(store, term, "teach and more", {}), UserNumber{4});
  sent();
  // An empty answer ends the questions and gives user 0.
  peer->send("\r");
  EXPECT_EQ(askforuser(store, term, "nobody", {}), UserNumber{0});
}

}  // namespace
}  // namespace board
