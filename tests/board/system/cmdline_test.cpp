/*
 * Feeds argument lists to parsecommandline and compares the error or the options it fills in.
 * settleport then completes irq and address for a port number, so it is called after parsing. The
 * last test covers restartarguments, which builds the argument list for a restart.
 */
#include "board/system/cmdline.h"

#include <gtest/gtest.h>

#include "board/system/lifecycle.h"

namespace board {
namespace {

struct Case {
  std::vector<std::string> args;
  // An empty text still means failure, as /? gives an error without a message.
  std::string error;  // expected message, "-" for none
};

TEST(CommandLine, ErrorsAndAcceptedArguments) {
  // The pairs mark the limits: /i:17 and /i:0 fail, while /i16 shows that the colon may be left
  // out. /n takes 1 to 9 or no number, and COM takes 1 to 99 without a leading zero.
  const Case cases[] = {
      {{"COM2", "9600", "/i:5"}, "-"},
      {{"COM2", "/i:17"}, "Invalid switch: /i:17\n"},
      {{"/i:0"}, "Invalid switch: /i:0\n"},
      {{"/i16"}, "-"},
      {{"120"}, "Invalid parameter: 120\n"},
      {{"fast"}, "Invalid parameter: fast\n"},
      {{"/x"}, "Invalid switch: /x\n"},
      {{"/?"}, ""},
      {{"-O", "-D", "-Q"}, "-"},
      {{"/b:other.ini"}, "-"},
      {{"/b:" + std::string(37, 'x')}, "Invalid switch: /b:" + std::string(37, 'x') + "\n"},
      {{"local"}, "-"},
      {{"/n"}, "-"},
      {{"/n:9"}, "-"},
      {{"/n:0"}, "Invalid switch: /n:0\n"},
      {{"/n:10"}, "Invalid switch: /n:10\n"},
      {{"/n:x"}, "Invalid switch: /n:x\n"},
      {{"com64"}, "-"},
      {{"COM99"}, "-"},
      {{"COM100"}, "Invalid parameter: COM100\n"},
      {{"COM0"}, "Invalid parameter: COM0\n"},
      {{"COM05"}, "Invalid parameter: COM05\n"},
      {{"COM"}, "Invalid parameter: COM\n"},
  };
  for (const Case& c : cases) {
    Options options;
    auto error = parsecommandline(c.args, options);
    if (c.error == "-") {
      EXPECT_FALSE(error) << c.args[0];
    } else {
      // Stops the test here, since the next line reads through error.
      ASSERT_TRUE(error) << c.args[0];
      EXPECT_EQ(error->message, c.error);
    }
  }
}

TEST(CommandLine, PortSpeedAndIrq) {
  Options options;
  ASSERT_FALSE(parsecommandline({"COM2", "9600", "/i:5"}, options));
  EXPECT_EQ(options.comport, 2);
  EXPECT_EQ(options.baudrate, 9600);
  // The irq 5 from the command line survives; the address, which was not given, is filled in from
  // the port.
  settleport(options, 2);
  EXPECT_EQ(options.irq, 5);
  EXPECT_EQ(options.portaddress, "2F8");

  Options plain;
  settleport(plain, 4);
  EXPECT_EQ(plain.irq, 3);
  EXPECT_EQ(plain.portaddress, "2E8");
}

TEST(CommandLine, ExchangeRunNamesItsPeers) {
  // Three outcomes are kept apart: /n alone gives 0, /n:3 gives 3, and without the switch netpeer
  // tests false.
  Options every, one, none;
  ASSERT_FALSE(parsecommandline({"COM2", "/n"}, every));
  EXPECT_EQ(every.netpeer, 0);
  ASSERT_FALSE(parsecommandline({"/n:3"}, one));
  EXPECT_EQ(one.netpeer, 3);
  ASSERT_FALSE(parsecommandline({"COM1"}, none));
  EXPECT_FALSE(none.netpeer);
}

TEST(CommandLine, PortsBeyondTheFourClassicOnes) {
  Options options;
  ASSERT_FALSE(parsecommandline({"com37", "38400"}, options));
  EXPECT_EQ(options.comport, 37);
  // Port 37 has no classic address, so the address stays empty while irq still gets a value.
  settleport(options, 37);
  EXPECT_EQ(options.irq, 4);
  EXPECT_EQ(options.portaddress, "");
}

TEST(CommandLine, LocalMeansOneUserWithoutPort) {
  Options options;
  ASSERT_FALSE(parsecommandline({"LOCAL"}, options));
  EXPECT_TRUE(options.local);
  EXPECT_TRUE(options.oneuser);
  EXPECT_EQ(options.comport, 0);
}

TEST(Restart, ArgumentsDropQuietAndAddItWhenVideoIsOff) {
  // Both spellings of the quiet switch are dropped, and /q is added back once at the end, so
  // repeated restarts do not pile it up.
  const std::vector<std::string> args{"qarbbs", "COM1", "/q", "-Q", "2400", "/o"};
  EXPECT_EQ(restartarguments(args, false),
            (std::vector<std::string>{"qarbbs", "COM1", "2400", "/o"}));
  EXPECT_EQ(restartarguments(args, true),
            (std::vector<std::string>{"qarbbs", "COM1", "2400", "/o", "/q"}));
}

}  // namespace
}  // namespace board
