// A board context for the menu cycle: a remote call on an in-memory line, a
// headless screen, a fake clock, a few text items and the fixture menus of
// fixtures/cycle copied into a temporary menu directory.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <string_view>

#include "board/menu/builtinvariables.h"
#include "board/menu/gotocommands.h"
#include "board/menu/menucycle.h"
#include "board/menu/menurun.h"
#include "board/system/context.h"
#include "platform/console.h"
#include "platform/serial.h"

namespace board::menu::testing {

// Builds a text file in the board's item format: a heading line, then for each item its number
// between the bytes 1 and 2, a line end and the text. No line end is added after a text, so an
// item such as "none" can stand inside a line, and one that should end its line must bring its
// own.
inline std::string textsource(const std::map<int, std::string>& items) {
  std::string source = "test items\n";
  for (const auto& [n, text] : items) source += "\x01" + std::to_string(n) + "\x02\n" + text;
  return source;
}

class MenuCycleTest : public ::testing::Test {
 protected:
  MenuCycleTest() : ctx(clock, platform::Console::headless()) {
    namespace fs = std::filesystem;
    // The random number and the test's name keep tests that run side by side out of each other's
    // directories.
    dir = fs::temp_directory_path() /
          ("menucycle_" + std::to_string(std::random_device{}()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "mnu");
    // The menus are copied so that writemenu can add or replace files without touching the source
    // tree.
    for (const auto& file :
         fs::directory_iterator(fs::path(QAR_SOURCE_DIR) / "tests/board/menu/fixtures/cycle"))
      fs::copy_file(file.path(), dir / "mnu" / file.path().filename());

    ctx.config.menudir = (dir / "mnu").string();
    ctx.config.textdir = (dir / "text").string();
    ctx.config.firstmenu = "main.mnu";
    ctx.config.globalmenu = "global.mnu";
    // A list with no names in it: no menu is loaded in advance unless a test asks for it.
    ctx.config.preload = " ";
    // An empty result means the items were accepted.
    const std::optional<int> failed =
        ctx.texts.usesource("TEXT.TXT",
                            textsource({{1, "one"},
                                        {150, "Out of time.\n"},
                                        {151, "Last minute!\n"},
                                        {152, "%d minutes left.\n"},
                                        {153, "Nobody at the menu.\n"},
                                        {163, "No such area.\n"},
                                        {166, "none"},
                                        {257, "No such command.\n"},
                                        {258, "Access denied.\n"},
                                        {259, "Local only.\n"},
                                        {313, "Idle elsewhere.\n"},
                                        {260, "Bank with %ld credits "},
                                        {600, "Yes"},
                                        {601, "No"}}),
                            {}, TextSinks{});
    EXPECT_FALSE(failed.has_value());

    auto pair = platform::makememorypair();
    port = std::move(pair.first);
    peer = std::move(pair.second);
    // The terminal gets a plain pointer; the fixture keeps the port, and the peer is the caller's
    // end of the same line.
    ctx.term.setport(port.get());
    ctx.term.setremoteonline(true);
    ctx.term.setlinecount(100);
    // Waiting does nothing by default. A test can put its own action here, such as dropping the
    // carrier.
    ctx.term.hooks().idle = [] {};
    ctx.term.startcallclock(0);

    ctx.user.loaded = true;
    ctx.user.usernumber = UserNumber{1};
    ctx.user.record.name = "John";
    ctx.user.record.level = 9;
    ctx.user.record.rows = 0;
    syncuserline(ctx);
    ctx.term.setloggedon(true);
  }

  ~MenuCycleTest() override { std::filesystem::remove_all(dir); }

  // Writes the text byte for byte, replacing a file of the same name. Tests write names in
  // capitals and go to them in small letters, so the lookup must not depend on case.
  void writemenu(std::string_view name, std::string_view text) {
    std::ofstream(dir / "mnu" / std::string(name), std::ios::binary) << text;
  }

  // The call's menus and the first menu, as a call begins.
  void startcall() {
    // Menus for the whole call come first, then the first menu. Both read ctx.config now, so a
    // test sets firstmenu and preload before calling startcall.
    loadcallmenus(ctx);
    gotomenu(ctx, ctx.config.firstmenu);
  }

  // One turn of the menu cycle with the keys the caller types.
  std::string turn(std::string_view keys) {
    // The keys must be enough for the whole turn, as nothing more arrives while the cycle runs.
    // The result also holds earlier output not yet taken, so tests that compare exactly call
    // sent() first.
    peer->send(keys);
    menucycle(ctx);
    return sent();
  }

  // Taking the output empties it, so each call returns only what was sent since the last one.
  std::string sent() { return peer->take(); }

  // The local screen as text, rows joined by line ends.
  std::string localscreen() {
    // Trailing blanks and empty cells are cut from each row. A message that wraps is split by a
    // line end, so a search text has to fit within one row.
    std::string text;
    for (int r = 0; r < platform::Console::rows; ++r) {
      std::string row;
      for (int c = 0; c < platform::Console::columns; ++c)
        row += static_cast<char>(ctx.console->cell(r, c).ch);
      while (!row.empty() && (row.back() == ' ' || row.back() == 0)) row.pop_back();
      text += row + "\n";
    }
    return text;
  }

  // Members are built in the order written, and ctx is constructed on this clock, so the clock
  // must stay above it.
  platform::FakeClock clock;
  Context ctx;
  std::filesystem::path dir;
  std::unique_ptr<platform::Port> port;
  std::unique_ptr<platform::MemoryPeer> peer;
};

}  // namespace board::menu::testing
