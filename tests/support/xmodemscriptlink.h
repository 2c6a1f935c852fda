// An XMODEM link whose far end is a script: the test queues received bytes and
// reacts to what the routine writes. Time is virtual: a wait that finds nothing
// moves the clock to its end, so a whole run of time-outs takes no real time.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "board/transfer/xmodemlink.h"
#include "line/comdriver.h"

namespace xmodemtest {

class ScriptedLink : public board::XmodemLink {
 public:
  int readbyte(std::int64_t timeout_ms) override {
    if (taken < incoming.size()) return static_cast<std::uint8_t>(incoming[taken++]);
    if (onidle) onidle(*this);
    if (taken < incoming.size()) return static_cast<std::uint8_t>(incoming[taken++]);
    now += timeout_ms;
    return -1;
  }
  bool write(std::span<const std::uint8_t> bytes) override {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    written += text;
    if (onwrite) onwrite(*this, text);
    return carrierup;
  }
  void flushinput() override { taken = incoming.size(); }
  bool carrier() override { return carrierup; }
  bool localkeywaiting() override { return !keys.empty(); }
  int localgetkey() override {
    if (keys.empty()) return -1;
    const int key = keys.front();
    keys.pop_front();
    return key;
  }
  void showlocal(std::string_view text) override { screen += text; }
  std::int64_t millis() override { return now; }
  void delay(std::int64_t ms) override { now += ms; }

  void send(std::string_view bytes) { incoming += bytes; }
  // Bytes the far end sends once the routine first waits: after its start-up
  // discard of waiting input.
  void sendonfirstwait(std::string bytes) {
    onidle = [bytes](ScriptedLink& l) {
      l.send(bytes);
      l.onidle = nullptr;
    };
  }

  std::string incoming;  // bytes from the far end; those before taken were read
  std::size_t taken = 0;
  std::string written;  // everything the routine sent
  std::string screen;   // everything it showed locally
  bool carrierup = true;
  std::deque<int> keys;
  std::int64_t now = 0;
  // The far end's answer to each write, and to a read that finds nothing.
  std::function<void(ScriptedLink&, std::string_view)> onwrite;
  std::function<void(ScriptedLink&)> onidle;
};

enum class Check { Crc, Checksum };

// One block as a sender puts it on the wire.
inline std::string frame(int block, std::string_view data128, Check check) {
  std::string out;
  out += '\x01';
  out += static_cast<char>(block & 0xFF);
  out += static_cast<char>(~block & 0xFF);
  out += data128;
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(data128.data()),
                                            data128.size());
  if (check == Check::Crc) {
    const std::uint16_t crc = line::crc16(bytes);
    out += static_cast<char>(crc >> 8);
    out += static_cast<char>(crc & 0xFF);
  } else {
    out += static_cast<char>(line::checksum8(bytes));
  }
  return out;
}

}  // namespace xmodemtest
