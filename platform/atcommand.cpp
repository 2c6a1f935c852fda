/*
 * Parses one modem command line and words the result codes sent back. runatcommand checks the AT
 * prefix, then passes command letters to runone. Both move the same Cursor, so each command starts
 * where the previous argument ended. Settings change in place as the letters run, while the action
 * and the register text collect in an AtOutcome for the caller to carry out. resulttext is a
 * separate step: it reads the settings as they stand when it is called, so a line that changes V,
 * Q or X already affects its own reply.
 */
#include "platform/atcommand.h"

#include <cctype>
#include <charconv>
#include <optional>

#include "platform/asciitext.h"

namespace platform {
namespace {

// A read position in the line. peek and next give '\0' at the end, so callers can compare a
// character without testing for the end first.
struct Cursor {
  std::string_view text;
  std::size_t at = 0;
  bool done() const { return at >= text.size(); }
  char peek() const { return done() ? '\0' : text[at]; }
  char next() { return done() ? '\0' : text[at++]; }
  void skipblanks() {
    while (!done() && text[at] == ' ') ++at;
  }
  // An optional decimal number; absent reads as 0. Out of range: nullopt.
  std::optional<int> number(int max) {
    skipblanks();
    const std::size_t start = at;
    while (!done() && isasciidigit(text[at])) ++at;
    // No digits counts as 0, so "ATE" acts like "ATE0" and a bare "ATH" is valid.
    if (start == at) return 0;
    int value = 0;
    auto [end, error] = std::from_chars(text.data() + start, text.data() + at, value);
    // from_chars reports a number too large for int as an error instead of wrapping it. The digits
    // are already consumed by then, but a nullopt ends the whole line anyway.
    if (error != std::errc() || end != text.data() + at || value > max) return std::nullopt;
    return value;
  }
};

// Tone and pulse prefixes of a number; a host name keeps its first letter.
std::string dialtarget(std::string_view rest) {
  std::size_t start = 0;
  while (start < rest.size() && rest[start] == ' ') ++start;
  rest.remove_prefix(start);
  // A lone "T" or "P" has nothing after it to dial, so it is kept as the target itself.
  if (rest.size() > 1) {
    const char first = static_cast<char>(std::toupper(static_cast<unsigned char>(rest[0])));
    const unsigned char second = static_cast<unsigned char>(rest[1]);
    // "T5551234" becomes "5551234" and "T[" loses its T too, while "PORTAL:23" stays whole because
    // a letter follows the P.
    if ((first == 'T' || first == 'P') && (isasciidigit(second) || second == ' ' || second == '['))
      rest.remove_prefix(1);
  }
  // Blanks are dropped throughout, not only at the ends: "555 12 34" gives "5551234".
  std::string target;
  for (char c : rest)
    if (c != ' ') target.push_back(c);
  return target;
}

// One command letter and its argument; false means ERROR.
bool runone(char letter, Cursor& cursor, ModemSettings& settings, AtOutcome& outcome) {
  // The field is written only after the number passed, so "E2" gives ERROR and leaves echo as it
  // was.
  auto flag = [&](bool& field) {
    auto n = cursor.number(1);
    if (!n) return false;
    field = *n == 1;
    return true;
  };
  switch (letter) {
    case 'E':
      return flag(settings.echo);
    case 'V':
      return flag(settings.verbal);
    case 'Q':
      return flag(settings.quiet);
    case 'X': {
      auto n = cursor.number(4);
      if (!n) return false;
      settings.resultset = *n;
      return true;
    }
    case 'Z': {
      if (!cursor.number(9)) return false;
      // The digit after Z is range checked but picks nothing: the defaults come back whatever it
      // was. Letters after Z then work on those defaults, so "ATZE0" ends with echo off.
      settings = ModemSettings();
      outcome.action = ModemAction::Reset;
      return true;
    }
    case 'H': {
      if (!cursor.number(1)) return false;
      outcome.action = ModemAction::Hangup;
      return true;
    }
    case 'O': {
      if (!cursor.number(1)) return false;
      outcome.action = ModemAction::Online;
      return true;
    }
    case 'A':
      outcome.action = ModemAction::Answer;
      cursor.at = cursor.text.size();  // the rest of the line is not looked at
      return true;
    case 'D':
      outcome.action = ModemAction::Dial;
      // The target takes the whole remaining line, so no command can follow D. That is also why an
      // error never leaves a target behind: D fails only when the target is empty.
      outcome.dialtarget = dialtarget(cursor.text.substr(cursor.at));
      cursor.at = cursor.text.size();
      return !outcome.dialtarget.empty();
    case 'S': {
      // The limit comes from the array's size, 99 for 100 registers. With the digits-only parse,
      // which has no minus sign, this keeps the index inside the array.
      auto reg = cursor.number(static_cast<int>(settings.sregisters.size()) - 1);
      if (!reg) return false;
      cursor.skipblanks();
      if (cursor.peek() == '=') {
        cursor.next();
        // 255 is the most a register's byte holds, so the cast below loses nothing. "S0=" without
        // a number stores 0.
        auto value = cursor.number(255);
        if (!value) return false;
        settings.sregisters[static_cast<std::size_t>(*reg)] = static_cast<std::uint8_t>(*value);
        return true;
      }
      if (cursor.peek() == '?') {
        cursor.next();
        char digits[8];
        auto [end, error] = std::to_chars(digits, digits + sizeof digits,
                                          settings.sregisters[static_cast<std::size_t>(*reg)]);
        (void)error;
        // Padded to three digits, as modems show registers: 50 is reported as "050".
        std::string value(digits, end);
        while (value.size() < 3) value.insert(value.begin(), '0');
        outcome.info += value;
        return true;
      }
      return true;  // Sn alone selects a register, as older modems allow
    }
    case '&':
    case '\\':
    case '%':
      // Extended settings (&C1 &D2 ...) are accepted and have no effect here.
      if (cursor.done()) return false;
      // Skips the extended command's own letter, whatever it is, so that "&C1" leaves only the 1
      // to be read as a number.
      cursor.next();
      return cursor.number(255).has_value();
    case 'B':
    case 'C':
    case 'I':
    case 'L':
    case 'M':
    case 'N':
    case 'P':
    case 'T':
    case 'W':
    case 'Y':
      // Speaker, line and dialling choices have no meaning on a telnet line.
      return cursor.number(255).has_value();
    default:
      return false;
  }
}

}  // namespace

ModemSettings::ModemSettings() {
  // Registers not set here keep the 0 from their initializer, so kAutoAnswer starts at 0 and calls
  // are not answered automatically. The guard time of 50 fiftieths is one second.
  sregisters[kEscapeChar] = '+';
  sregisters[kCommandEnd] = 13;
  sregisters[4] = 10;
  sregisters[kBackspace] = 8;
  sregisters[kCarrierWait] = 50;
  sregisters[kGuardTime] = 50;
}

AtOutcome runatcommand(std::string_view line, ModemSettings& settings) {
  AtOutcome outcome;
  std::size_t start = 0;
  while (start < line.size() && line[start] == ' ') ++start;
  line.remove_prefix(start);
  // The length test must come first, as the two characters are read right after it.
  if (line.size() < 2 || std::toupper(static_cast<unsigned char>(line[0])) != 'A' ||
      std::toupper(static_cast<unsigned char>(line[1])) != 'T') {
    outcome.result = ModemResult::None;
    return outcome;
  }
  Cursor cursor{line, 2};
  for (;;) {
    cursor.skipblanks();
    // A bare "AT" ends here at once with the default result, Ok.
    if (cursor.done()) break;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(cursor.next())));
    if (!runone(letter, cursor, settings, outcome)) {
      // The first bad command stops the line. Action and text are dropped, but settings changed by
      // earlier letters stay: "ATE0K" answers ERROR with echo already off.
      outcome.result = ModemResult::Error;
      outcome.action = ModemAction::None;
      outcome.info.clear();
      return outcome;
    }
  }
  return outcome;
}

std::string resulttext(ModemResult result, const ModemSettings& settings,
                       std::int64_t connectspeed) {
  if (result == ModemResult::None || settings.quiet) return "";
  // Results the chosen set does not know are replaced before either form is built, so words and
  // numbers agree. Under X2, Busy becomes NO CARRIER or 3, while NoDialTone is still reported.
  if (result == ModemResult::Busy && settings.resultset < 3) result = ModemResult::NoCarrier;
  if (result == ModemResult::NoDialTone && settings.resultset < 2) result = ModemResult::NoCarrier;
  const bool withspeed = result == ModemResult::Connect && settings.resultset > 0;
  if (!settings.verbal) {
    // Ok has no case below and keeps this 0.
    int code = 0;
    switch (result) {
      case ModemResult::Connect:
        code = 1;
        if (withspeed) {
          // With X1 or higher, a 2400 connect answers 10 and a 38400 one 97; under X0 both answer
          // 1.
          switch (connectspeed) {
            case 1200:
              code = 5;
              break;
            case 2400:
              code = 10;
              break;
            case 4800:
              code = 18;
              break;
            case 9600:
              code = 13;
              break;
            case 7200:
              code = 20;
              break;
            case 12000:
              code = 21;
              break;
            case 14400:
              code = 25;
              break;
            default:
              // No numeric code names a faster connect than 19200: that one
              // comes closest (code 1 would make the board think 300 baud).
              if (connectspeed >= 19200) code = 97;
              break;
          }
        }
        break;
      case ModemResult::Ring:
        code = 2;
        break;
      case ModemResult::NoCarrier:
        code = 3;
        break;
      case ModemResult::Error:
        code = 4;
        break;
      case ModemResult::NoDialTone:
        code = 6;
        break;
      case ModemResult::Busy:
        code = 7;
        break;
      case ModemResult::NoAnswer:
        code = 8;
        break;
      default:
        break;
    }
    // The numeric form ends in a carriage return alone, unlike the words, which have CR LF on both
    // sides.
    return std::to_string(code) + "\r";
  }
  std::string word;
  switch (result) {
    case ModemResult::Ok:
      word = "OK";
      break;
    case ModemResult::Connect:
      word = "CONNECT";
      break;
    case ModemResult::Ring:
      word = "RING";
      break;
    case ModemResult::NoCarrier:
      word = "NO CARRIER";
      break;
    case ModemResult::Error:
      word = "ERROR";
      break;
    case ModemResult::NoDialTone:
      word = "NO DIALTONE";
      break;
    case ModemResult::Busy:
      word = "BUSY";
      break;
    case ModemResult::NoAnswer:
      word = "NO ANSWER";
      break;
    default:
      break;
  }
  // Gives "CONNECT 9600", or plain "CONNECT" under X0.
  if (withspeed) word += " " + std::to_string(connectspeed);
  return "\r\n" + word + "\r\n";
}

}  // namespace platform
