// Cost of a turn of the menu cycle that enters a menu: a preloaded one and an
// ordinary menu file of 200 entries, through prompt, key, entry and goto.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "board/menu/builtinvariables.h"
#include "board/menu/gotocommands.h"
#include "board/menu/menucycle.h"
#include "board/menu/menurun.h"
#include "board/system/context.h"
#include "platform/console.h"
#include "platform/serial.h"

namespace {

constexpr int kIterations = 1000;

// Builds a menu file of the given number of entries, headed by an h entry that goes back to
// home.mnu. The timing loop relies on h: it sends that key after each timed turn to get out of the
// menu just entered.
std::string menutext(int entries) {
  std::string text = "[menu]\r\nh, goto home.mnu, 0, ^Home;\r\n";
  for (int i = 0; i < entries; ++i)
    text += "K" + std::to_string(i) + ", print entry " + std::to_string(i) + ", 10, ^Entry " +
            std::to_string(i) + ";\r\n";
  return text;
}

}  // namespace

int main() {
  namespace fs = std::filesystem;
  const fs::path menudir = fs::temp_directory_path() / "menucycle_bench";
  fs::create_directories(menudir);
  // Binary mode keeps the CR LF pairs as written. The stream is a temporary, so the file is
  // flushed and closed by the end of the statement, before anything can load it.
  auto write = [&](const char* name, const std::string& text) {
    std::ofstream(menudir / name, std::ios::binary) << text;
  };
  // The first 8 characters of menutext are "[menu]" and its CR LF. They are cut off and the
  // literal puts them back, so the file has one section header.
  write("GLOBAL.MNU", "[menu]\r\n" + menutext(20).substr(8));
  write("HOME.MNU", "[menu]\r\na, goto big.mnu, 0, ^Big;\r\nb, goto pre.mnu, 0, ^Pre;\r\n");
  write("BIG.MNU", menutext(200));
  write("PRE.MNU", menutext(40));

  platform::FakeClock clock;
  board::Context ctx(clock, platform::Console::headless());
  ctx.config.menudir = menudir.string();
  // The menus are named in lower case here and in the goto entries, while the files are written in
  // upper case, so finding them on a case-sensitive file system depends on a lookup that ignores
  // case.
  ctx.config.globalmenu = "global.mnu";
  ctx.config.preload = " PRE.MNU ";
  // Named, not a structured binding: clang before 16 cannot capture those in a lambda.
  auto memorypair = platform::makememorypair();
  auto& port = memorypair.first;
  auto& peer = memorypair.second;
  ctx.term.setport(port.get());
  ctx.term.setremoteonline(true);
  ctx.term.setlinecount(100);
  ctx.term.startcallclock(0);
  ctx.user.loaded = true;
  ctx.user.record.level = 9;
  board::menu::syncuserline(ctx);
  ctx.term.setloggedon(true);
  board::menu::loadcallmenus(ctx);
  board::menu::gotomenu(ctx, "home.mnu");

  // Each round makes two turns: a timed one that enters the menu behind key and an untimed one
  // that returns with h. Every timed turn therefore starts from the home menu; without the second,
  // only the first round would.
  auto median = [&](char key) {
    std::vector<double> times;
    times.reserve(kIterations);
    for (int i = 0; i < kIterations; ++i) {
      // Sent before the clock starts, so the key is already waiting when the turn asks for it and
      // no wait for input is measured.
      peer->send(std::string(1, key));
      const auto start = std::chrono::steady_clock::now();
      board::menu::menucycle(ctx);
      const auto end = std::chrono::steady_clock::now();
      times.push_back(std::chrono::duration<double, std::micro>(end - start).count());
      peer->send("h");
      board::menu::menucycle(ctx);
      // Drops the screen output of both turns so that it does not pile up over the rounds.
      peer->take();
    }
    // Only the middle element has to be in its sorted place, so a full sort is not needed. With
    // 1000 samples this is index 500, the upper of the two middle values.
    std::nth_element(times.begin(), times.begin() + kIterations / 2, times.end());
    return times[kIterations / 2];
  };
  const double preloaded = median('b');
  const double ordinary = median('a');
  std::printf("menu cycle turn entering a preloaded menu: %.2f us median\n", preloaded);
  std::printf("menu cycle turn entering a 200-entry menu file: %.2f us median\n", ordinary);
  std::printf("(%d iterations each; prompt, key, entry, goto and load included)\n", kIterations);
  fs::remove_all(menudir);
  return 0;
}
