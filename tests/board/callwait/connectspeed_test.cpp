// The speed the modem reports at connect is the one everything else shows:
// the lock file (and with it who), %modembaud%, DOOR.SYS and the transfer
// estimate.
#include <unistd.h>

#include "board/callwait/waitforcall.h"
#include "board/doors/dropfiles.h"
#include "board/logon/lockfile.h"
#include "board/menu/varexpand.h"
#include "board/transfer/transferwiring.h"
#include "callwaitfixture.h"

namespace board::testing {
namespace {

// The lock file is written under sysdir, so each test gets a directory of its own, named by
// process id and test name.
class ConnectSpeed : public CallWaitTest {
 protected:
  ConnectSpeed() {
    dir = std::filesystem::path(::testing::TempDir()) /
          ("qar-speed-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    ctx.config.sysdir = dir.string();
    ctx.config.multiline = 1;
    ctx.config.baudrate = 38400;
    ctx.config.lockbaudrate = 1;
  }
  ~ConnectSpeed() override { std::filesystem::remove_all(dir); }

  std::string readfile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::filesystem::path dir;
};

// The speed is learned only from the CONNECT line that waitforcall reads five seconds in.
// callerloggedon then opens a new view of the line and fills in the user, and the speed must
// outlast that.
TEST_F(ConnectSpeed, ACallAt38400Shows38400Everywhere) {
  clock.at(5000, "\r\nCONNECT 38400\r\n");
  waitforcall(ctx);
  ASSERT_TRUE(ctx.term.remoteonline());
  callerloggedon();
  // callerloggedon sets user.name but leaves the record's own name alone.
  ctx.user.record.name = "Ann Smith";

  ASSERT_TRUE(writelockfile(ctx));
  EXPECT_EQ(readfile(dir / "lock7.txt"), "7   Ann Smith              COM1, 38400 BAUD");

  EXPECT_EQ(menu::expandvariables(ctx, "%modembaud%", 16), "38400");

  const std::string doorsys = doorsystext(dropinfo(ctx));
  // The inner find gives the first line end and the outer one the second, so the piece compared is
  // exactly the first two lines: the port and the speed.
  EXPECT_EQ(doorsys.substr(0, doorsys.find('\n', doorsys.find('\n') + 1) + 1), "COM1:\n38400\n");

  wiretransfer(ctx);
  // Calling an unset function would throw, so the test stops here if the wiring left it empty.
  ASSERT_TRUE(ctx.transfer.modembaud);
  EXPECT_EQ(ctx.transfer.modembaud(), 38400);
}

}  // namespace
}  // namespace board::testing
