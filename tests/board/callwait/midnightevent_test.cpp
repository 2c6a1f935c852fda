#include "board/callwait/midnightevent.h"

#include <unistd.h>

#include "callwaitfixture.h"

namespace board::testing {
namespace {

class MidnightEventTest : public CallWaitTest {
 protected:
  MidnightEventTest() {
    ctx.config.midnightevent = "nightly.bat";
    ctx.call.hooks.takemidnightday = [this](int today) {
      askedday = today;
      return taken;
    };
    ctx.call.hooks.rundoor = [this](std::string_view command) { ran = std::string(command); };
  }

  bool taken = false;
  int askedday = 0;
  std::string ran;
};

TEST_F(MidnightEventTest, DoesNotRunWhenAnotherNodeTookTheDay) {
  midnightevent(ctx);
  EXPECT_EQ(askedday, clock.local().day);
  EXPECT_EQ(ran, "");
}

TEST_F(MidnightEventTest, DoesNotRunWithoutAnEvent) {
  ctx.config.midnightevent.clear();
  taken = true;
  midnightevent(ctx);
  EXPECT_EQ(askedday, 0);
  EXPECT_EQ(ran, "");
}

TEST_F(MidnightEventTest, RunsTheEventAndStartsAfresh) {
  const std::string dir = ::testing::TempDir() + "qar-midnight-" + std::to_string(::getpid());
  std::filesystem::create_directories(dir);
  ctx.config.sysdir = dir;
  ctx.options.oneuser = true;  // the fresh start is an exit here
  taken = true;
  ctx.call.hooks.rundoor = [&dir](std::string_view command) {
    std::ofstream(dir + "/ran") << command;
  };
  EXPECT_EXIT(midnightevent(ctx), ::testing::ExitedWithCode(0), "");
  std::ifstream in(dir + "/ran");
  std::string command;
  std::getline(in, command);
  EXPECT_EQ(command, "nightly.bat");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace board::testing
