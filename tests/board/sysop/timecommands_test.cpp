/*
 * Changes users' used minutes through the sysop command and works out the minutes a user has left
 * today. The fixture stores seven users and leaves the last one as the caller, so the command has
 * to load someone else's record and then bring the caller's back. Results are read from the user
 * store rather than from ctx.
 */
#include "board/sysop/timecommands.h"

#include "board/system/callerstore.h"
#include "tests/board/sysop/sysopfixture.h"

namespace board::testing {
namespace {

class TimeCommandsTest : public SysopTest {
 protected:
  TimeCommandsTest() {
    ctx.config.minutesperdaylevel.fill(60);
    UserStore store = callerstore(ctx);
    for (int n = 1; n <= 7; ++n) {
      UserRecord user;
      user.name = n == 7 ? "Ann Smith" : "User " + std::to_string(n);
      user.level = 5;
      user.minutesused = 20;
      UserRecord& current = ctx.user.record;
      // Overwrites the caller's record before saving it under number n; after the loop Ann Smith,
      // number 7, is still current.
      current = user;
      ctx.user.usernumber = UserNumber{n};
      savecurrent(store);
    }
    ctx.system.sysinfo.nextuser = 8;
  }
  std::int32_t usedby(int n) {
    UserStore store = callerstore(ctx);
    UserRecord user;
    EXPECT_TRUE(loaduser(store, UserNumber{n}, user));
    return user.minutesused;
  }
};

TEST_F(TimeCommandsTest, TypedMinutesAreGivenOrTakenAndTheCallerComesBack) {
  struct Case {
    const char* typed;
    std::int32_t used;
  };
  // The cases build on each other: 20 - 15 = 5, then 5 + 30 = 35, and an empty answer changes
  // nothing.
  const Case cases[] = {{"15\r", 5}, {"-30\r", 35}, {"\r", 35}};
  for (const Case& c : cases) {
    type(c.typed);
    run(sysopaddtimecommand, call("3", 1));
    EXPECT_EQ(usedby(3), c.used) << c.typed;
    EXPECT_EQ(ctx.user.usernumber, UserNumber{7});
    EXPECT_EQ(ctx.user.record.name, "Ann Smith");
  }
  EXPECT_NE(sent().find("<284>"), std::string::npos);
  EXPECT_EQ(usedby(7), 20);
}

TEST_F(TimeCommandsTest, MinutesLeftFollowTheLevelAndStayInItsTable) {
  UserRecord user;
  user.minutesused = 25;
  ctx.config.minutesperdaylevel[9] = 200;
  // Level 255 lies past the table and uses entry 9: 200 - 25 = 175. A negative level below gets 60
  // - 25 = 35.
  for (std::int16_t level : {std::int16_t{9}, std::int16_t{255}}) {
    user.level = level;
    EXPECT_EQ(minutesleftoday(ctx.config, user), 175) << level;
  }
  user.level = -1;
  EXPECT_EQ(minutesleftoday(ctx.config, user), 35);
}

}  // namespace
}  // namespace board::testing
