/*
 * Decides which names may stand for a file of an area directory, and looks such names up there.
 * plainareaname is the base rule; dosuploadname narrows it to DOS names that are not listings, and
 * areafile applies it before building a path.
 */
#include "board/transfer/areanames.h"

#include <array>
#include <cctype>

#include "platform/asciitext.h"
#include "platform/dosfile.h"

namespace board {
namespace {

constexpr std::size_t kNameMax = 12;
constexpr std::size_t kBaseMax = 8;
constexpr std::size_t kExtensionMax = 3;

// DOS opens these devices whatever the extension or directory.
bool devicename(std::string_view name) {
  // The cut is at the first dot, so "con.txt" and "CON.A.B" both count as CON.
  const std::string base = platform::uppercopy(name.substr(0, name.find('.')));
  constexpr std::array<std::string_view, 6> kDevices{"CON", "PRN",    "AUX",
                                                     "NUL", "CLOCK$", "KEYBD$"};
  for (std::string_view device : kDevices)
    if (base == device) return true;
  if (base.size() == 4 && (base.starts_with("COM") || base.starts_with("LPT")) &&
      platform::isasciidigit(base[3]))
    return true;
  return false;
}

// Letters, digits and the punctuation DOS names may carry and no command
// line or menu reference gives a meaning to.
bool dosnamechar(char c) {
  if (std::isalnum(static_cast<unsigned char>(c))) return true;
  return std::string_view("_-!#$&()@^{}~").find(c) != std::string_view::npos;
}

std::string areapath(std::string_view directory, std::string_view name) {
  std::string path(directory);
  // An empty directory gets no separator, so the path stays relative instead of starting at the
  // root.
  if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
  return path + std::string(name);
}

}  // namespace

bool plainareaname(std::string_view name) {
  if (name.empty() || name.size() > kNameMax) return false;
  if (name.front() == '-' || name.front() == '.') return false;
  for (char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    // The unsigned value matters: where char is signed, bytes from 0x80 up would be negative and
    // count as below the blank, while here they pass.
    if (byte <= ' ' || byte == 0x7F || c == '\\' || c == '/' || c == ':') return false;
  }
  if (name.find("..") != std::string_view::npos) return false;
  return !devicename(name);
}

bool islistingname(std::string_view name) {
  const std::string upper = platform::uppercopy(name);
  return upper == "FILES.TXT" || upper == "FILES.BBS";
}

bool dosuploadname(std::string_view name) {
  if (!plainareaname(name) || islistingname(name)) return false;
  // Cutting at the first dot leaves later dots in the extension, where dosnamechar refuses them:
  // "A.B.C" gives the base "A" and the extension "B.C".
  const std::size_t dot = name.find('.');
  const std::string_view base = name.substr(0, dot);
  const std::string_view extension =
      dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
  if (base.empty() || base.size() > kBaseMax || extension.size() > kExtensionMax) return false;
  if (dot != std::string_view::npos && extension.empty()) return false;
  for (char c : base)
    if (!dosnamechar(c)) return false;
  for (char c : extension)
    if (!dosnamechar(c)) return false;
  return true;
}

std::optional<std::string> areafile(std::string_view directory, std::string_view name) {
  if (!plainareaname(name)) return std::nullopt;
  std::string path = areapath(directory, name);
  if (platform::entrykind(path) != platform::EntryKind::File) return std::nullopt;
  return path;
}

// Joins the name unchecked, unlike areafile, so the name needs a plainareaname test first, as
// findxferfilename does it.
bool areaentryexists(std::string_view directory, std::string_view name) {
  return platform::entrykind(areapath(directory, name)) != platform::EntryKind::Missing;
}

}  // namespace board
