/*
 * Rewrites a pkzip or pkunzip command as an argument vector for zip or unzip, without running it.
 * The program name picks one of two builders; both split the words into options and operands, then
 * emit the flags, the archive name from the first operand, and what the other operands give. Names
 * on disk go through hostpath, while names of members inside an archive are passed as typed.
 * Nothing is kept between calls, but the result depends on the disk, which is searched for
 * wildcard matches and target directories.
 */
#include "tools/qarcmd/archiver.h"

#include "platform/asciitext.h"
#include "platform/dosfile.h"
#include "platform/dospath.h"

namespace qarcmd {
namespace {

using Words = std::vector<std::string>;

// A lone - or / has nothing after it and counts as an operand.
bool isoption(const std::string& word) {
  return word.size() > 1 && (word[0] == '-' || word[0] == '/');
}

std::string directoryof(std::string_view dospath) {
  const std::size_t cut = dospath.find_last_of("\\/:");
  return cut == std::string_view::npos ? std::string() : std::string(dospath.substr(0, cut + 1));
}

// The words after the program: its options (lower case, without the "-" or
// "/") and the rest in their order.
struct Arguments {
  Words options;
  Words operands;
};
Arguments splitarguments(const Words& words) {
  Arguments out;
  for (std::size_t i = 1; i < words.size(); ++i) {
    if (isoption(words[i]))
      out.options.push_back(platform::lowercopy(words[i].substr(1)));
    else
      out.operands.push_back(words[i]);
  }
  return out;
}

// A name with wildcards becomes the files it matches; a plain name stays as it is.
void addfiles(Words& out, const std::string& dospattern) {
  if (dospattern.find_first_of("*?") == std::string::npos) {
    out.push_back(platform::hostpath(dospattern));
    return;
  }
  // The pattern's directory is put back in front of each found name before mapping. A pattern that
  // matches no file adds nothing.
  const std::string directory = directoryof(dospattern);
  for (const platform::FoundFile& found : platform::findfiles(dospattern))
    if (!found.directory) out.push_back(platform::hostpath(directory + found.name));
}

// pkzip adds .ZIP to an archive name without an extension.
std::string archivename(const std::string& dospath) {
  const std::size_t dot = dospath.find_last_of('.');
  const std::size_t cut = dospath.find_last_of("\\/:");
  // A dot counts only after the last separator: in ..\REP the last dot is at 1 and the cut at 2,
  // so the name becomes ..\REP.ZIP.
  const bool extension = dot != std::string::npos && (cut == std::string::npos || dot > cut);
  return platform::hostpath(extension ? dospath : dospath + ".ZIP");
}

Words zipargs(const Words& words) {
  Words options{"zip", "-q"};
  bool paths = false;
  std::string level;
  const Arguments args = splitarguments(words);
  const Words& operands = args.operands;
  // Whole option words are compared, so combined letters such as -rp match nothing and are
  // dropped. Of several levels the last one wins.
  for (const std::string& option : args.options) {
    if (option == "m") options.push_back("-m");
    if (option == "u") options.push_back("-u");
    if (option == "f") options.push_back("-f");
    if (option == "d") options.push_back("-d");
    if (option == "r") options.push_back("-r");
    if (option == "p") paths = true;
    if (option == "ex") level = "-9";
    if (option == "en" || option == "e") level = "-6";
    if (option == "ef" || option == "es") level = "-1";
    if (option == "e0") level = "-0";
  }
  if (!paths) options.push_back("-j");
  if (!level.empty()) options.push_back(level);
  if (operands.empty()) return options;
  options.push_back(archivename(operands[0]));
  for (std::size_t i = 1; i < operands.size(); ++i) addfiles(options, operands[i]);
  return options;
}

// dospath must not be empty, since its last character is read first. A trailing separator settles
// the answer without a look at the disk.
bool namesdirectory(const std::string& dospath) {
  const char last = dospath.back();
  if (last == '\\' || last == '/' || last == ':') return true;
  const std::vector<platform::FoundFile> found = platform::findfiles(dospath);
  return found.size() == 1 && found[0].directory;
}

Words unzipargs(const Words& words) {
  Words options{"unzip", "-q", "-C"};  // DOS names match without regard to case
  bool overwrite = false;
  bool paths = false;
  const Arguments args = splitarguments(words);
  const Words& operands = args.operands;
  for (const std::string& option : args.options) {
    if (option == "o") overwrite = true;
    if (option == "d") paths = true;
  }
  // Without -o an existing file is kept: there is nobody to ask.
  options.push_back(overwrite ? "-o" : "-n");
  if (!paths) options.push_back("-j");
  if (operands.empty()) return options;
  options.push_back(archivename(operands[0]));
  std::string target;
  for (std::size_t i = 1; i < operands.size(); ++i) {
    // Only the operand right after the archive can be the target; a directory name further on is
    // passed as a member.
    if (target.empty() && i == 1 && namesdirectory(operands[i])) {
      target = platform::hostpath(operands[i]);
      continue;
    }
    // Neither mapped nor expanded, because unzip matches it against the archive's entries, not
    // against files on disk.
    options.push_back(operands[i]);
  }
  if (!target.empty()) {
    options.push_back("-d");
    options.push_back(target);
  }
  return options;
}

}  // namespace

std::optional<Words> archiverargs(const Words& words) {
  if (words.empty()) return std::nullopt;
  // C:\UTIL\PKZIP.EXE becomes pkzip in three steps: lower case, path cut off, .exe dropped.
  // Lowering comes first so that the later comparisons need only one spelling.
  std::string name = platform::lowercopy(words[0]);
  const std::size_t cut = name.find_last_of("\\/:");
  if (cut != std::string::npos) name = name.substr(cut + 1);
  if (name.ends_with(".exe")) name.resize(name.size() - 4);
  if (name == "pkzip") return zipargs(words);
  if (name == "pkunzip") return unzipargs(words);
  return std::nullopt;
}

}  // namespace qarcmd
