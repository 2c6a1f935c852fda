// A caller on an in-memory line with credits, a board directory holding
// BBSINFO.TXT and a mailbox, and text items that show their number and
// values ("<24 10000>") so a test reads what the board said.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <string>
#include <string_view>

#include "board/casino/casinocommands.h"
#include "board/casino/wallet.h"
#include "board/system/context.h"
#include "board/systemfiles/bbsinfofile.h"
#include "board/users/userfile.h"
#include "platform/console.h"
#include "platform/serial.h"
#include "tests/board/support/scriptedcall.h"

namespace board::testing {

// The casino's items from the sample text file, each replaced by its number
// and the conversions it holds, so the values the board passes show.
inline std::string markeditems() {
  std::ifstream in(std::string(QAR_SOURCE_DIR) + "/sample/text/TEXT.TXT", std::ios::binary);
  const std::string sample{std::istreambuf_iterator<char>(in), {}};
  std::string source = "casino items\r\n";
  auto add = [&source](int n, const std::string& text) {
    source += "\x01" + std::to_string(n) + "\x02\r\n" + text;
  };
  const std::regex conversion("%-?[0-9]*l?[dsc]");
  for (int n = 10; n <= 146; ++n) {
    const std::string tag = "\x01" + std::to_string(n) + "\x02\r\n";
    const std::size_t at = sample.find(tag);
    if (at == std::string::npos) continue;
    const std::size_t from = at + tag.size();
    const std::string text = sample.substr(from, sample.find('\x01', from) - from);
    if (n >= 118 && n <= 126) {  // game names stay as they are
      add(n, text);
      continue;
    }
    std::string marked = "<" + std::to_string(n);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), conversion);
         it != std::sregex_iterator(); ++it)
      marked += " " + it->str();
    add(n, marked + ">");
  }
  return source + datenameitems() + "\x01";
}

class CasinoTest : public ::testing::Test, protected ScriptedCall {
 protected:
  CasinoTest() : ctx(clock, platform::Console::headless()) {
    namespace fs = std::filesystem;
    root = fs::temp_directory_path() /
           ("casino_" + std::to_string(std::random_device{}()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    for (const char* sub : {"sys", "mail"}) fs::create_directories(root / sub);
    ctx.config.sysdir = (root / "sys").string();
    ctx.config.bbsmaildir = (root / "mail").string();
    ctx.config.minutesperdaylevel.fill(60);
    ctx.logsettings.logfile = (root / "sys" / "log.txt").string();

    attach(ctx);
    EXPECT_FALSE(ctx.texts.usesource("TEXT.TXT", markeditems(), {}, TextSinks{}).has_value());

    ctx.user.loaded = true;
    ctx.user.usernumber = UserNumber{7};
    ctx.user.record.name = "Ann Smith";
    ctx.user.record.level = 5;
    ctx.user.record.credits = 10000;
    ctx.user.syncline();
    ctx.system.sysinfo.nextuser = 10;
    // The file as the node loaded it: all zero, every game at the default price.
    ctx.system.board.gameprices.fill(kDefaultGamePrice);
    std::ofstream(root / "sys" / "BBSINFO.TXT", std::ios::binary)
        << encodebbsinfo(ctx.system.board.counters, ctx.system.board.gameprices);
  }
  ~CasinoTest() override { std::filesystem::remove_all(root); }

  // Keys the caller types when the board next waits; "\r" is Enter.

  using Handler = void (*)(Context&, const menu::CommandCall&);
  // Runs a command until it returns or the typed keys run out.
  std::string run(Handler handler, std::string_view first = "", std::string_view second = "") {
    handler(ctx, menu::CommandCall{.first = first, .second = second});
    script.clear();
    redial(ctx);
    return sent();
  }

  // A game's shared values, written to BBSINFO.TXT as another node would.
  void setgame(int game, std::int32_t pot, std::int32_t owner = 0,
               std::int32_t price = kDefaultGamePrice) {
    ctx.system.updatebbsinfo([&](BoardData& board) {
      const auto at = static_cast<std::size_t>(game);
      board.counters.gamecredits[at] = pot;
      board.counters.gameusers[at] = owner;
      board.gameprices[at] = price;
    });
  }
  std::int32_t pot(int game) { return casino::gamepot(ctx, game); }
  std::int32_t credits() const { return ctx.user.record.credits; }

  // BBSINFO.TXT as it is on disk.
  BoardData ondisk() {
    std::ifstream in(root / "sys" / "BBSINFO.TXT", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    BoardData board;
    decodebbsinfo(bytes, board.counters, board.gameprices);
    return board;
  }
  std::string readfile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  platform::FakeClock clock;
  Context ctx;
  std::filesystem::path root;
};

}  // namespace board::testing
