// The activity log: lines that begin with the caller's user number, collected
// in a buffer and appended to the log file now and then.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "line/format.h"
#include "line/trackedfiles.h"

namespace board {

struct LogSettings {
  bool enabled = true;               // BBS.INI logenabled
  std::string logfile = "log.txt";   // BBS.INI logfile
  std::int64_t logsizemax = 300000;  // BBS.INI LogSizeMax, 0 = no limit
};

class ActivityLog {
 public:
  static constexpr std::size_t kBufferSize = 8000;
  static constexpr std::size_t kFlushAbove = 7000;

  ActivityLog(line::TrackedFiles& files, const LogSettings& settings,
              std::function<int()> usernumber);

  // One line; the format is the program's own or a sysop-edited text.
  void printtolog(std::string_view format, std::initializer_list<line::FormatArg> args = {});
  // A line whose text is data (never a format).
  void logtext(std::string_view text);
  void flushlog();
  const std::string& pending() const { return buffer_; }

 private:
  line::TrackedFiles& files_;
  const LogSettings& settings_;
  std::function<int()> usernumber_;
  std::string buffer_;
};

}  // namespace board
