#include "board/transfer/xmodemsession.h"

#include <string>

namespace board::xmodem {

namespace {

constexpr std::uint8_t kCtrlX = 0x18;

}  // namespace

std::uint8_t Session::waitbyte() {
  // NOTE: the wait is counted on the whole-second clock, so it lasts between
  // nine and ten seconds depending on where in the second it starts.
  const std::int64_t now = link_.millis();
  const std::int64_t deadline = (now / 1000 + kWaitSeconds) * 1000;
  const int byte = link_.readbyte(deadline - now);
  if (byte >= 0) return static_cast<std::uint8_t>(byte);
  if (!link_.carrier()) {
    abortreport("Carrier loss", CloseFile::No);
    aborted = true;
  }
  return 0xFF;
}

void Session::abortreport(std::string_view reason, CloseFile close) {
  std::string line = "\nError - ";
  line += reason;
  line += ", aborting file transfer\n";
  link_.showlocal(line);
  if (close == CloseFile::Yes) closefile();
  aborted = true;
  const std::uint8_t cancel[] = {kCan, kCan};
  link_.write(cancel);
}

void Session::checkconsole() {
  if (!link_.localkeywaiting()) return;
  const int key = link_.localgetkey();
  if (key == 0) {
    link_.localgetkey();  // the scan code of an extended key
    return;
  }
  if (key == kCtrlX) abortreport("Console cancel request", CloseFile::No);
}

void Session::sendbyte(std::uint8_t byte) {
  const std::uint8_t one[] = {byte};
  link_.write(one);
}

void Session::showf(const char* format, long long first, long long second) {
  char line[96];
  std::snprintf(line, sizeof line, format, first, second);
  link_.showlocal(line);
}

void Session::closefile() {
  file.reset();
}

}  // namespace board::xmodem
