// A remote call on an in-memory line with a headless screen and a fake clock:
// the terminal the line tests drive, with the few text items it prints.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "line/terminal.h"
#include "platform/console.h"

namespace line {

class TerminalFixture : public ::testing::Test {
 protected:
  TerminalFixture()
      : console(platform::Console::headless()),
        screen(*console),
        files(clock, TrackedFiles::Hooks{}),
        term(screen, clock, files, settings, hooks()) {
    auto pair = platform::makememorypair();
    port = std::move(pair.first);
    peer = std::move(pair.second);
    term.setport(port.get());
    term.setremoteonline(true);
    term.setlinecount(100);  // well past the line-noise guard after connect
    items[314] = "[more]";
    items[312] = "Time is up.\n";
    items[313] = "Idle too long.\n";
    items[600] = "Yes";
    items[601] = "No";
  }

  LineHooks hooks() {
    LineHooks h;
    h.user = [this]() -> const LineUser* { return userloaded ? &user : nullptr; };
    h.itemtext = [this](int n) -> std::string_view { return items[n]; };
    h.sysopkey = [this](std::uint8_t scan) {
      sysopscans.push_back(scan);
      return 0;
    };
    h.refreshstatus = [] {};
    h.idle = [this] {
      if (whileidle) whileidle();
    };
    return h;
  }

  std::string sent() { return peer->take(); }

  platform::FakeClock clock;
  std::unique_ptr<platform::Console> console;
  ConsoleDriver screen;
  TrackedFiles files;
  LineSettings settings;
  Terminal term;
  std::unique_ptr<platform::Port> port;
  std::unique_ptr<platform::MemoryPeer> peer;
  std::map<int, std::string> items;
  LineUser user;
  bool userloaded = false;
  std::vector<int> sysopscans;
  std::function<void()> whileidle;  // what the caller does while the board waits for a key
};

}  // namespace line
