/*
 * Tables for two functions that need no board context: parseresult, which turns one line from the
 * modem into an event, a speed and the text to show, and portspeed, which picks the port rate for
 * a modem speed. Each table row is one input with the whole result expected of it.
 */
#include "board/callwait/resultcode.h"

#include <gtest/gtest.h>

namespace board {
namespace {

struct ResultCase {
  const char* name;
  const char* line;
  ModemEvent event;
  // Zero for every event but Connect.
  std::int64_t speed;
  // Ends with a blank line after a connect, and is empty for the other events.
  const char* shown;
};

class ResultCodeTest : public ::testing::TestWithParam<ResultCase> {};

TEST_P(ResultCodeTest, ReadsTheModemLine) {
  const ResultCase& c = GetParam();
  const ModemResult result = parseresult(c.line);
  EXPECT_EQ(result.event, c.event);
  EXPECT_EQ(result.speed, c.speed);
  EXPECT_EQ(result.shown, c.shown);
}

// A speed read from the line shows as "connect at 2400 baud"; one that comes from a numeric code
// or the default of 300 shows as "2400 baud" or "300 baud". So "300" is itself a speed, while "10"
// is a code for 2400 and "250" is ignored. The first number settles the search: in "X 12 CONNECT
// 2400" the 12 ends it and the 2400 is not used. Words may be cut short, as "CONN" is, and a
// number too large for 64 bits stops at the maximum instead of wrapping.
INSTANTIATE_TEST_SUITE_P(
    Lines, ResultCodeTest,
    ::testing::Values(
        ResultCase{"VerbalConnectWithSpeed", "CONNECT 2400", ModemEvent::Connect, 2400,
                   "connect at 2400 baud\n\n"},
        ResultCase{"ConnectWithProtocol", "CONNECT 14400/ARQ", ModemEvent::Connect, 14400,
                   "connect at 14400 baud\n\n"},
        ResultCase{"AnyTextWithASpeed", "CARRIER 28800", ModemEvent::Connect, 28800,
                   "connect at 28800 baud\n\n"},
        ResultCase{"BareSpeedAboveTheCodes", "300", ModemEvent::Connect, 300,
                   "connect at 300 baud\n\n"},
        ResultCase{"NumericConnect", "10", ModemEvent::Connect, 2400, "2400 baud\n\n"},
        ResultCase{"NumericConnect1200", "15", ModemEvent::Connect, 1200, "1200 baud\n\n"},
        ResultCase{"Numeric19200", "97", ModemEvent::Connect, 19200, "19200 baud\n\n"},
        ResultCase{"ConnectAloneIs300", "CONNECT", ModemEvent::Connect, 300, "300 baud\n\n"},
        ResultCase{"NumericOneIs300", "1", ModemEvent::Connect, 300, "300 baud\n\n"},
        ResultCase{"NumericRing", "2", ModemEvent::Ring, 0, ""},
        ResultCase{"NumericNoCarrier", "3", ModemEvent::NoCarrier, 0, ""},
        ResultCase{"OtherNumericCodeIgnored", "4", ModemEvent::Ignored, 0, ""},
        ResultCase{"UnknownNumericCodeIgnored", "250", ModemEvent::Ignored, 0, ""},
        ResultCase{"Ring", "RING", ModemEvent::Ring, 0, ""},
        ResultCase{"Ringing", "RINGING", ModemEvent::Ring, 0, ""},
        ResultCase{"NoAloneIsNoCarrier", "NO", ModemEvent::NoCarrier, 0, ""},
        ResultCase{"CutOffWord", "CONN", ModemEvent::Connect, 300, "300 baud\n\n"},
        ResultCase{"NoCarrier", "NO CARRIER", ModemEvent::NoCarrier, 0, ""},
        ResultCase{"Ok", "OK", ModemEvent::Ok, 0, ""},
        ResultCase{"Busy", "BUSY", ModemEvent::Busy, 0, ""},
        ResultCase{"NoDialTone", "NO DIAL TONE", ModemEvent::NoTone, 0, ""},
        ResultCase{"SmallNumberEndsTheSpeedSearch", "X 12 CONNECT 2400", ModemEvent::Ignored, 0,
                   ""},
        ResultCase{"Noise", "ATZ", ModemEvent::Ignored, 0, ""},
        ResultCase{"Empty", "", ModemEvent::Ignored, 0, ""},
        ResultCase{"HugeNumberSaturates", "CONNECT 99999999999999999999999", ModemEvent::Connect,
                   INT64_MAX, "connect at 9223372036854775807 baud\n\n"}),
    [](const ::testing::TestParamInfo<ResultCase>& param) { return param.param.name; });

// A speed that is already a standard rate stays, and one between two rates goes up, never down, so
// the port is not slower than the modem: 12000 and 14400 give 19200, 28800 gives 38400 and 64000
// gives 115200.
TEST(PortSpeedTest, OddModemSpeedsGoUpToAStandardRate) {
  const std::pair<std::int64_t, std::int64_t> cases[] = {
      {300, 300},     {2400, 2400},    {9600, 9600},     {12000, 19200},
      {14400, 19200}, {19200, 19200},  {28800, 38400},   {38400, 38400},
      {57600, 57600}, {64000, 115200}, {115200, 115200},
  };
  for (auto [speed, port] : cases) EXPECT_EQ(portspeed(speed), port) << speed;
}

}  // namespace
}  // namespace board
