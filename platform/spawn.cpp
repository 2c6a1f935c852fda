/*
 * Records the start directory and program file so the process can later replace itself with a
 * fresh run, and looks up programs on PATH. The remember functions fill one process-wide record
 * that returntostartdir and restartself read, so they must run before the working directory
 * changes.
 */
#include "platform/spawn.h"

#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "platform/uniquefd.h"

namespace platform {
namespace {

// What a restart needs; process-wide, as the working directory it stands for is.
struct StartPlace {
  UniqueFd directory;  // O_PATH descriptor of the start directory
  std::string ownfile;
};

StartPlace& startplace() {
  static StartPlace place;
  return place;
}

// The running file as the kernel knows it, so a restart runs the same program
// whatever the working directory or PATH say by then.
std::string ownexecutable(const char* argv0) {
  char path[PATH_MAX];
  // readlink adds no terminating null, so the string is built from the returned length.
  const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n > 0) return std::string(path, static_cast<std::size_t>(n));
  return argv0 ? argv0 : "";
}

}  // namespace

void rememberstartfile(const std::string& ownfile) {
  StartPlace& place = startplace();
  place.directory.reset(::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC));
  place.ownfile = ownfile;
}

void rememberstart(const char* argv0) {
  rememberstartfile(ownexecutable(argv0));
}

Status returntostartdir() {
  const StartPlace& place = startplace();
  if (!place.directory) {
    errno = EBADF;
    return Failure{"start directory not remembered", EBADF};
  }
  if (::fchdir(place.directory.get()) != 0) return Failure::fromerrno("fchdir");
  return {};
}

std::string findonpath(std::string_view name) {
  if (name.empty() || name.find('/') != std::string_view::npos) return {};
  const char* path = std::getenv("PATH");
  std::string_view entries = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  while (!entries.empty()) {
    const std::size_t colon = entries.find(':');
    const std::string_view entry = entries.substr(0, colon);
    // The last entry has no colon, and npos + 1 wraps to 0, so without this test the same entry
    // would be read again forever.
    entries = colon == std::string_view::npos ? std::string_view() : entries.substr(colon + 1);
    // Empty and relative entries depend on the working directory and are skipped: "bin::/usr/bin"
    // tries only /usr/bin.
    if (entry.empty() || entry.front() != '/') continue;
    std::string candidate = std::string(entry) + "/" + std::string(name);
    struct stat status {};
    // Directories can pass the X_OK check too, hence the regular file test.
    if (::stat(candidate.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
        ::access(candidate.c_str(), X_OK) == 0)
      return candidate;
  }
  return {};
}

std::string ownprogramfile() {
  std::error_code error;
  std::filesystem::path own = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : own.string();
}

// Returns only on failure, and by then the working directory may already be the start directory.
Failure restartself(const std::vector<std::string>& args) {
  const StartPlace& place = startplace();
  if (place.ownfile.empty() || args.empty()) {
    errno = EINVAL;
    return Failure{"restart without a program file", EINVAL};
  }
  // A relative file name was remembered relative to the start directory.
  if (Status back = returntostartdir(); !back) return back.failure();
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  // execv discards the process image without flushing stream buffers, so pending output would be
  // lost.
  std::cout.flush();
  std::fflush(nullptr);
  ::execv(place.ownfile.c_str(), argv.data());
  // Saved first because building the message may change errno, then restored for callers that read
  // it.
  const int error = errno;
  Failure failure{"execv " + place.ownfile, error};
  errno = error;
  return failure;
}

}  // namespace platform
