// DOS path text to host paths. The programs build every path as DOS text
// ("%s\\%s", drive letters, any letter case); this is the one place that turns
// it into a host path. Both separators work, "X:" picks a drive through the
// drive map, and each existing component is found without regard to case
// (exact match first). Components that do not exist keep the program's spelling.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace platform {

class DriveMap {
 public:
  // Every letter maps to the host root until set.
  DriveMap();
  void set(char letter, std::string hostdir);
  const std::string& get(char letter) const;  // letter any case

 private:
  std::array<std::string, 26> roots_;
};

DriveMap& drivemap();

// Host path for a DOS path, relative ones relative to the current directory.
std::string hostpath(std::string_view dospath);

// Drive letter a DOS path names ('A'..'Z'), or 0 when it names none.
char pathdrive(std::string_view dospath);

// DOS wildcard match of one name ("*", "?", "*.*" matches a name without a dot too),
// without regard to case.
bool doswildmatch(std::string_view name, std::string_view pattern);

}  // namespace platform
