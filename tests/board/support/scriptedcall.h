// A remote caller for the board's unit tests: an in-memory line whose far end
// types the next chunk of keys each time the board waits for one and, with
// no keys left, hangs up; the board then meets the end of the call the way it
// does in production (input returns nothing, the code unwinds and returns).
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "board/system/context.h"
#include "platform/serial.h"
#include "tests/support/keysduringoutput.h"

namespace board::testing {

class ScriptedCall {
 protected:
  // What the board meets when it waits and no keys are left: the end of the
  // call, or a line that stays silent.
  enum class OutOfKeys { EndCall, Silence };

  ScriptedCall() {
    auto pair = platform::makememorypair();
    peer = std::move(pair.second);
    auto watched = std::make_unique<testsupport::KeysDuringOutput>(std::move(pair.first), *peer);
    watcher = watched.get();
    port = std::move(watched);
  }

  // Makes ctx's call a remote one on this line.
  void attach(Context& ctx, OutOfKeys outofkeys = OutOfKeys::EndCall) {
    ctx.term.setport(port.get());
    ctx.term.setremoteonline(true);
    ctx.term.setlinecount(100);  // past the line-noise guard after connect
    ctx.term.hooks().idle = [this, outofkeys] {
      if (script.empty()) {
        if (outofkeys == OutOfKeys::EndCall) peer->setcarrier(false);
        return;
      }
      peer->send(script.front());
      script.pop_front();
    };
  }

  // The caller calls again on the same line (a test that runs several calls).
  void redial(Context& ctx) {
    peer->setcarrier(true);
    ctx.term.setremoteonline(true);
    ctx.term.newcall();
  }

  // Keys the caller types when the board next waits; "\r" is Enter.
  void type(std::string_view keys) { script.emplace_back(keys); }
  // Keys the caller types while output runs, as soon as the board has sent shown.
  void typewhen(std::string_view shown, std::string_view keys) { watcher->typewhen(shown, keys); }
  std::string sent() { return peer->take(); }

  std::unique_ptr<platform::Port> port;
  std::unique_ptr<platform::MemoryPeer> peer;
  testsupport::KeysDuringOutput* watcher = nullptr;
  std::deque<std::string> script;
};

// Items 600 to 622: yes and no, the day and month names the date strings use.
inline std::string datenameitems() {
  std::string items;
  auto add = [&items](int n, std::string_view text) {
    items += "\x01" + std::to_string(n) + "\x02\r\n" + std::string(text);
  };
  add(600, "Yes");
  add(601, "No");
  const char* days[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                        "Thursday", "Friday", "Saturday"};
  for (int d = 0; d < 7; ++d) add(602 + d, days[d]);
  const char* months[] = {"January", "February", "March",     "April",   "May",      "June",
                          "July",    "August",   "September", "October", "November", "December"};
  for (int m = 0; m < 12; ++m) add(611 + m, months[m]);
  return items;
}

}  // namespace board::testing
