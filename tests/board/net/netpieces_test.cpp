// The exchange's small pieces: the NetPeer lines, the command reader, the
// room argument, and the cap that cancels a transfer.
#include <gtest/gtest.h>

#include "board/net/cappedlink.h"
#include "board/net/netline.h"
#include "board/net/netpeers.h"
#include "board/net/netserve.h"
#include "board/systemfiles/boarddata.h"
#include "tests/support/xmodemscriptlink.h"

namespace board::net {
namespace {

// Exercises the parts an exchange is built from, each on its own: configuration lines parsed into
// peers, command lines read from a scripted link, room numbers taken from commands, positions in
// the message ring, and a byte cap on a transfer. The link's clock is virtual and counts
// milliseconds, so timeouts are checked exactly and without real waiting.
TEST(NetPeers, Lines) {
  auto answering = parsenetpeer("5");
  ASSERT_TRUE(answering);
  EXPECT_EQ(answering->account, 5);
  EXPECT_TRUE(answering->address.empty());

  // Blanks around a field are dropped, but the one inside the password stays. The last two fields
  // list the rooms to send and to fetch, as local:remote pairs separated by blanks.
  auto calling = parsenetpeer(" 5, 127.0.0.1:2324 , 3, se cret, 1 2:7, 9:12 ");
  ASSERT_TRUE(calling) << calling.failure().describe();
  EXPECT_EQ(calling->address, "127.0.0.1:2324");
  EXPECT_EQ(calling->remoteaccount, 3);
  EXPECT_EQ(calling->password, "se cret");
  ASSERT_EQ(calling->send.size(), 2u);
  EXPECT_EQ(calling->send[1].local, RoomNumber{2});
  EXPECT_EQ(calling->send[1].remote, 7);
  ASSERT_EQ(calling->fetch.size(), 1u);
  EXPECT_EQ(calling->fetch[0].remote, 12);

  // An account alone is complete, but once an address follows, the remote account and password are
  // required as well. Accounts start at 1 and 32768 is already too large; room 190 and remote room
  // 0 are refused, and so is a third room list.
  for (const char* wrong :
       {"", "0", "32768", "x", "5, host", "5, host, 0, pw", "5, host, 3, pw, 190",
        "5, host, 3, pw, 1:0", "5, host, 3, pw, 1, 2, 3", "5, , 3, pw"})
    EXPECT_FALSE(parsenetpeer(wrong)) << wrong;
}

TEST(NetPeers, OnlyListedAccountsArePeers) {
  Config config;
  config.netpeer[0] = "5";
  config.netpeer[3] = "8, 127.0.0.1:1, 2, pw";
  // The account is readable, but the line as a whole does not parse, so 9 is no peer. The empty
  // entries before 8 do not stop the search.
  config.netpeer[4] = "9, broken";
  EXPECT_TRUE(ispeeraccount(config, 5));
  EXPECT_TRUE(ispeeraccount(config, 8));
  EXPECT_FALSE(ispeeraccount(config, 9));
  EXPECT_FALSE(ispeeraccount(config, 1));
}

TEST(NetLineRead, CommandLines) {
  using namespace std::string_literals;
  struct Case {
    std::string incoming;
    LineRead result;
    const char* line;
  };
  // Stripping the top bit turns 0xE5 into 0x65, the letter e. The s suffix keeps the text after
  // the NUL, which a plain literal would lose. On Full and Timeout the characters read so far are
  // still handed back.
  const Case cases[] = {
      {"download 3\r", LineRead::Complete, "download 3"},
      {"down\nload\r\n", LineRead::Complete, "download"},    // line feeds are ignored
      {"exiz\bt\r", LineRead::Complete, "exit"},             // Backspace takes one back
      {"\xE5xit\r", LineRead::Complete, "exit"},             // top bits are stripped
      {"ex\0it\r"s, LineRead::Complete, "exit"},             // a NUL is no data
      {"0123456789abcdef", LineRead::Full, "0123456789ab"},  // the buffer's size ends it
      {"exit", LineRead::Timeout, "exit"},                   // no CR in time
  };
  for (const Case& c : cases) {
    // A new link for each case keeps unread bytes, such as the cdef after a full buffer, out of
    // the next one.
    xmodemtest::ScriptedLink link;
    link.send(c.incoming);
    NetLine line(link);
    std::string got;
    EXPECT_EQ(line.readline(got, 12, 20), c.result) << c.incoming;
    EXPECT_EQ(got, c.line) << c.incoming;
    EXPECT_TRUE(link.written.empty()) << "nothing is echoed";
  }
}

TEST(NetLineRead, TimeoutsInSecondsAndMilliseconds) {
  xmodemtest::ScriptedLink link;
  NetLine line(link);
  std::string got;
  EXPECT_EQ(line.readline(got, 80, 20), LineRead::Timeout);
  EXPECT_EQ(link.now, 20000);
  // A negative timeout is in milliseconds, a positive one in seconds, so the clock goes from 20000
  // to 20200.
  EXPECT_EQ(line.readline(got, 80, -200), LineRead::Timeout);
  EXPECT_EQ(link.now, 20200);
  link.send("noise\rmore\rerror no access\r");
  // The lines before the match are read and dropped, and got ends up with the whole matching line.
  EXPECT_TRUE(line.waitfor(got, 80, 1, "error"));
  EXPECT_EQ(got, "error no access");
}

TEST(NetLineRead, APromptCountsWithoutItsLineEnd) {
  xmodemtest::ScriptedLink link;
  NetLine line(link);
  std::string got;
  link.send("Welcome\r\n\r\nEnter your name or account number: ");
  EXPECT_TRUE(line.waitforprompt(got, 80, 15, "Enter your name"));
  EXPECT_EQ(link.now, 0) << "the prompt is not waited out";
  // waitfor, for command lines, still wants the CR.
  link.send("Enter your name: ");
  EXPECT_FALSE(line.waitfor(got, 80, 3, "Enter your name"));
  // Words elsewhere in a line are no prompt.
  link.send("\rPlease Enter your name: ");
  EXPECT_FALSE(line.waitforprompt(got, 80, 3, "Enter your name"));
  // Both failed waits ran their full three seconds.
  EXPECT_EQ(link.now, 6000);
}

// The second argument is the length of the command word, where the search for a number begins. A
// missing number gives 0, and negative or clamped values come back as they are, so the caller has
// to check the range.
TEST(NetRoomArgument, Numbers) {
  EXPECT_EQ(roomargument("download 12", 8), 12);
  EXPECT_EQ(roomargument("download   7x", 8), 7);
  EXPECT_EQ(roomargument("download", 8), 0);
  EXPECT_EQ(roomargument("downloadx", 8), 0);
  EXPECT_EQ(roomargument("upload -5", 6), -5);
  EXPECT_EQ(roomargument("upload 99999999999999999999", 6), INT32_MAX);
}

TEST(NetMarks, SlotsOfTheRing) {
  MessageList list;
  list.msgstackbottom = 4090;
  list.msgstacktop = 6;  // twelve entries across the ring's end
  // Slots 4090 to 4095 and 0 to 5 are filled; the top, 6, is one past the newest. Odd message
  // numbers fall in room 1, even ones in room 2.
  for (int i = 0; i < 12; ++i)
    list.slots[static_cast<std::size_t>((4090 + i) & kSlotMask)] =
        MessageEntry{3, MessageNumber{static_cast<std::int16_t>(i + 1)}, RoomNumber{1 + i % 2}, 1};
  EXPECT_EQ(markslot(list, 4094), 4094);
  EXPECT_EQ(markslot(list, 6), 6);       // at the top: nothing new
  EXPECT_EQ(markslot(list, 100), 4090);  // outside the list: from the oldest
  // The end slot is excluded. Stopping at 2 leaves slots 4090 to 1, messages 1 to 8, so room 2
  // gives 8; an empty range gives 0.
  EXPECT_EQ(lastbefore(list, RoomNumber{1}, 4090, 6), MessageNumber{11});
  EXPECT_EQ(lastbefore(list, RoomNumber{2}, 4090, 2),
            MessageNumber{8});  // only what was there when the exchange began
  EXPECT_EQ(lastbefore(list, RoomNumber{1}, 6, 6), MessageNumber{0});
}

TEST(NetCap, ATransferPastTheCapIsCancelled) {
  xmodemtest::ScriptedLink link;
  link.send("abcdef");
  CappedLink capped(link, 4);
  for (char c : std::string("abcd")) EXPECT_EQ(capped.readbyte(10), c);
  EXPECT_FALSE(capped.over());
  // Reaching the cap exactly is allowed. The fifth read returns CAN, XMODEM's cancel byte, in
  // place of the e.
  EXPECT_EQ(capped.readbyte(10), 0x18);
  EXPECT_TRUE(capped.over());
}

}  // namespace
}  // namespace board::net
