// qarsetup DIR: makes a ready board in DIR from the sample board.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "board/system/config.h"
#include "line/trackedfiles.h"
#include "platform/clock.h"
#include "platform/dosfile.h"
#include "platform/spawn.h"
#include "tools/qarsetup/firstfiles.h"

namespace fs = std::filesystem;

namespace {

// An empty string means not given: without board main prints the usage, without sample
// samplesource looks further.
struct Arguments {
  std::string sample;
  std::string board;
};

int usage() {
  std::cerr << "Usage: qarsetup [--sample DIR] DIR\n"
               "Makes a ready board in DIR from the sample board: the one named by\n"
               "--sample, else by the QAR_SAMPLE environment variable, else the one\n"
               "installed beside qarsetup (../share/qarbbs/sample) or, for a built\n"
               "qarsetup, the sample of its source tree.\n";
  // Wrong arguments give 2, a setup that fails gives 1.
  return 2;
}

// The sample board: the option, then QAR_SAMPLE, then an installed copy,
// then the source tree seen from build/bin/qarsetup. The program's own file
// is found from /proc, so it does not matter where the board is made.
std::string samplesource(const std::string& option) {
  // Returned unchecked; main tests it for bbs.ini.
  if (!option.empty()) return option;
  // A variable that is set but empty counts as unset.
  if (const char* env = std::getenv("QAR_SAMPLE"); env && *env) return env;
  const fs::path own = fs::path(platform::ownprogramfile()).parent_path();
  std::error_code error;
  for (const fs::path& candidate :
       {own / ".." / "share" / "qarbbs" / "sample", own / ".." / ".." / "sample"}) {
    // A candidate counts when it holds bbs.ini. For /opt/bin/qarsetup the first is
    // /opt/share/qarbbs/sample; for /src/build/bin/qarsetup the second is /src/sample.
    if (fs::is_regular_file(candidate / "bbs.ini", error))
      return fs::weakly_canonical(candidate, error).string();
  }
  // Neither candidate matched. The path is still returned, so that main's error message can name a
  // place.
  return (own / ".." / ".." / "sample").lexically_normal().string();
}

// Named by the sample's door menu (setdoordir).
const std::string kDoorDirectory = "doors";

// Relative directories, "doors" among them, are made under the current directory, so main must
// have entered the board first.
bool makedirectories(const board::Config& config) {
  const std::string* dirs[] = {&config.sysdir,  &config.textdir,   &config.menudir,
                               &config.msgdir,  &config.gfilesdir, &config.bbsmaildir,
                               &config.tempdir, &kDoorDirectory};
  for (const std::string* dir : dirs) {
    // A setting left empty asks for no directory, and one that already exists, perhaps copied from
    // the sample, is left alone.
    if (dir->empty() || platform::fileexists(*dir)) continue;
    if (!platform::makedirectory(*dir)) {
      std::cerr << "qarsetup: cannot make the directory " << *dir << "\n";
      return false;
    }
  }
  return true;
}

// The cave game's directory holds its texts; the program itself stays where
// it was built, so a rebuilt game is the one the board runs.
void linkdoorprograms(const fs::path& board) {
  const fs::path program = fs::path(platform::ownprogramfile()).parent_path() / "kaverna";
  const fs::path link = board / "doors" / "kaverna" / "kaverna";
  std::error_code error;
  // The link is examined with symlink_status, which does not follow it: a link whose program is
  // gone still counts as present, where a plain exists would miss it and the creation would fail.
  // A missing directory or program ends the step quietly.
  if (!fs::is_directory(link.parent_path(), error) || !fs::exists(program, error) ||
      fs::exists(fs::symlink_status(link, error)))
    return;
  // The target is made absolute because a relative one would be resolved from the link's own
  // directory.
  fs::create_symlink(fs::absolute(program, error), link, error);
  // Reported but not fatal; the setup goes on without the link.
  if (error)
    std::cerr << "qarsetup: cannot link " << link.string() << ": " << error.message() << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  Arguments parsed;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // "--sample" as the last argument has no value; it falls past the next test, which refuses
    // "--", and ends in the usage text. A second directory ends there too.
    if (args[i] == "--sample" && i + 1 < args.size()) {
      parsed.sample = args[++i];
    } else if (parsed.board.empty() && !args[i].starts_with("--")) {
      parsed.board = args[i];
    } else {
      return usage();
    }
  }
  if (parsed.board.empty()) return usage();
  const fs::path board = parsed.board;
  const fs::path sample = samplesource(parsed.sample);

  std::error_code error;
  // Tested before anything is created. A directory without bbs.ini is accepted even when it holds
  // other files.
  if (fs::exists(board / "bbs.ini", error)) {
    std::cerr << board.string() << " already holds a board; not touched.\n";
    return 1;
  }
  if (!fs::is_regular_file(sample / "bbs.ini", error)) {
    std::cerr << "qarsetup: no sample board at " << sample.string() << "\n";
    return 1;
  }
  fs::create_directories(board, error);
  // skip_existing keeps files already in the directory instead of replacing them with the
  // sample's.
  fs::copy(sample, board, fs::copy_options::recursive | fs::copy_options::skip_existing, error);
  if (error) {
    std::cerr << "qarsetup: cannot copy " << sample.string() << ": " << error.message() << "\n";
    return 1;
  }
  // Must run before the directory change: board may be relative to the starting directory and
  // would name another place afterwards.
  linkdoorprograms(board);
  // From here on bbs.ini and relative configured directories are resolved inside the new board.
  fs::current_path(board, error);
  if (error) {
    std::cerr << "qarsetup: cannot enter " << board.string() << "\n";
    return 1;
  }

  line::TrackedFiles files(platform::systemclock(),
                           line::TrackedFiles::Hooks{
                               .report = [](std::string_view message) { std::cerr << message; },
                               .systemnew = [] { return true; },
                           });
  board::Config config;
  // Has to come before loadconfig, which works on the same config; afterwards it would overwrite
  // values just read.
  board::setdefaults(config);
  auto report = [](std::string_view message) { std::cerr << message; };
  if (board::loadconfig(config, "bbs.ini", report, &files) != 0) {
    std::cerr << "qarsetup: cannot read bbs.ini\n";
    return 1;
  }
  // Directories come first because the files are written into them; if one cannot be made, no file
  // is attempted. Both functions print their own message.
  if (!makedirectories(config) || !qarsetup::writefirstfiles(files, config)) return 1;
  std::cout << "Made a board in " << board.string() << "\n";
  return 0;
}
