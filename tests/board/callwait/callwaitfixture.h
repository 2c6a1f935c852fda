// A board context on a headless screen with a modem on the far end of an
// in-memory line. The modem answers command lines as told and sends results
// at times the test schedules; time moves only as the board waits and sleeps.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/system/context.h"
#include "tests/support/forwardingport.h"

namespace board::testing {

struct SentCommand {
  std::int64_t atms;
  std::string line;  // without its line end
};

// The modem: lives in the clock, since it acts whenever the board waits.
class ScriptedModemClock : public platform::FakeClock {
 public:
  void sleep(std::int64_t ms) override {
    FakeClock::sleep(ms);
    service();
  }

  platform::WaitResult waitreadable(std::span<const int> fds, std::int64_t timeout_ms) override {
    if (service()) return platform::WaitResult::Ready;
    std::int64_t until = timeout_ms < 0 ? now_ms : now_ms + timeout_ms;
    if (!events_.empty() && events_.begin()->first < until) until = events_.begin()->first;
    if (until < now_ms) until = now_ms;
    auto result = FakeClock::waitreadable(fds, until - now_ms);
    if (service()) return platform::WaitResult::Ready;
    return result;
  }

  // Bytes the modem sends at a time.
  void at(std::int64_t ms, std::string bytes) { events_.emplace(ms, std::move(bytes)); }
  // Something the line does at a time (a ring indicator going off).
  void atdo(std::int64_t ms, std::function<void()> action) {
    events_.emplace(ms, std::string());
    actions_.emplace(ms, std::move(action));
  }

  platform::MemoryPeer* peer = nullptr;
  // The modem's carrier detect. The in-memory line itself keeps its carrier up,
  // since a modem in command mode takes commands without one.
  bool carrier = false;
  bool builtin = false;  // the line's modem is the telnet line's own
  std::vector<SentCommand> commands;
  // The modem's answer to a command line; by default "OK" for an AT command.
  std::function<std::string(const std::string& line)> answer = [](const std::string& line) {
    return line.size() >= 2 && std::toupper(static_cast<unsigned char>(line[0])) == 'A' &&
                   std::toupper(static_cast<unsigned char>(line[1])) == 'T'
               ? std::string("\r\nOK\r\n")
               : std::string();
  };
  // A modem that drops carrier when DTR goes down.
  bool hangupondtr = true;
  std::string received;  // everything the board sent, in order

 private:
  // Takes what the board sent, answers it and sends what is due; true when
  // something arrived for the board.
  bool service() { return servicenow(); }

 public:
  bool servicenow() {
    if (peer == nullptr) return false;
    bool sent = false;
    if (hangupondtr && !peer->dtr()) carrier = false;
    std::string bytes = peer->take();
    received += bytes;
    for (char c : bytes) {
      if (c == '\n') continue;
      if (c != '\r') {
        pending_ += c;
        continue;
      }
      commands.push_back({now_ms, pending_});
      std::string reply = answer(pending_);
      pending_.clear();
      if (!reply.empty()) {
        peer->send(reply);
        sent = true;
      }
    }
    while (!actions_.empty() && actions_.begin()->first <= now_ms) {
      actions_.begin()->second();
      actions_.erase(actions_.begin());
      sent = true;
    }
    while (!events_.empty() && events_.begin()->first <= now_ms) {
      peer->send(events_.begin()->second);
      events_.erase(events_.begin());
      sent = true;
    }
    return sent;
  }

 private:
  std::multimap<std::int64_t, std::string> events_;
  std::multimap<std::int64_t, std::function<void()>> actions_;
  std::string pending_;
};

// A port the board may close and open again: every open hands out a view of
// the same line.
class LineView : public testsupport::ForwardingPort {
 public:
  LineView(platform::Port& line, ScriptedModemClock& modem) : ForwardingPort(line), modem_(modem) {}
  // The modem takes what is queued before the board waits for it to go out.
  bool drain(std::int64_t timeout_ms) override {
    modem_.servicenow();
    return inner().drain(timeout_ms);
  }
  bool carrier() override {
    inner().carrier();  // what a state change signalled has been seen
    return modem_.carrier;
  }
  bool builtinmodem() const override { return modem_.builtin; }
  void close() override {}

 private:
  ScriptedModemClock& modem_;
};

class CallWaitTest : public ::testing::Test {
 protected:
  CallWaitTest() : ctx(clock, platform::Console::headless()) {
    auto pair = platform::makememorypair();
    line_port = std::move(pair.first);
    peer = std::move(pair.second);
    clock.peer = peer.get();
    ctx.portopener = [this](int comport) -> std::unique_ptr<platform::Port> {
      openedcom = comport;
      ++opens;
      return std::make_unique<LineView>(*line_port, clock);
    };
    ctx.config.comport = 1;
    ctx.config.baudrate = 19200;
    ctx.config.modeminitstring1 = "ATZ";
    ctx.config.modeminitstring2 = "AT&C1&D2";
    ctx.config.modeminitstring3 = "ATS2=1";
    ctx.config.modemdelaybetweeninit = 1000;
    ctx.config.modemdelayafterconnect = 3000;
    ctx.config.modemdontanswer = "ATS0=0";
    ctx.config.answeronring = 0;
    ctx.config.lockbaudrate = 0;
    ctx.config.forcelogoffprint = "The sysop needs the line.";
    ctx.config.sysoponline = "Sysop here.";
    ctx.config.sysopoffline = "Sysop gone.";
    ctx.config.textdir = "TEXT";
    ctx.config.logenabled = 0;
    ctx.applyconfig();
    ctx.screen.drawframe(7, 0, "QARBBS", "");
    auto& hooks = ctx.term.hooks();
    hooks.itemtext = [this](int n) -> std::string_view {
      auto found = items.find(n);
      if (found == items.end()) found = items.emplace(n, "[" + std::to_string(n) + "]").first;
      return found->second;
    };
    hooks.idle = [] {};
  }

  // A caller who is online and logged on, with the record the status bar shows.
  void callerloggedon() {
    clock.carrier = true;
    ctx.port = std::make_unique<LineView>(*line_port, clock);
    ctx.term.setport(ctx.port.get());
    ctx.term.setremoteonline(true);
    ctx.term.setloggedon(true);
    ctx.term.setlinecount(100);
    ctx.user.loaded = true;
    ctx.user.usernumber = UserNumber{7};
    ctx.user.name = "Ann Smith";
    ctx.user.line.usernumber = 7;
    ctx.user.line.accesslevel = 5;
    ctx.user.record.level = 5;
    ctx.user.record.credits = 250;
    ctx.user.record.calls = 12;
    ctx.user.record.posts = 3;
    ctx.term.startcallclock(clock.millis());
  }

  void pushscan(std::uint8_t scan) { ctx.console->pushkey({0, scan}); }

  // Row of the screen (from 0) as text.
  std::string row(int r) const {
    std::string text;
    for (int c = 0; c < 80; ++c) text += static_cast<char>(ctx.console->cell(r, c).ch);
    return text;
  }
  std::string screentext() const {
    std::string text;
    for (int r = 0; r < 25; ++r) text += row(r) + "\n";
    return text;
  }

  // What the board sent since the last look, whether the modem took it already or not.
  std::string callersaw() {
    std::string seen = clock.received + peer->take();
    clock.received.clear();
    return seen;
  }

  bool sentcommand(std::string_view line) const {
    for (const SentCommand& c : clock.commands)
      if (c.line == line) return true;
    return false;
  }

  ScriptedModemClock clock;
  Context ctx;
  std::unique_ptr<platform::Port> line_port;
  std::unique_ptr<platform::MemoryPeer> peer;
  std::map<int, std::string> items;
  int opens = 0;
  int openedcom = 0;
};

}  // namespace board::testing
