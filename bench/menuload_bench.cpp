// Time of entering a menu: a preloaded one (entries already in the table) and
// an ordinary menu file of 200 entries read from disk.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "board/menu/menuloader.h"
#include "platform/asciitext.h"

namespace {

using namespace board::menu;

constexpr int kIterations = 1000;

// findcommand hands out pointers into this array, which stays in place for the whole run. The
// generated menus use only display, so that name has to remain in the list.
const MenuCommand kCommands[] = {{"logoff"},  {"goto"},        {"display"},
                                 {"version"}, {"readborders"}, {"userpreferences"}};

// Compares without regard to case and gives null for a name that is not in the table, such as
// "print".
const MenuCommand* findcommand(std::string_view name) {
  for (const MenuCommand& command : kCommands)
    if (platform::equalnocase(command.name, name)) return &command;
  return nullptr;
}

// For i = 3 the line reads "K3, display screen3.ans now, 10, ^Show screen 3;". The comment line
// before the section header makes the loader deal with one as well.
std::string menutext(int entries) {
  std::string text = "; generated for timing\r\n[menu]\r\n";
  for (int i = 0; i < entries; ++i)
    text += "K" + std::to_string(i) + ", display screen" + std::to_string(i) +
            ".ans now, 10, ^Show screen " + std::to_string(i) + ";\r\n";
  return text;
}

// Takes the body as a template parameter, so the call does not go through a std::function, whose
// overhead would count at this scale. The result is in microseconds.
template <typename Body>
double medianmicros(Body body) {
  std::vector<double> times;
  times.reserve(kIterations);
  for (int i = 0; i < kIterations; ++i) {
    const auto start = std::chrono::steady_clock::now();
    body();
    const auto end = std::chrono::steady_clock::now();
    times.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  // Puts the sample of rank 500 (counting from 0) in its sorted place and leaves the rest only
  // partly ordered, which is enough for a median.
  std::nth_element(times.begin(), times.begin() + kIterations / 2, times.end());
  return times[kIterations / 2];
}

}  // namespace

int main() {
  namespace fs = std::filesystem;
  const fs::path menudir = fs::temp_directory_path() / "menuload_bench";
  fs::create_directories(menudir);
  // The temporary stream closes the file at the end of the statement, so the menus are complete on
  // disk before loadcallmenus runs.
  auto write = [&](const char* name, const std::string& text) {
    std::ofstream(menudir / name, std::ios::binary) << text;
  };
  write("GLOBAL.MNU", menutext(20));
  write("MAIN.MNU", menutext(40));
  write("BIG.MNU", menutext(200));

  MenuTable table;
  std::string preload = " MAIN.MNU ";
  bool exitmenu = false;
  SkippingDoBlockRunner runner;
  // The members are named in the order MenuLoaderContext declares them, as designated initializers
  // require. Messages of the loader go to stderr and so stay out of the figures on stdout.
  MenuLoaderContext context{
      .table = table,
      .preload = preload,
      .exitmenu = exitmenu,
      .doblock = runner,
      .menudir = menudir.string(),
      .findcommand = findcommand,
      .printlocal = [](std::string_view text) { std::fwrite(text.data(), 1, text.size(), stderr); },
  };
  // Has to come before the timings: it is the step that handles the preload list, so main.mnu is
  // in the table when the first measurement starts.
  loadcallmenus(context, "global.mnu");

  const double preloaded = medianmicros([&] { loadmenu(context, "main.mnu", MenuMode::Ordinary); });
  // Runs after the preloaded case, so the entry counts printed below describe the table as the
  // last load of big.mnu left it.
  const double ordinary = medianmicros([&] { loadmenu(context, "big.mnu", MenuMode::Ordinary); });
  std::printf("menu enter preloaded: %.2f us median\n", preloaded);
  std::printf("menu enter 200 entries: %.2f us median\n", ordinary);
  std::printf("(table: %zu entries in use, %zu permanent; %d iterations)\n", table.inusecount(),
              table.permanentcount(), kIterations);
  fs::remove_all(menudir);
  return 0;
}
