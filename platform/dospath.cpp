#include "platform/dospath.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "platform/asciitext.h"

namespace platform {
namespace {

bool exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

// The name of dir's entry that equals want without regard to case, or want itself.
std::string matchcomponent(const std::string& dir, const std::string& want) {
  std::string probe = dir.empty() ? want : (dir == "/" ? "/" + want : dir + "/" + want);
  if (exists(probe)) return want;
  std::unique_ptr<DIR, int (*)(DIR*)> d(::opendir(dir.empty() ? "." : dir.c_str()), ::closedir);
  if (!d) return want;
  std::string best;
  while (dirent* e = ::readdir(d.get())) {
    std::string_view name(e->d_name);
    if (equalnocase(name, want) && (best.empty() || name < best)) best = name;
  }
  return best.empty() ? want : best;
}

}  // namespace

DriveMap::DriveMap() {
  roots_.fill("/");
}

void DriveMap::set(char letter, std::string hostdir) {
  int i = std::toupper(static_cast<unsigned char>(letter)) - 'A';
  if (i >= 0 && i < 26) roots_[i] = hostdir.empty() ? "/" : std::move(hostdir);
}

const std::string& DriveMap::get(char letter) const {
  int i = std::toupper(static_cast<unsigned char>(letter)) - 'A';
  return roots_[(i >= 0 && i < 26) ? i : 2];
}

DriveMap& drivemap() {
  static DriveMap map;
  return map;
}

char pathdrive(std::string_view dospath) {
  if (dospath.size() >= 2 && dospath[1] == ':' &&
      std::isalpha(static_cast<unsigned char>(dospath[0])))
    return static_cast<char>(std::toupper(static_cast<unsigned char>(dospath[0])));
  return 0;
}

std::string hostpath(std::string_view dospath) {
  std::string base;
  if (pathdrive(dospath)) {
    base = drivemap().get(dospath[0]);
    dospath.remove_prefix(2);
    // "C:name" is relative to the drive's current directory; the host has one per drive: its root.
  } else if (!dospath.empty() && (dospath[0] == '\\' || dospath[0] == '/')) {
    base = "/";
  }
  std::vector<std::string> parts;
  std::string part;
  for (char c : dospath) {
    if (c == '\\' || c == '/') {
      if (!part.empty()) parts.push_back(std::move(part));
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(std::move(part));
  // NOTE: DOS ignored blanks at the end of a name ("mnu " is the directory mnu).
  for (std::string& p : parts)
    while (p.size() > 1 && p.back() == ' ') p.pop_back();

  std::string path = base;
  for (const std::string& p : parts) {
    std::string name = (p == "." || p == "..") ? p : matchcomponent(path, p);
    if (path.empty())
      path = name;
    else if (path.back() == '/')
      path += name;
    else
      path += "/" + name;
  }
  if (path.empty()) path = ".";
  return path;
}

bool doswildmatch(std::string_view name, std::string_view pattern) {
  // "*.*" and "*" match everything, a name without a dot included.
  if (pattern == "*.*" || pattern == "*") return true;
  // Iterative star matching, letters without regard to case.
  std::size_t n = 0, p = 0, star = std::string_view::npos, mark = 0;
  auto eq = [](char a, char b) { return asciilower(a) == asciilower(b); };
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || eq(pattern[p], name[n]))) {
      ++n;
      ++p;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // A trailing ".*" or "." matches a name without an extension, as on DOS.
  if (p < pattern.size() && name.find('.') == std::string_view::npos) {
    std::string_view rest = pattern.substr(p);
    if (rest == "." || rest == ".*") return true;
  }
  return p == pattern.size();
}

}  // namespace platform
