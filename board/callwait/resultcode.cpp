#include "board/callwait/resultcode.h"

#include <array>
#include <charconv>

#include "line/format.h"
#include "platform/asciitext.h"

namespace board {
namespace {

struct ResultWord {
  std::string_view word;
  int code;
};

// In the order they are searched.
constexpr std::array<ResultWord, 12> kWords{{
    {"OK", 0},
    {"NORMAL", 0},
    {"CONNECT", 1},
    {"RING", 2},
    {"RINGING", 2},
    {"NO CARRIER", 3},
    {"ERROR", 4},
    {"NO TONE", 6},
    {"NO DIALTONE", 6},
    {"NO DIAL TONE", 6},
    {"BUSY", 7},
    {"NO ANSWER", 8},
}};

// The result codes other than a connect's.
struct CodeEvent {
  int code;
  ModemEvent event;
};

constexpr std::array<CodeEvent, 7> kCodeEvents{{
    {0, ModemEvent::Ok},
    {2, ModemEvent::Ring},
    {3, ModemEvent::NoCarrier},
    {4, ModemEvent::Error},
    {6, ModemEvent::NoTone},
    {7, ModemEvent::Busy},
    {8, ModemEvent::NoAnswer},
}};

struct ConnectCode {
  int code;
  std::int64_t speed;
};

constexpr std::array<ConnectCode, 19> kConnectCodes{{
    {1, 300},    {5, 1200},   {15, 1200},  {10, 2400},  {16, 2400},  {13, 9600}, {17, 9600},
    {96, 9600},  {99, 9600},  {18, 4800},  {48, 4800},  {98, 4800},  {20, 7200}, {24, 7200},
    {21, 12000}, {22, 12000}, {25, 14400}, {26, 14400}, {97, 19200},
}};

// The digits starting at pos as a number, saturating.
std::int64_t numberat(std::string_view line, std::size_t pos) {
  std::size_t end = pos;
  while (end < line.size() && platform::isasciidigit(line[end])) ++end;
  std::int64_t value = 0;
  auto [ptr, ec] = std::from_chars(line.data() + pos, line.data() + end, value);
  (void)ptr;
  return ec == std::errc::result_out_of_range ? INT64_MAX : value;
}

// The line read as a number the way the modem's numeric mode sends it: leading
// blanks, then digits; 0 when it does not start with one.
std::int64_t leadingnumber(std::string_view line) {
  std::size_t pos = 0;
  while (pos < line.size() && line[pos] == ' ') ++pos;
  return pos < line.size() && platform::isasciidigit(line[pos]) ? numberat(line, pos) : 0;
}

// Whether text holds needle as a run of whole blank-separated words.
bool containswords(std::string_view text, std::string_view needle) {
  for (std::size_t at = text.find(needle); at != std::string_view::npos;
       at = text.find(needle, at + 1)) {
    const bool startok = at == 0 || text[at - 1] == ' ';
    const std::size_t end = at + needle.size();
    const bool endok = end == text.size() || text[end] == ' ';
    if (startok && endok) return true;
  }
  return false;
}

// A cut-off line (a modem's word split by noise) still counts: the first word
// that holds the line, preferring one that holds it as whole words, so that a
// lone NO is "NO CARRIER" rather than part of "NORMAL".
int wordcode(std::string_view line) {
  if (line.empty()) return -1;
  for (const ResultWord& w : kWords)
    if (containswords(w.word, line)) return w.code;
  for (const ResultWord& w : kWords)
    if (w.word.find(line) != std::string_view::npos) return w.code;
  return -1;
}

ModemResult fromcode(int code) {
  ModemResult result;
  for (const CodeEvent& c : kCodeEvents) {
    if (c.code != code) continue;
    result.event = c.event;
    return result;
  }
  for (const ConnectCode& c : kConnectCodes) {
    if (c.code != code) continue;
    result.event = ModemEvent::Connect;
    result.speed = c.speed;
    result.shown = line::cformat("%ld baud\n\n", {c.speed}, 40).text;
  }
  return result;
}

}  // namespace

ModemResult parseresult(std::string_view line) {
  const std::int64_t number = leadingnumber(line);
  if (number >= 1 && number <= 299) {
    ModemResult result = fromcode(static_cast<int>(number));
    // Codes that are no result the board acts on are ignored, as a numeric modem means them.
    if (result.event != ModemEvent::Connect && result.event != ModemEvent::Ring &&
        result.event != ModemEvent::NoCarrier)
      result.event = ModemEvent::Ignored;
    return result;
  }

  for (std::size_t pos = 0; pos < line.size(); ++pos) {
    if (!platform::isasciidigit(line[pos])) continue;
    const std::int64_t speed = numberat(line, pos);
    if (speed < 30) break;
    ModemResult result;
    result.event = ModemEvent::Connect;
    result.speed = speed;
    result.shown = line::cformat("connect at %ld baud\n\n", {speed}, 60).text;
    return result;
  }

  const int code = wordcode(line);
  return code < 0 ? ModemResult{} : fromcode(code);
}

std::int64_t portspeed(std::int64_t speed) {
  if (speed >= 9601 && speed <= 19199) return 19200;
  if (speed >= 19201 && speed <= 38399) return 38400;
  if (speed >= 38401 && speed <= 57599) return 57600;
  if (speed > 57600) return 115200;
  return speed;
}

}  // namespace board
