/*
 * Runs one parsed line in this process. Redirections are laid over descriptors 0 and 1 first, so
 * that built-ins and programs alike find them in place. Then the line is offered to the built-ins,
 * next to archiverargs, and at last executed as a program. execute does not return, so
 * runcommandline yields a code just for parse errors, failed redirections, empty commands and
 * built-ins.
 */
#include "tools/qarcmd/interpreter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/asciitext.h"
#include "platform/dospath.h"
#include "platform/uniquefd.h"
#include "tools/qarcmd/archiver.h"
#include "tools/qarcmd/builtins.h"
#include "tools/qarcmd/commandline.h"

namespace qarcmd {
namespace {

namespace fs = std::filesystem;

// Compares whole components, so "/board2" is not inside "/board" although the text begins the
// same. The root counts as inside itself. Both paths must already be canonical, since ".." is not
// resolved here.
bool inside(const fs::path& path, const fs::path& root) {
  auto p = path.begin();
  for (auto r = root.begin(); r != root.end(); ++r, ++p)
    if (p == path.end() || *p != *r) return false;
  return true;
}

// Opens a redirection over one of the standard descriptors.
bool redirect(const std::string& dospath, int flags, int onto) {
  const std::string host = redirectiontarget(dospath);
  if (host.empty()) {
    std::fprintf(stderr, "Access denied - %s\r\n", dospath.c_str());
    return false;
  }
  // O_NOFOLLOW repeats the symbolic link test at the open itself. O_CLOEXEC covers this temporary
  // descriptor; the copy dup2 makes does not inherit the flag, so an executed program keeps its
  // redirected stream.
  const platform::UniqueFd fd(::open(host.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, 0644));
  if (!fd) {
    std::fprintf(stderr, "%s - %s\r\n", errno == ENOENT ? "File not found" : "Access denied",
                 dospath.c_str());
    return false;
  }
  return ::dup2(fd.get(), onto) == onto;
}

// DOS names a program NAME.EXE, NAME.COM or NAME.BAT; here it is found as NAME too.
std::string withoutdosextension(const std::string& name) {
  // Something must remain before the extension: "TOOL.EXE" gives "TOOL", while ".EXE" alone gives
  // the empty string, meaning no second name to try.
  const std::string tail = name.size() > 4 ? platform::uppercopy(name.substr(name.size() - 4)) : "";
  if (tail == ".EXE" || tail == ".COM" || tail == ".BAT") return name.substr(0, name.size() - 4);
  return {};
}

std::string hostprogram(const std::string& name) {
  // A bare name is left for execvp to search in PATH.
  if (name.find_first_of("\\/:") == std::string::npos) return name;
  return platform::hostpath(name);
}

[[noreturn]] void execute(std::vector<std::string> argv) {
  // Buffered output would be lost when exec replaces the process image.
  std::fflush(nullptr);
  auto run = [&argv] {
    // The pointers refer into argv's strings, so argv must stay unchanged until execvp has run;
    // the list has to end in a null pointer.
    std::vector<char*> pointers;
    for (std::string& word : argv) pointers.push_back(word.data());
    pointers.push_back(nullptr);
    ::execvp(pointers[0], pointers.data());
  };
  // Kept because argv[0] is overwritten, while the second try and the message need the name as
  // typed.
  const std::string given = argv[0];
  argv[0] = hostprogram(given);
  run();
  const std::string bare = withoutdosextension(given);
  // Reached when execvp failed. The shorter name is tried for a missing file, not for one that
  // exists but cannot be run.
  if (errno == ENOENT && !bare.empty()) {
    argv[0] = hostprogram(bare);
    run();
  }
  // Saved before fprintf can change errno; it chooses between kNotFound and 126.
  const int error = errno;
  std::fprintf(stderr, "Bad command or file name - %s\r\n", given.c_str());
  std::fflush(stderr);
  ::_exit(error == ENOENT || error == ENOTDIR ? kNotFound : 126);
}

// A word of the menu line that is a DOS path (it holds a backslash) reaches the
// program as a host path; a quoted word is a value and stays as it is.
std::vector<std::string> programargs(const CommandLine& parsed) {
  std::vector<std::string> argv = parsed.words;
  for (std::size_t i = 1; i < argv.size(); ++i) {
    const std::string& word = argv[i];
    // An empty quoted word is fine here: word[0] of an empty std::string is the null character.
    const bool option = word[0] == '/' || word[0] == '-';
    if (!parsed.quoted[i] && !option && word.find('\\') != std::string::npos)
      argv[i] = platform::hostpath(word);
  }
  return argv;
}

}  // namespace

std::string redirectiontarget(std::string_view dospath) {
  const std::string name = platform::uppercopy(dospath);
  if (name == "NUL" || name.starts_with("NUL.") || name == "\\DEV\\NUL") return "/dev/null";
  std::error_code error;
  // Root and parent are both resolved through their symbolic links, so inside compares real
  // locations.
  const fs::path root = fs::canonical(fs::current_path(error), error);
  if (error) return {};
  const fs::path target = fs::absolute(platform::hostpath(dospath), error);
  if (error || !target.has_filename()) return {};
  const std::string leaf = target.filename().string();
  if (leaf == "." || leaf == "..") return {};
  // The file itself may not exist yet, so the parent is resolved instead and must exist.
  // "..\X.TXT" has its parent above the root and is refused.
  const fs::path parent = fs::canonical(target.parent_path(), error);
  if (error || !inside(parent, root)) return {};
  // A missing file also sets error, but its status is no symlink, so a new file passes.
  if (fs::is_symlink(fs::symlink_status(target, error))) return {};
  return (parent / leaf).string();
}

int runcommandline(std::string_view line) {
  ParseError parseerror;
  const std::optional<CommandLine> parsed = parsecommandline(line, parseerror);
  if (!parsed) {
    std::fprintf(stderr, "%s\r\n", parseerror.message.c_str());
    return 1;
  }
  // Comes before the empty-command test below: a line holding just "> X.TXT" creates or empties
  // the file and returns 0.
  if (parsed->input && !redirect(*parsed->input, O_RDONLY, STDIN_FILENO)) return 1;
  if (parsed->output) {
    const int flags = O_WRONLY | O_CREAT | (parsed->output->append ? O_APPEND : O_TRUNC);
    if (!redirect(parsed->output->path, flags, STDOUT_FILENO)) return 1;
  }
  if (parsed->words.empty()) return 0;
  if (std::optional<int> code = runbuiltin(parsed->words, echotext(line), stdout, stderr)) {
    std::fflush(stdout);
    return *code;
  }
  if (std::optional<std::vector<std::string>> archiver = archiverargs(parsed->words))
    execute(std::move(*archiver));
  execute(programargs(*parsed));
}

}  // namespace qarcmd
