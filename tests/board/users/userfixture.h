// A board directory in a temporary folder, a caller on an in-memory line with
// a headless screen, and the user store over both.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "board/users/userfile.h"
#include "line/condriver.h"
#include "line/terminal.h"
#include "platform/console.h"
#include "platform/serial.h"
#include "tests/support/tempdir.h"

namespace board::testing {

// Builds a user store over a fresh directory and a terminal joined to an in-memory port, so that a
// test can check both the file and the text sent. The store's callbacks read nextuser and
// callnumber when called, and the store refers to currentuser and current, so tests steer it by
// assigning these members. Its reread callback copies reread into nextuser, which imitates
// counters moved on by another node. What the caller types goes in through peer.
class UserFixture : public ::testing::Test {
 protected:
  UserFixture()
      : files(clock, line::TrackedFiles::Hooks{.systemnew = [] { return true; }}),
        console(platform::Console::headless()),
        screen(*console),
        term(screen, clock, files, settings, hooks()),
        store{files,
              "",
              [this] { return nextuser; },
              [this] {
                ++rereads;
                nextuser = reread;
              },
              [this] { return callnumber; },
              currentuser,
              current} {
    // The directory is not known while the members are initialised, so the store starts with an
    // empty path and gets the real one here.
    dir = testsupport::freshdirectory("qar-users-");
    store.sysdir = dir.string();
    auto pair = platform::makememorypair();
    port = std::move(pair.first);
    peer = std::move(pair.second);
    term.setport(port.get());
    term.setremoteonline(true);
    term.setlinecount(100);
  }
  ~UserFixture() override { std::filesystem::remove_all(dir); }

  line::LineHooks hooks() {
    line::LineHooks h;
    h.user = []() -> const line::LineUser* { return nullptr; };
    // The view points into items, so an entry must stay unchanged while its text is in use. An
    // unknown number gives an empty text.
    h.itemtext = [this](int n) -> std::string_view {
      auto found = items.find(n);
      return found == items.end() ? std::string_view() : std::string_view(found->second);
    };
    h.sysopkey = [](std::uint8_t) { return 0; };
    h.refreshstatus = [] {};
    return h;
  }

  std::string userlog() const { return (dir / "userlog.dat").string(); }

  std::string filebytes(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // Writes records 1 .. names.size() with these names (and the header).
  void makeusers(const std::vector<std::string>& names) {
    for (std::size_t i = 0; i < names.size(); ++i) {
      UserRecord user;
      user.name = names[i];
      user.level = 5;
      current = user;
      currentuser = UserNumber{static_cast<int>(i + 1)};
      // A failed ASSERT leaves only this function; the calling test carries on.
      ASSERT_TRUE(savecurrent(store));
    }
    // Two names fill slots 1 and 2 and leave nextuser at 3.
    nextuser = static_cast<int>(names.size()) + 1;
    reread = nextuser;
    currentuser = UserNumber{0};
    current = UserRecord{};
  }

  // Taking the output also empties it, so a call can serve to discard earlier text.
  std::string sent() { return peer->take(); }

  // Members are built in the order declared here, so those that others are built from, such as
  // clock and console, come first.
  platform::FakeClock clock;
  line::TrackedFiles files;
  std::unique_ptr<platform::Console> console;
  line::ConsoleDriver screen;
  line::LineSettings settings;
  line::Terminal term;
  std::unique_ptr<platform::Port> port;
  std::unique_ptr<platform::MemoryPeer> peer;
  std::map<int, std::string> items;
  std::filesystem::path dir;
  int nextuser = 1;
  int reread = 1;  // nextuser after SysInfo is read again
  int rereads = 0;
  std::int32_t callnumber = 5;
  UserNumber currentuser;
  UserRecord current;
  UserStore store;
};

}  // namespace board::testing
