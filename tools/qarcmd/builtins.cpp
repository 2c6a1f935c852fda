/*
 * Carries out the DOS file commands inside the interpreter's own process. runbuiltin finds the
 * handler by the upper-cased command word and hands it the full word list, the raw echo text and
 * the two output streams. Most handlers first drop the switches with operands; copy and del then
 * expand their patterns through matchingfiles. A handler returns 0 for success and 1 for failure,
 * and fail supplies both the message on the error stream and that 1.
 */
#include "tools/qarcmd/builtins.h"

#include <unistd.h>

#include <ctime>
#include <functional>
#include <map>

#include "platform/asciitext.h"
#include "platform/dosfile.h"
#include "platform/dospath.h"

namespace qarcmd {
namespace {

using Words = std::vector<std::string>;
// The DOS end-of-text byte (Ctrl-Z). type stops at it, while copyfile moves bytes without looking
// at them.
constexpr int kDosEnd = 0x1A;

// Borrowed from the caller of runbuiltin; the handlers write to them and leave them open.
struct Streams {
  std::FILE* out;
  std::FILE* err;
};

// Operands without the switches (/b, /y, ...) DOS commands take.
Words operands(const Words& words) {
  // Counting starts at 1 because words[0] is the command. A switch is exactly two characters: "/b"
  // is dropped, but "/-y" has three and stays as an operand, which can make a command fail its
  // operand count.
  Words out;
  for (std::size_t i = 1; i < words.size(); ++i)
    if (words[i].size() != 2 || words[i][0] != '/') out.push_back(words[i]);
  return out;
}

// Returning 1 lets a handler report and set its result in one expression. The length goes in
// through "%.*s" because a string_view need not end in a null byte.
int fail(Streams io, std::string_view message) {
  std::fprintf(io.err, "%.*s\r\n", static_cast<int>(message.size()), message.data());
  return 1;
}

// The directory part of a DOS path, with its separator ("" for a bare name).
std::string directoryof(std::string_view dospath) {
  // A colon cuts too, so "C:\TXT\A.DOC" gives "C:\TXT\" and "C:A.DOC" gives "C:".
  const std::size_t cut = dospath.find_last_of("\\/:");
  return cut == std::string_view::npos ? std::string() : std::string(dospath.substr(0, cut + 1));
}

bool isdirectory(std::string_view dospath) {
  if (dospath.empty()) return false;
  const char last = dospath.back();
  // A name ending in a separator or a drive colon counts as a directory without a look at the
  // disk.
  if (last == '\\' || last == '/' || last == ':') return true;
  const std::vector<platform::FoundFile> found = platform::findfiles(dospath);
  // The lookup takes patterns, so a single match is not enough: "SUB*" or "SU?" may happen to
  // match one directory and must still be read as a pattern.
  return found.size() == 1 && found[0].directory && !dospath.ends_with("*") &&
         dospath.find('?') == std::string_view::npos;
}

// The source is opened before the target, since mode "wb" empties the target: a source that cannot
// be opened leaves an existing target as it was.
bool copyfile(const std::string& from, const std::string& to) {
  platform::OpenResult in = platform::sharedopen(from, "rb", platform::ShareMode::DenyWrite);
  if (in.stream == nullptr) return false;
  platform::OpenResult out = platform::sharedopen(to, "wb", platform::ShareMode::DenyAll);
  if (out.stream == nullptr) return false;
  char buffer[8192];
  bool good = true;
  // After a short write the loop still reads to the end, but "good &&" stops further writes and
  // keeps the failure.
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, in.stream)) > 0;)
    good = good && std::fwrite(buffer, 1, n, out.stream) == n;
  // fread returns 0 at the end of the file and on a read error alike; ferror tells them apart.
  good = !std::ferror(in.stream) && good;
  in.stream.reset();
  // close stands before the && so that it runs after an earlier failure too. Its result counts
  // because buffered bytes may not be written until then.
  good = out.stream.close() && good;
  return good;
}

// The files (not directories) a DOS pattern names, as DOS paths.
Words matchingfiles(std::string_view pattern) {
  Words out;
  // The names found carry no directory, so the pattern's own is put back in front: "C:\TXT\*.DOC"
  // matching A.DOC yields "C:\TXT\A.DOC".
  const std::string directory = directoryof(pattern);
  for (const platform::FoundFile& found : platform::findfiles(pattern))
    if (!found.directory) out.push_back(directory + found.name);
  return out;
}

// Ignores the parsed words, which have lost their quotes and spacing, and prints the raw text
// instead.
int echo(const Words&, std::string_view line, Streams io) {
  std::fprintf(io.out, "%.*s\r\n", static_cast<int>(line.size()), line.data());
  return 0;
}

int type(const Words& words, std::string_view, Streams io) {
  const Words names = operands(words);
  if (names.empty()) return fail(io, "The syntax of the command is incorrect");
  // A missing file sets the result to 1 and the loop goes on, so the remaining names are still
  // typed.
  int result = 0;
  for (const std::string& name : names) {
    platform::OpenResult in = platform::sharedopen(name, "rb", platform::ShareMode::DenyNone);
    if (in.stream == nullptr) {
      result = fail(io, "File not found - " + name);
      continue;
    }
    // c is an int so that a 0xFF byte differs from EOF. The end byte itself is not printed.
    for (int c; (c = std::fgetc(in.stream)) != EOF && c != kDosEnd;) std::fputc(c, io.out);
  }
  return result;
}

int copy(const Words& words, std::string_view, Streams io) {
  const Words names = operands(words);
  if (names.empty() || names.size() > 2) return fail(io, "The syntax of the command is incorrect");
  const Words sources = matchingfiles(names[0]);
  if (sources.empty()) return fail(io, "File not found - " + names[0]);
  // With one operand the files go to the current directory; the trailing backslash makes
  // isdirectory accept it at once.
  const std::string target = names.size() == 2 ? names[1] : std::string(".\\");
  const bool intodirectory = isdirectory(target);
  // Checked before the first copy, because each source would otherwise overwrite the one before
  // it.
  if (!intodirectory && sources.size() > 1) return fail(io, "Cannot copy several files onto one");
  int copied = 0;
  for (const std::string& source : sources) {
    std::string to = target;
    if (intodirectory) {
      // back() needs a non-empty string, which holds here because isdirectory is false for an
      // empty target. With target "OLD" and source "C:\TXT\A.DOC" the result is "OLD\A.DOC".
      if (to.back() != '\\' && to.back() != '/' && to.back() != ':') to += '\\';
      to += source.substr(directoryof(source).size());
    }
    if (copyfile(source, to))
      ++copied;
    else
      fail(io, "Cannot copy " + source);
  }
  // The count is printed after partial failures as well; the exit code is 0 when every source was
  // copied.
  std::fprintf(io.out, "%9d file(s) copied\r\n", copied);
  return copied == static_cast<int>(sources.size()) ? 0 : 1;
}

int del(const Words& words, std::string_view, Streams io) {
  const Words names = operands(words);
  if (names.empty()) return fail(io, "The syntax of the command is incorrect");
  int result = 0;
  for (const std::string& name : names) {
    const Words files = matchingfiles(name);
    // An unmatched name or a refused removal makes the result 1 but does not stop the others.
    if (files.empty()) result = fail(io, "File not found - " + name);
    for (const std::string& file : files)
      if (!platform::removefile(file)) result = fail(io, "Access denied - " + file);
  }
  return result;
}

int ren(const Words& words, std::string_view, Streams io) {
  const Words names = operands(words);
  // The new name must be bare, as the file stays in its directory: "ren C:\TXT\A.DOC B.DOC" asks
  // for "C:\TXT\B.DOC".
  if (names.size() != 2 || names[1].find_first_of("\\/:") != std::string::npos)
    return fail(io, "The syntax of the command is incorrect");
  if (!platform::fileexists(names[0])) return fail(io, "File not found - " + names[0]);
  if (!platform::renamenoreplace(names[0], directoryof(names[0]) + names[1]))
    return fail(io, "Duplicate file name or file not found");
  return 0;
}

int md(const Words& words, std::string_view, Streams io) {
  const Words names = operands(words);
  if (names.size() != 1) return fail(io, "The syntax of the command is incorrect");
  return platform::makedirectory(names[0]) ? 0 : fail(io, "Unable to create directory");
}

int rd(const Words& words, std::string_view, Streams io) {
  const Words names = operands(words);
  if (names.size() != 1) return fail(io, "The syntax of the command is incorrect");
  return platform::removedirectory(names[0])
             ? 0
             : fail(io, "Invalid path, not directory, or directory not empty");
}

int cd(const Words& words, std::string_view, Streams io) {
  const Words names = operands(words);
  if (names.empty()) {
    char here[4096];
    if (::getcwd(here, sizeof here) == nullptr) return fail(io, "Invalid directory");
    // Printed as the host path that getcwd returns, not mapped back to DOS form.
    std::fprintf(io.out, "%s\r\n", here);
    return 0;
  }
  // Changes the directory of this process; the process that started it keeps its own.
  return ::chdir(platform::hostpath(names[0]).c_str()) == 0 ? 0 : fail(io, "Invalid directory");
}

int dir(const Words& words, std::string_view, Streams io) {
  const Words names = operands(words);
  std::string pattern = names.empty() ? std::string("*.*") : names[0];
  // A directory is listed by its contents: "TXT" becomes "TXT\*.*".
  if (isdirectory(pattern)) {
    if (pattern.back() != '\\' && pattern.back() != '/' && pattern.back() != ':') pattern += '\\';
    pattern += "*.*";
  }
  const std::vector<platform::FoundFile> found = platform::findfiles(pattern);
  std::fprintf(io.out, " Directory of %s\r\n\r\n", platform::uppercopy(pattern).c_str());
  std::int64_t bytes = 0;
  int files = 0;
  for (const platform::FoundFile& entry : found) {
    // Starts empty so that a time localtime_r cannot convert prints as a blank column.
    char date[32] = "";
    const std::time_t when = static_cast<std::time_t>(entry.mtime);
    std::tm parts{};
    if (::localtime_r(&when, &parts) != nullptr)
      std::strftime(date, sizeof date, "%m-%d-%y  %H:%M", &parts);
    if (entry.directory)
      std::fprintf(io.out, "%-14s %12s  %s\r\n", entry.name.c_str(), "<DIR>", date);
    else
      std::fprintf(io.out, "%-14s %12lld  %s\r\n", entry.name.c_str(),
                   static_cast<long long>(entry.size), date);
    // Directories are listed but add nothing to the file count or the byte total.
    if (!entry.directory) {
      ++files;
      bytes += entry.size;
    }
  }
  // The heading is already out by now, so an empty result shows the heading, then the message, and
  // returns 1.
  if (found.empty()) return fail(io, "File not found");
  std::fprintf(io.out, "%9d file(s) %14lld bytes\r\n", files, static_cast<long long>(bytes));
  return 0;
}

using Builtin = std::function<int(const Words&, std::string_view, Streams)>;

// Built on the first call and shared afterwards. Keys must be upper case, since runbuiltin looks
// up an upper-cased name; aliases point at the same handler.
const std::map<std::string, Builtin>& builtins() {
  static const std::map<std::string, Builtin> table{
      {"ECHO", echo}, {"TYPE", type},  {"COPY", copy}, {"DEL", del},  {"ERASE", del},
      {"REN", ren},   {"RENAME", ren}, {"MD", md},     {"MKDIR", md}, {"RD", rd},
      {"RMDIR", rd},  {"CD", cd},      {"CHDIR", cd},  {"DIR", dir},
  };
  return table;
}

}  // namespace

std::optional<int> runbuiltin(const Words& words, std::string_view echoline, std::FILE* out,
                              std::FILE* err) {
  if (words.empty()) return 0;
  std::string name = platform::uppercopy(words[0]);
  // The test is on the prefix, so "echo.hi" arrives as one word and still finds ECHO; its text
  // comes from echoline.
  if (name.starts_with("ECHO.")) name = "ECHO";  // "echo." prints an empty line
  const auto found = builtins().find(name);
  // Tells the caller to try the name as a program, unlike a built-in that ran and failed.
  if (found == builtins().end()) return std::nullopt;
  return found->second(words, echoline, Streams{out, err});
}

}  // namespace qarcmd
