// Time of finding a user by a part of the name in a full USERLOG.DAT.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "board/users/userfile.h"
#include "board/users/userlookup.h"
#include "line/condriver.h"
#include "line/terminal.h"
#include "platform/console.h"
#include "platform/serial.h"

namespace {

// The list is filled to the board's limit. It has to be at least 30000, or the account the scan
// looks for is never written.
constexpr int kAccounts = board::kMaxUsers;
constexpr int kRuns = 21;

// Writes the header record and then the accounts in order, so that user n is the n-th record after
// the header.
void makeuserlog(const std::filesystem::path& path) {
  std::ofstream out(path, std::ios::binary);
  const auto header = board::headerrecord();
  out.write(reinterpret_cast<const char*>(header.data()), static_cast<long>(header.size()));
  for (int n = 1; n <= kAccounts; ++n) {
    board::UserRecord user;
    // Only this name contains the searched word, so the scan cannot stop at an earlier account.
    // The search is for "needle" in lower case and therefore also needs a match that ignores case.
    user.name = n == 30000 ? "Needle Person" : "Caller Number " + std::to_string(n);
    user.level = 5;
    const auto bytes = board::encoderecord(user);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
  }
}

}  // namespace

int main() {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "qar-userscan-bench";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  makeuserlog(dir / "userlog.dat");

  platform::Clock& clock = platform::systemclock();
  line::TrackedFiles files(clock, line::TrackedFiles::Hooks{});
  auto console = platform::Console::headless();
  line::ConsoleDriver screen(*console);
  line::LineSettings settings;
  line::LineHooks hooks;
  // The view points at a string literal, which lives as long as the program, so it stays valid
  // after the hook returns.
  hooks.itemtext = [](int) { return std::string_view("none\n"); };
  line::Terminal term(screen, clock, files, settings, hooks);
  // A structured binding will do here, as no lambda captures port or peer.
  auto [port, peer] = platform::makememorypair();
  term.setport(port.get());
  term.setremoteonline(true);
  term.setlinecount(100);

  board::UserNumber current;
  board::UserRecord record;
  // The members are given by position, so their order here has to follow the declaration of
  // UserStore.
  board::UserStore store{files,   dir.string(), [] { return kAccounts + 1; }, {}, [] { return 5; },
                         current, record};
  std::vector<double> times;
  for (int run = 0; run < kRuns; ++run) {
    const auto start = std::chrono::steady_clock::now();
    const int found = board::finduser(store, term, "needle", board::FindMode::Name, {}).value();
    const auto end = std::chrono::steady_clock::now();
    // Empties the line after the clock has stopped, so output of one scan neither counts nor
    // collects for the next.
    peer->take();
    // A scan that finds the wrong account, or none, would make the time meaningless, so the
    // program ends with status 1. The directory then stays behind and is cleared at the next
    // start.
    if (found != 30000) {
      std::fprintf(stderr, "user name scan found %d\n", found);
      return 1;
    }
    times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
  }
  // With 21 runs the median is times[10].
  std::sort(times.begin(), times.end());
  std::printf("user name scan, %d accounts: %.2f ms median\n", kAccounts, times[times.size() / 2]);
  std::filesystem::remove_all(dir);
  return 0;
}
