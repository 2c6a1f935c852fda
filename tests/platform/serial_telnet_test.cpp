#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "platform/callerhandoff.h"
#include "platform/serial.h"
#include "tests/platform/linepeers.h"

namespace platform {
namespace {

using namespace testing_support;

const std::string kIac = "\xff";
const std::string kWill = "\xfb", kWont = "\xfc", kDo = "\xfd";
const std::string kBinary = std::string(1, '\0'), kEcho = "\x01", kSga = "\x03";

std::unique_ptr<Port> opentelnet(int tcpport, std::string& error, const LineOptions& options = {}) {
  PortResult port = openport("telnet:127.0.0.1:" + std::to_string(tcpport), 1, 1024, options);
  if (!port) {
    error = port.failure().describe();
    return nullptr;
  }
  return std::move(port).value();
}

const std::string kBusy = LineOptions{}.busytext + "\r\n";

// Sets the modem to answer at the first ring, without echo.
void autoanswer(Port& port) {
  writeall(port, "ATE0 S0=1\r");
  ASSERT_EQ(readuntil(port, "OK\r\n"), "ATE0 S0=1\r\r\nOK\r\n");
}

struct TelnetLine : testing::Test {
  PortReservation reserved;
  int tcpport = reserved.port;
  std::unique_ptr<Port> port;
  void SetUp() override {
    std::string error;
    port = opentelnet(tcpport, error);
    ASSERT_TRUE(port) << error;
  }
  // Sends a command and reads until its result line.
  std::string command(std::string_view text, std::string_view result = "\r\n") {
    writeall(*port, text);
    return readuntil(*port, result, false);
  }
  // A call answered at the first ring, quiet echo, short guard time.
  void answeredcall(std::unique_ptr<Caller>& caller) {
    ASSERT_EQ(command("ATE0 S0=1 S12=10\r", "OK\r\n"), "ATE0 S0=1 S12=10\r\r\nOK\r\n");
    caller = std::make_unique<Caller>(tcpport);
    ASSERT_TRUE(caller->connected());
    const std::string got = readuntil(*port, "CONNECT 38400\r\n");
    ASSERT_EQ(got, "\r\nRING\r\n\r\nCONNECT 38400\r\n");
    ASSERT_TRUE(waitcarrier(*port, true));
  }
  void answersterminaltype(bool named, const TerminalType& type);
  // Agrees to binary both ways and waits until the line has seen it.
  void gobinary(Caller& caller) {
    caller.readuntil(kIac + kDo + kBinary);
    caller.send(kIac + kDo + kBinary + kIac + kWill + kBinary + "!");
    ASSERT_EQ(readuntil(*port, "!"), "!");
  }
};

struct DialogueStep {
  std::string send;
  std::string reply;
};

TEST_F(TelnetLine, AnswersTheCommandSet) {
  const DialogueStep steps[] = {
      {"ATZ\r", "ATZ\r\r\nOK\r\n"},
      {"at\r", "at\r\r\nOK\r\n"},
      {"ATE0\r", "ATE0\r\r\nOK\r\n"},
      {"AT&C1&D2 L0 M0\r", "\r\nOK\r\n"},
      {"ATX9\r", "\r\nERROR\r\n"},
      {"ATS0=300\r", "\r\nERROR\r\n"},
      {"ATS7=30S7?\r", "\r\n030\r\n\r\nOK\r\n"},
      {"AT S2 = 1\r", "\r\nOK\r\n"},
      {"ATA\r", "\r\nNO CARRIER\r\n"},
      {"ATV0\r", "0\r"},
      {"ATO\r", "3\r"},
      {"ATK\r", "4\r"},
      {"ATX0V1\r", "\r\nOK\r\n"},
      {"AT" + std::string(300, 'E') + "\r", "\r\nERROR\r\n"},
      {"ATZ\r", "\r\nOK\r\n"},
      {"AT\r", "AT\r\r\nOK\r\n"},
  };
  for (const DialogueStep& step : steps)
    EXPECT_EQ(command(step.send, step.reply), step.reply) << step.send;
}

TEST_F(TelnetLine, QuietModeGivesNoResult) {
  writeall(*port, "ATE0Q1\r");
  writeall(*port, "ATQ0\r");
  EXPECT_EQ(readuntil(*port, "OK\r\n", false), "ATE0Q1\r\r\nOK\r\n");
}

TEST_F(TelnetLine, AutoAnswerRingsThenConnects) {
  std::unique_ptr<Caller> call;
  answeredcall(call);
  Caller& caller = *call;
  EXPECT_FALSE(port->ring());
  // The answering side offers echo and suppress-go-ahead.
  EXPECT_NE(caller.readuntil(kIac + kWill + kSga).find(kIac + kWill + kEcho), std::string::npos);
  caller.hangup();
  EXPECT_EQ(readuntil(*port, "NO CARRIER\r\n"), "\r\nNO CARRIER\r\n");
  EXPECT_FALSE(port->carrier());
}

TEST_F(TelnetLine, RingsUntilAnswered) {
  ASSERT_EQ(command("ATE0V0\r", "\r0\r"), "ATE0V0\r0\r");
  Caller caller(tcpport);
  EXPECT_EQ(readuntil(*port, "2\r"), "2\r");
  EXPECT_TRUE(port->ring());
  EXPECT_FALSE(port->carrier());
  EXPECT_EQ(command("ATA\r", "\r"), "97\r");  // the fastest code there is
  EXPECT_TRUE(waitcarrier(*port, true));
  EXPECT_FALSE(port->ring());
}

TEST_F(TelnetLine, EscapeAfterGuardTimeReturnsToCommandMode) {
  std::unique_ptr<Caller> call;
  answeredcall(call);
  Caller& caller = *call;
  gobinary(caller);
  writeall(*port, "data");
  ASSERT_NE(caller.readuntil("data").find("data"), std::string::npos);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  writeall(*port, "+++");
  EXPECT_EQ(readuntil(*port, "OK\r\n"), "\r\nOK\r\n");
  EXPECT_TRUE(port->carrier());
  EXPECT_EQ(command("ATO\r", "CONNECT 38400\r\n"), "\r\nCONNECT 38400\r\n");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  writeall(*port, "+++");
  ASSERT_EQ(readuntil(*port, "OK\r\n"), "\r\nOK\r\n");
  EXPECT_EQ(command("ATH\r", "OK\r\n"), "\r\nOK\r\n");
  EXPECT_TRUE(caller.waitclosed());
  EXPECT_FALSE(port->carrier());
  // The escape never reached the caller.
  EXPECT_EQ(caller.received().find("+++"), std::string::npos);
}

TEST_F(TelnetLine, EscapeCharactersInsideDataAreData) {
  std::unique_ptr<Caller> call;
  answeredcall(call);
  Caller& caller = *call;
  gobinary(caller);
  writeall(*port, "a+++b");
  EXPECT_NE(caller.readuntil("a+++b").find("a+++b"), std::string::npos);
  EXPECT_EQ(port->rxwaiting(), 0u);
}

// A text far larger than the socket holds, written while the caller does not
// read yet: what the host refuses waits, and every byte arrives once, in order.
TEST_F(TelnetLine, LongTextToASlowCallerArrivesWhole) {
  std::unique_ptr<Caller> call;
  answeredcall(call);
  Caller& caller = *call;
  gobinary(caller);
  std::string text, framed;
  for (int i = 0; text.size() < (2u << 20); ++i) {
    const std::string piece =
        std::to_string(i) + (i % 7 == 0 ? "+++" : " ") + (i % 11 == 0 ? "\xff" : "") + "\r\n";
    text += piece;
  }
  for (char c : text) framed += c == '\xff' ? std::string("\xff\xff") : std::string(1, c);
  std::thread writer([&] { writeall(*port, text + "#"); });
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  caller.received().clear();
  const std::string got = caller.readuntil(framed + "#", 20'000);
  writer.join();
  EXPECT_TRUE(got.size() == framed.size() + 1 && got == framed + "#");
  EXPECT_TRUE(port->drain(kPatienceMs));
}

TEST_F(TelnetLine, DtrDropHangsUp) {
  std::unique_ptr<Caller> call;
  answeredcall(call);
  Caller& caller = *call;
  port->setdtr(false);
  port->setdtr(true);  // however short the drop
  EXPECT_TRUE(caller.waitclosed());
  EXPECT_TRUE(waitcarrier(*port, false));
}

// A door borrows the call: it reads and writes the connection itself (blocking),
// the line takes no other caller meanwhile, and afterwards the same call
// carries on in data mode.
TEST_F(TelnetLine, LentCallComesBackOnline) {
  std::unique_ptr<Caller> call;
  answeredcall(call);
  Caller& caller = *call;
  const LentLine lent = port->lend();
  ASSERT_GE(lent.fd, 0);
  EXPECT_TRUE(lent.telnet);
  EXPECT_EQ(::fcntl(lent.fd, F_GETFL) & O_NONBLOCK, 0);
  ASSERT_EQ(::write(lent.fd, "door", 4), 4);
  EXPECT_NE(caller.readuntil("door").find("door"), std::string::npos);
  caller.send("x");
  char got = 0;
  EXPECT_EQ(::read(lent.fd, &got, 1), 1);
  EXPECT_EQ(got, 'x');
  Caller second(tcpport);
  EXPECT_FALSE(second.connected());
  port->takeback();
  EXPECT_NE(::fcntl(lent.fd, F_GETFL) & O_NONBLOCK, 0);
  EXPECT_TRUE(port->carrier());
  writeall(*port, "back");
  EXPECT_NE(caller.readuntil("back").find("back"), std::string::npos);
  caller.send("y");
  EXPECT_EQ(readuntil(*port, "y"), "y");
}

// The only node of the address keeps listening through its call, so a
// second caller is kept a moment in case a node gets ready, then hears why.
TEST_F(TelnetLine, SecondCallerHearsTheBusyLineWhileACallIsUp) {
  std::unique_ptr<Caller> call;
  answeredcall(call);
  Caller second(tcpport);
  ASSERT_TRUE(second.connected());
  EXPECT_TRUE(second.waitclosed(6000));
  EXPECT_EQ(second.received(), kBusy);
  EXPECT_EQ(readuntil(*port, "RING", true, 100), "");
}

TEST_F(TelnetLine, BinaryBytesPassUnchangedBothWays) {
  std::unique_ptr<Caller> call;
  answeredcall(call);
  Caller& caller = *call;
  gobinary(caller);
  const std::string payload = std::string("\xff\r\n\0\r\x01", 6);
  caller.send("\xff\xff\r\n" + std::string(1, '\0') + "\r\x01");
  EXPECT_EQ(readuntil(*port, payload), payload);
  caller.received().clear();
  writeall(*port, payload + "#");
  EXPECT_EQ(caller.readuntil("#"), "\xff\xff\r\n" + std::string(1, '\0') + "\r\x01#");
  // Long runs of 0xFF (a binary file) are doubled whole, across any block.
  caller.received().clear();
  writeall(*port, std::string(1001, '\xff') + "x" + std::string(3, '\xff') + "#");
  EXPECT_EQ(caller.readuntil("#"), std::string(2002, '\xff') + "x" + std::string(6, '\xff') + "#");
}

TEST_F(TelnetLine, OutsideBinaryModeCrNulIsCr) {
  std::unique_ptr<Caller> call;
  answeredcall(call);
  Caller& caller = *call;
  caller.send(std::string("a\r\0b", 4));
  EXPECT_EQ(readuntil(*port, "b"), "a\rb");
  // And the other way: a lone CR goes out as CR NUL, CR LF as it is.
  caller.readuntil(kIac + kWill + kSga);
  writeall(*port, "x\ry\r\nz\r\r#");
  const std::string got = caller.readuntil("#");
  EXPECT_EQ(got.substr(got.find('x')), std::string("x\r\0y\r\nz\r\0\r\0#", 12));
}

TEST_F(TelnetLine, AnswersOptionRequests) {
  std::unique_ptr<Caller> call;
  answeredcall(call);
  Caller& caller = *call;
  caller.readuntil(kIac + kDo + kBinary);
  caller.received().clear();
  const std::string linemode = "\x22", ttype = "\x18";
  caller.send(kIac + kDo + linemode + kIac + kWill + ttype);
  EXPECT_NE(caller.readuntil(kIac + kWont + linemode).find(kIac + kWont + linemode),
            std::string::npos);
  const std::string sendttype = kIac + "\xfa" + ttype + "\x01" + kIac + "\xf0";
  EXPECT_NE(caller.readuntil(sendttype).find(sendttype), std::string::npos);
}

// Until the client answers the question for its terminal type the line says
// so; then it gives the name, or none for a client that refuses.
void TelnetLine::answersterminaltype(bool named, const TerminalType& type) {
  const std::string ttype = "\x18", sb = "\xfa", se = "\xf0";
  std::unique_ptr<Caller> call;
  answeredcall(call);
  Caller& caller = *call;
  caller.readuntil(kIac + kDo + ttype);
  EXPECT_EQ(port->terminaltype(), (TerminalType{"", false}));
  if (named) {
    caller.send(kIac + kWill + ttype);
    caller.readuntil(kIac + sb + ttype + "\x01" + kIac + se);
    caller.send(kIac + sb + ttype + std::string(1, '\0') + type.name + kIac + se + "!");
  } else {
    caller.send(kIac + kWont + ttype + "!");
  }
  ASSERT_EQ(readuntil(*port, "!"), "!");
  EXPECT_EQ(port->terminaltype(), type);
}

TEST_F(TelnetLine, TerminalTypeNamedByTheClient) {
  answersterminaltype(true, {"XTERM-256COLOR", true});
}

TEST_F(TelnetLine, TerminalTypeRefusedByTheClient) {
  answersterminaltype(false, {"", true});
}

// A resize with no key after it (the caller is in a door) still reaches the board.
TEST_F(TelnetLine, WindowSizeWithNothingAfterIt) {
  std::unique_ptr<Caller> call;
  answeredcall(call);
  const auto waitwindow = [&](WindowSize want) {
    const std::int64_t end = nowms() + kPatienceMs;
    while (port->windowsize() != want && nowms() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return port->windowsize();
  };
  const std::string naws = kIac + "\xfa\x1f";
  const std::string end = kIac + "\xf0";
  call->send(kIac + kWill + "\x1f" + naws + std::string("\x00\x64\x00\x28", 4) + end);
  EXPECT_EQ(waitwindow({100, 40}), (WindowSize{100, 40}));
  call->send(naws + std::string("\x00\x84\x00\x32", 4) + end);
  EXPECT_EQ(waitwindow({132, 50}), (WindowSize{132, 50}));
}

TEST_F(TelnetLine, ClosedLineTakesNoCallers) {
  port->close();
  EXPECT_EQ(port->waitfd(), -1);
  EXPECT_FALSE(port->carrier());
  Caller caller(tcpport);
  EXPECT_FALSE(caller.connected());
  EXPECT_EQ(caller.error(), ECONNREFUSED);
}

TEST(TelnetNodes, ShareOnePortAndSayBusyWhenAllAreBusy) {
  PortReservation reserved;
  const int tcpport = reserved.port;
  std::string error;
  auto first = opentelnet(tcpport, error);
  auto second = opentelnet(tcpport, error);
  ASSERT_TRUE(first && second) << error;
  // Each caller rings at one node before the next one calls.
  auto ringat = [&](Port& a, Port& b) {
    const std::int64_t end = nowms() + kPatienceMs;
    while (nowms() < end) {
      if (a.rxwaiting() > 0 || b.rxwaiting() > 0) break;
      pollfd p[2] = {{a.waitfd(), POLLIN, 0}, {b.waitfd(), POLLIN, 0}};
      ::poll(p, 2, 100);
    }
    return a.rxwaiting() > 0 ? 0 : b.rxwaiting() > 0 ? 1 : -1;
  };
  Caller one(tcpport);
  const int rung = ringat(*first, *second);
  ASSERT_GE(rung, 0);
  Port& busy = rung == 0 ? *first : *second;
  Port& idle = rung == 0 ? *second : *first;
  EXPECT_NE(readuntil(busy, "RING\r\n").find("RING"), std::string::npos);
  Caller two(tcpport);
  EXPECT_TRUE(two.connected());
  EXPECT_NE(readuntil(idle, "RING\r\n").find("RING"), std::string::npos);
  Caller three(tcpport);
  ASSERT_TRUE(three.connected());
  EXPECT_TRUE(three.waitclosed(6000));
  EXPECT_EQ(three.received(), kBusy);
}

// A node the program has not set answering takes nobody from the kernel.
TEST(TelnetNodes, LineTakesCallersOnlyWhileAnswering) {
  PortReservation reserved;
  std::string error;
  LineOptions later;
  later.answeratopen = false;
  auto node = opentelnet(reserved.port, error, later);
  ASSERT_TRUE(node) << error;
  autoanswer(*node);
  Caller early(reserved.port);
  EXPECT_FALSE(early.connected());
  node->setanswering(true);
  std::unique_ptr<Caller> caller;
  for (const std::int64_t end = nowms() + kPatienceMs; nowms() < end;) {
    caller = std::make_unique<Caller>(reserved.port);
    if (caller->connected()) break;
    ::poll(nullptr, 0, 5);
  }
  ASSERT_TRUE(caller->connected());
  EXPECT_EQ(readuntil(*node, "CONNECT 38400\r\n"), "\r\nRING\r\n\r\nCONNECT 38400\r\n");
}

// A caller held while the program was between two waits rings once it answers again.
TEST(TelnetNodes, CallerHeldWhileNotAnsweringRingsWhenAnsweringResumes) {
  PortReservation reserved;
  std::string error;
  auto node = opentelnet(reserved.port, error);
  ASSERT_TRUE(node) << error;
  autoanswer(*node);
  node->setanswering(false);
  Caller caller(reserved.port);
  ASSERT_TRUE(caller.connected());
  // Even a modem reset does not turn the waiting caller away.
  writeall(*node, "ATZ\r");
  EXPECT_EQ(readuntil(*node, "OK\r\n"), "\r\nOK\r\n");
  EXPECT_EQ(readuntil(*node, "RING", true, 200), "");
  autoanswer(*node);
  node->setanswering(true);
  EXPECT_EQ(readuntil(*node, "CONNECT 38400\r\n"), "\r\nRING\r\n\r\nCONNECT 38400\r\n");
}

// The busy node that kept listening hands a caller to the node that gets
// ready, and a node that closes hands on the caller it was ringing.
TEST(TelnetNodes, CallersGoOnToTheNodeThatIsReady) {
  PortReservation reserved;
  std::string error;
  LineOptions later;
  later.answeratopen = false;
  auto first = opentelnet(reserved.port, error);
  auto second = opentelnet(reserved.port, error, later);
  ASSERT_TRUE(first && second) << error;
  writeall(*first, "ATE0\r");  // rings without answering
  ASSERT_EQ(readuntil(*first, "OK\r\n"), "ATE0\r\r\nOK\r\n");
  autoanswer(*second);

  Caller one(reserved.port);
  ASSERT_TRUE(one.connected());
  EXPECT_EQ(readuntil(*first, "RING\r\n"), "\r\nRING\r\n");
  Caller two(reserved.port);  // only the first node listens: it keeps this one
  ASSERT_TRUE(two.connected());
  second->setanswering(true);
  EXPECT_EQ(readuntil(*second, "CONNECT 38400\r\n"), "\r\nRING\r\n\r\nCONNECT 38400\r\n");
  two.send("from two");
  EXPECT_EQ(readuntil(*second, "from two"), "from two");

  // The second node is busy now; a third node waits for calls.
  auto third = opentelnet(reserved.port, error);
  ASSERT_TRUE(third) << error;
  autoanswer(*third);
  const HostPort address{"127.0.0.1", reserved.port};
  for (const std::int64_t end = nowms() + kPatienceMs; !anydeskopen(address) && nowms() < end;)
    ::poll(nullptr, 0, 1);
  first->close();
  EXPECT_EQ(readuntil(*third, "CONNECT 38400\r\n"), "\r\nRING\r\n\r\nCONNECT 38400\r\n");
  one.send("from one");
  EXPECT_EQ(readuntil(*third, "from one"), "from one");
}

// The only node of an address starting itself again keeps the callers that
// came meanwhile: its next program answers them once it is ready.
TEST(TelnetNodes, CallersWaitForTheOnlyNodeThroughItsRestart) {
  PortReservation reserved;
  std::string error;
  auto before = opentelnet(reserved.port, error);
  ASSERT_TRUE(before) << error;
  autoanswer(*before);
  Caller first(reserved.port);
  ASSERT_EQ(readuntil(*before, "CONNECT 38400\r\n"), "\r\nRING\r\n\r\nCONNECT 38400\r\n");
  before->setanswering(false);  // as the program does through the call and its end
  Caller held(reserved.port);   // arrives while the call is up
  ASSERT_TRUE(held.connected());
  first.hangup();
  ASSERT_TRUE(waitcarrier(*before, false));
  before->closeforrestart();
  Caller queued(reserved.port);  // arrives while no program runs the line
  ASSERT_TRUE(queued.connected());

  LineOptions later;
  later.answeratopen = false;
  auto after = opentelnet(reserved.port, error, later);
  ASSERT_TRUE(after) << error;
  EXPECT_EQ(std::getenv(("QAR_TELNET_" + std::to_string(reserved.port)).c_str()), nullptr);
  autoanswer(*after);
  after->setanswering(true);
  EXPECT_EQ(readuntil(*after, "CONNECT 38400\r\n"), "\r\nRING\r\n\r\nCONNECT 38400\r\n");
  held.send("held");
  EXPECT_EQ(readuntil(*after, "held"), "held");
  EXPECT_EQ(held.received().find("busy"), std::string::npos);
  // The second caller rings once the first call ends.
  after->setdtr(false);
  ASSERT_TRUE(waitcarrier(*after, false));
  after->setdtr(true);
  EXPECT_NE(readuntil(*after, "CONNECT 38400\r\n").find("CONNECT 38400"), std::string::npos);
  queued.send("queued");
  EXPECT_EQ(readuntil(*after, "queued"), "queued");
}

TEST(TelnetCallers, SilentCallerIsHungUpAfterTheLimit) {
  PortReservation reserved;
  std::string error;
  LineOptions shortlimit;
  shortlimit.silencelimitms = 300;
  auto node = opentelnet(reserved.port, error, shortlimit);
  ASSERT_TRUE(node) << error;
  autoanswer(*node);
  Caller silent(reserved.port);
  ASSERT_EQ(readuntil(*node, "CONNECT 38400\r\n"), "\r\nRING\r\n\r\nCONNECT 38400\r\n");
  const std::int64_t answered = nowms();
  EXPECT_EQ(readuntil(*node, "NO CARRIER\r\n"), "\r\nNO CARRIER\r\n");
  EXPECT_GE(nowms() - answered, 250);
  EXPECT_FALSE(node->carrier());
  EXPECT_TRUE(silent.waitclosed());

  // One byte, even a telnet answer, and the limit no longer applies.
  Caller talking(reserved.port);
  ASSERT_EQ(readuntil(*node, "CONNECT 38400\r\n"), "\r\nRING\r\n\r\nCONNECT 38400\r\n");
  talking.send(kIac + kWont + kEcho);
  EXPECT_EQ(readuntil(*node, "NO CARRIER", true, 700), "");
  EXPECT_TRUE(node->carrier());
}

TEST(TelnetCallers, CallsFromOneAddressAreCapped) {
  PortReservation reserved;
  std::string error;
  LineOptions capped;
  capped.peraddresscap = 1;
  capped.busytext = "Too many calls from your address.";
  auto first = opentelnet(reserved.port, error, capped);
  auto second = opentelnet(reserved.port, error, capped);
  ASSERT_TRUE(first && second) << error;
  autoanswer(*first);
  autoanswer(*second);
  Caller one(reserved.port);
  ASSERT_TRUE(one.connected());
  ASSERT_NE(one.readuntil(kIac + kWill + kEcho).find(kIac + kWill + kEcho), std::string::npos);
  Caller two(reserved.port);  // a node is free, but the address has its call
  ASSERT_TRUE(two.connected());
  EXPECT_TRUE(two.waitclosed());
  EXPECT_EQ(two.received(), "Too many calls from your address.\r\n");
}

TEST(TelnetDial, TwoLinesCallEachOther) {
  PortReservation reservedfora, reservedforb;
  const int portofa = reservedfora.port, portofb = reservedforb.port;
  std::string error;
  auto a = opentelnet(portofa, error);
  auto b = opentelnet(portofb, error);
  ASSERT_TRUE(a && b) << error;
  writeall(*b, "ATE0S0=1\r");
  ASSERT_EQ(readuntil(*b, "OK\r\n"), "ATE0S0=1\r\r\nOK\r\n");
  writeall(*a, "ATE0\r");
  ASSERT_EQ(readuntil(*a, "OK\r\n"), "ATE0\r\r\nOK\r\n");
  // A board ends its dial command with CR LF; the line feed is no key that aborts the dial.
  writeall(*a, "ATDT127.0.0.1:" + std::to_string(portofb) + "\r\n");
  EXPECT_EQ(readuntil(*a, "CONNECT 38400\r\n"), "\r\nCONNECT 38400\r\n");
  EXPECT_EQ(readuntil(*b, "CONNECT 38400\r\n"), "\r\nRING\r\n\r\nCONNECT 38400\r\n");
  writeall(*a, "\xff hello b");
  EXPECT_EQ(readuntil(*b, "hello b"), "\xff hello b");
  writeall(*b, "hello a\r\n");
  EXPECT_EQ(readuntil(*a, "hello a\r\n"), "hello a\r\n");
  // Neither side's answers wait for the other's delayed ACK.
  for (Port* side : {a.get(), b.get()}) {
    const LentLine lent = side->lend();
    ASSERT_GE(lent.fd, 0);
    int nodelay = 0;
    socklen_t size = sizeof nodelay;
    ASSERT_EQ(::getsockopt(lent.fd, IPPROTO_TCP, TCP_NODELAY, &nodelay, &size), 0);
    EXPECT_NE(nodelay, 0);
    side->takeback();
  }
}

TEST(TelnetDial, RefusedCallIsBusy) {
  PortReservation nobody, own;
  std::string error;
  auto a = opentelnet(own.port, error);
  ASSERT_TRUE(a) << error;
  writeall(*a, "ATE0D127.0.0.1:" + std::to_string(nobody.port) + "\r");
  EXPECT_EQ(readuntil(*a, "BUSY\r\n"),
            "ATE0D127.0.0.1:" + std::to_string(nobody.port) + "\r\r\nBUSY\r\n");
}

std::size_t opendescriptors() {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
    ++count;
  return count;
}

// Listener, dialled call, answered call, refused dial and a caller still
// ringing when the line closes: every socket is closed with its line.
TEST(TelnetDescriptors, ClosedLinesLeaveNoSocketOpen) {
  PortReservation reservedfora, reservedforb, nobody;
  const std::size_t before = opendescriptors();
  {
    std::string error;
    auto a = opentelnet(reservedfora.port, error);
    auto b = opentelnet(reservedforb.port, error);
    ASSERT_TRUE(a && b) << error;
    writeall(*a, "ATE0D127.0.0.1:" + std::to_string(nobody.port) + "\r");
    ASSERT_NE(readuntil(*a, "BUSY\r\n").find("BUSY"), std::string::npos);
    writeall(*b, "ATE0S0=1\r");
    ASSERT_NE(readuntil(*b, "OK\r\n").find("OK"), std::string::npos);
    writeall(*a, "ATD127.0.0.1:" + std::to_string(reservedforb.port) + "\r");
    ASSERT_EQ(readuntil(*a, "CONNECT 38400\r\n"), "\r\nCONNECT 38400\r\n");
    ASSERT_EQ(readuntil(*b, "CONNECT 38400\r\n"), "\r\nRING\r\n\r\nCONNECT 38400\r\n");
    a->setdtr(false);
    ASSERT_TRUE(waitcarrier(*b, false));
    b->setdtr(true);
    writeall(*b, "ATS0=0\r");
    ASSERT_NE(readuntil(*b, "OK\r\n").find("OK"), std::string::npos);
    Caller ringing(reservedforb.port);
    ASSERT_TRUE(ringing.connected());
    ASSERT_NE(readuntil(*b, "RING\r\n").find("RING"), std::string::npos);
  }
  EXPECT_EQ(opendescriptors(), before);
}

}  // namespace
}  // namespace platform
