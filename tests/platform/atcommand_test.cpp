/*
 * Feeds command lines to the modem's parser and checks the result, the action left for the caller
 * to carry out and the dial target. Settings live in a struct that the caller owns and passes in
 * again, so one line's changes carry over to the next. The same struct then decides how a result
 * is worded for the terminal.
 */
#include "platform/atcommand.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

struct CommandCase {
  const char* line;
  ModemResult result;
  ModemAction action;
  const char* dialtarget;
};

TEST(AtCommand, ResultsAndActions) {
  // A line that does not start with AT gets no result at all, not an error. An answer command ends
  // the line, so the words after "ATH A" do no harm and Answer replaces the hangup. An error drops
  // the action: ATHJ asks for none although its H was valid. Register values stop at 255, and the
  // twenty-digit one must fail too instead of wrapping round. In "ATDtelnet.example:23" the small
  // t belongs to the name and is kept.
  const CommandCase cases[] = {
      {"AT", ModemResult::Ok, ModemAction::None, ""},
      {"at", ModemResult::Ok, ModemAction::None, ""},
      {"  AT  ", ModemResult::Ok, ModemAction::None, ""},
      {"hello", ModemResult::None, ModemAction::None, ""},
      {"A", ModemResult::None, ModemAction::None, ""},
      {"ATA", ModemResult::Ok, ModemAction::Answer, ""},
      {"ATH", ModemResult::Ok, ModemAction::Hangup, ""},
      {"ATH0", ModemResult::Ok, ModemAction::Hangup, ""},
      {"ATH2", ModemResult::Error, ModemAction::None, ""},
      {"AT S0=0 H0", ModemResult::Ok, ModemAction::Hangup, ""},
      {"ATO", ModemResult::Ok, ModemAction::Online, ""},
      {"ATZ", ModemResult::Ok, ModemAction::Reset, ""},
      {"ATDT127.0.0.1:2323", ModemResult::Ok, ModemAction::Dial, "127.0.0.1:2323"},
      {"ATDP 10.0.0.2:23", ModemResult::Ok, ModemAction::Dial, "10.0.0.2:23"},
      {"ATD bbs.example:23", ModemResult::Ok, ModemAction::Dial, "bbs.example:23"},
      {"ATDtelnet.example:23", ModemResult::Ok, ModemAction::Dial, "telnet.example:23"},
      {"ATD", ModemResult::Error, ModemAction::None, ""},
      {"AT&C1&D2&K0", ModemResult::Ok, ModemAction::None, ""},
      {"AT&", ModemResult::Error, ModemAction::None, ""},
      {"ATM1L2", ModemResult::Ok, ModemAction::None, ""},
      {"ATX5", ModemResult::Error, ModemAction::None, ""},
      {"ATE2", ModemResult::Error, ModemAction::None, ""},
      {"ATS100=1", ModemResult::Error, ModemAction::None, ""},
      {"ATS0=256", ModemResult::Error, ModemAction::None, ""},
      {"ATS0=99999999999999999999", ModemResult::Error, ModemAction::None, ""},
      {"ATJ", ModemResult::Error, ModemAction::None, ""},
      {"ATH A and anything", ModemResult::Ok, ModemAction::Answer, ""},
      {"ATHJ", ModemResult::Error, ModemAction::None, ""},
  };
  for (const CommandCase& c : cases) {
    // Fresh settings for each row keep one command line from affecting the next.
    ModemSettings settings;
    const AtOutcome outcome = runatcommand(c.line, settings);
    EXPECT_EQ(outcome.result, c.result) << c.line;
    EXPECT_EQ(outcome.action, c.action) << c.line;
    EXPECT_EQ(outcome.dialtarget, c.dialtarget) << c.line;
  }
}

TEST(AtCommand, SettingsChange) {
  ModemSettings settings;
  // Six settings in one line without blanks: each command's number ends where the next letter
  // begins.
  EXPECT_EQ(runatcommand("ATE0V0Q1X0S0=2S2=1", settings).result, ModemResult::Ok);
  EXPECT_FALSE(settings.echo);
  EXPECT_FALSE(settings.verbal);
  EXPECT_TRUE(settings.quiet);
  EXPECT_EQ(settings.resultset, 0);
  EXPECT_EQ(settings.sregisters[kAutoAnswer], 2);
  EXPECT_EQ(settings.sregisters[kEscapeChar], 1);
  // A register query answers with three digits, so the 2 set above reads 002.
  EXPECT_EQ(runatcommand("ATS0?", settings).info, "002");
  // The reset works on the same struct and puts back the defaults checked below.
  EXPECT_EQ(runatcommand("ATZ", settings).result, ModemResult::Ok);
  EXPECT_TRUE(settings.echo);
  EXPECT_EQ(settings.sregisters[kEscapeChar], '+');
  EXPECT_EQ(settings.sregisters[kGuardTime], 50);
}

TEST(AtCommand, AFailedLineKeepsWhatCameBeforeTheFault) {
  ModemSettings settings;
  // Register changes take effect as the line is read, unlike an action, which a later error
  // cancels.
  EXPECT_EQ(runatcommand("ATS0=5J", settings).result, ModemResult::Error);
  EXPECT_EQ(settings.sregisters[kAutoAnswer], 5);  // as on a modem: done up to the fault
}

struct ResultCase {
  ModemResult result;
  bool verbal;
  int resultset;
  std::int64_t speed;
  const char* text;
};

TEST(AtCommand, ResultTexts) {
  // Words stand between line ends, while a number is followed by a CR alone. Set 0 reports a
  // connection without its speed, so 2400 gives 1 there but 10 in set 4. Speeds of 19200 and 38400
  // share the number 97. Set 1 has no busy result and reports NO CARRIER in its place.
  const ResultCase cases[] = {
      {ModemResult::Ok, true, 4, 0, "\r\nOK\r\n"},
      {ModemResult::Ok, false, 4, 0, "0\r"},
      {ModemResult::Connect, true, 4, 38400, "\r\nCONNECT 38400\r\n"},
      {ModemResult::Connect, true, 0, 38400, "\r\nCONNECT\r\n"},
      {ModemResult::Connect, false, 4, 2400, "10\r"},
      {ModemResult::Connect, false, 4, 14400, "25\r"},
      {ModemResult::Connect, false, 4, 19200, "97\r"},
      {ModemResult::Connect, false, 4, 38400, "97\r"},
      {ModemResult::Connect, false, 4, 300, "1\r"},
      {ModemResult::Connect, false, 0, 2400, "1\r"},
      {ModemResult::Ring, true, 4, 0, "\r\nRING\r\n"},
      {ModemResult::Ring, false, 4, 0, "2\r"},
      {ModemResult::NoCarrier, false, 4, 0, "3\r"},
      {ModemResult::Error, true, 4, 0, "\r\nERROR\r\n"},
      {ModemResult::Busy, true, 4, 0, "\r\nBUSY\r\n"},
      {ModemResult::Busy, true, 1, 0, "\r\nNO CARRIER\r\n"},
      {ModemResult::Busy, false, 4, 0, "7\r"},
      {ModemResult::None, true, 4, 0, ""},
  };
  for (const ResultCase& c : cases) {
    ModemSettings settings;
    settings.verbal = c.verbal;
    settings.resultset = c.resultset;
    EXPECT_EQ(resulttext(c.result, settings, c.speed), c.text) << c.text;
  }
  // Quiet suppresses the text even though the other settings would give one.
  ModemSettings quiet;
  quiet.quiet = true;
  EXPECT_EQ(resulttext(ModemResult::Ok, quiet, 0), "");
}

}  // namespace
}  // namespace platform
